#include "app/flows/transferfiles.h"
#include "app/model/trelonclientmodel.h"
#include "app/programsignals.h"
#include "app/terminationdeadline.h"
#include "app/window/trelonclient.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"
#include "device/runningdownloads.h"

#include <QApplication>
#include <QPointer>

namespace {

// How long the program, ending at its deadline, waits for a stopped download to leave the
// device as a stop leaves it: it ends within 3 s of the signal all the same.
constexpr int kDownloadEndMs = 700;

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
    // Where the clean end does not come in time, the deadline's thread stops a running download
    // and gives it a moment to leave the device as a stop does, and removes the untitled
    // compile's folder, which the window's deletion would have removed.
    terminationdeadline::start([] {
        runningdownloads::stopAll(kDownloadEndMs);
        transferfiles::removeUntitledFolder();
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
