// Renders the main window, as a new window shows itself, into the PNG file named on the
// command line. Runs headless (the offscreen platform unless another is asked for).
#include "app/trelonclient.h"
#include "app/trelonclientmodel.h"
#include "common/trace.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    trace::setEnabled(false);
    QApplication application(argc, argv);

    TrelonClient window;
    // A fixed port name, so that the picture does not depend on the machine it is made on.
    window.getModel()->serialPorts().setScanner([] { return QStringList{QStringLiteral("ttyUSB0")}; });
    window.checkGui();
    QApplication::processEvents();

    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
