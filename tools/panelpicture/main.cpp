#include "tools/panelpicture/panelpainter.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

// Writes the front-panel picture to the file named on the command line (its suffix gives the
// format). It needs no display: without a platform chosen it draws offscreen.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: trelon_panelpicture <file.png>\n");
        return 2;
    }
    if (!drawFrontPanel().save(args.at(1))) {
        std::fprintf(stderr, "trelon_panelpicture: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
