#include "app/model/trelonclientmodel.h"
#include "app/programsignals.h"
#include "app/window/trelonclient.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"

#include <QApplication>
#include <QPointer>

namespace {

// The application and its window, from start to their end; the event loop's result.
int runWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    setUpProgramSignals();
    installWidgetDialogs();
    useFormFont();

    // The window deletes itself when it is closed or exited; deleting the last window ends
    // the event loop.
    QPointer<TrelonClient> window = new TrelonClient(nullptr);
    window->moveToStartPosition();
    // A termination signal stops a running download where the device is left ready for a new
    // one; deleting the window below waits for that.
    setTerminationStep([window] {
        if (window)
            window->getModel()->stopDownload();
    });
    const int result = application.exec();

    // Still here only when a termination signal ended the loop.
    delete window;
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    const int result = runWindow(argc, argv);
    // Cleaned up: a termination signal now ends the process as it would have at once.
    endByTerminationSignal();
    return result;
}
