#include "app/model/trelonclientmodel.h"
#include "app/programending.h"
#include "app/window/portlist.h"
#include "app/window/trelonclient.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"

#include <QApplication>
#include <QPointer>

namespace {

// The serial ports the port box lists: the system's, or where TRELON_SERIAL_PORTS names ports
// (their paths parted by ':'), those, such as the pseudo-terminal of a simulated device, which
// the system does not list.
void choosePorts(TrelonClient& window)
{
    const QString named = qEnvironmentVariable("TRELON_SERIAL_PORTS");
    if (named.isEmpty())
        return;
    QList<PortList::Port> ports;
    for (const QString& path : named.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        ports.append({path.section(QLatin1Char('/'), -1), path});
    window.getModel()->serialPorts().setScanner([ports] { return ports; });
    window.checkGui();
}

// The application and its window, from start to their end (programending.cpp tells how the
// program ends); the event loop's result.
int runWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    programending::start();
    installWidgetDialogs();
    useFormFont();

    // The window deletes itself when it is closed or exited; deleting the last window ends
    // the event loop.
    QPointer<TrelonClient> window = new TrelonClient(nullptr);
    choosePorts(*window);
    window->moveToStartPosition();
    const int result = application.exec();

    // Still here only when a termination signal ended the loop.
    delete window;
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    const int result = runWindow(argc, argv);
    programending::finish();
    return result;
}
