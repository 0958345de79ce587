// Renders the main window and each editing dialog, as they show themselves, into PNG files in
// the folder named on the command line (mainwindow.png, channelconfiguration.png,
// keyevent.png, timerevent.png, actioneditor.png). Runs headless (the offscreen platform
// unless another is asked for).
#include "app/trelonclient.h"
#include "app/trelonclientmodel.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "dialogs/actiondialog.h"
#include "dialogs/channelconfiguration.h"
#include "dialogs/interface.h"
#include "dialogs/timerevent.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/can.h"
#include "model/items/configname.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

const QChar Separator = QLatin1Char(';');

bool save(QWidget& widget, const QDir& folder, const char* name)
{
    widget.show();
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (widget.grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
    return false;
}

bool mainWindow(const QDir& folder)
{
    TrelonClient window;
    // A fixed port name, so that the picture does not depend on the machine it is made on.
    window.getModel()->serialPorts().setScanner([] { return QStringList{QStringLiteral("ttyUSB0")}; });
    window.checkGui();
    return save(window, folder, "mainwindow.png");
}

bool channelDialog(const QDir& folder)
{
    ChannelConfiguration dialog(Separator);
    dialog.setConfigName(ConfigName(QStringLiteral("TrelonClientConfiguration;Test bench"), Separator));
    dialog.setCAN1(CAN(QStringLiteral("CAN_1;Body;1;highspeed;500000;01c0"), Separator));
    dialog.setCAN2(CAN(QStringLiteral("CAN_2;Chassis;0;lowspeed;125000;0000"), Separator));
    return save(dialog, folder, "channelconfiguration.png");
}

bool keyDialog(const QDir& folder)
{
    Interface dialog;
    return save(dialog, folder, "keyevent.png");
}

bool timerDialog(const QDir& folder)
{
    TimerEvent dialog(QStringList{QStringLiteral("blink")});
    dialog.setTimerName(QStringLiteral("blink"));
    return save(dialog, folder, "timerevent.png");
}

bool actionDialog(const QDir& folder)
{
    EditActions dialog(nullptr);
    dialog.presetFrom(ActionSetCANMessage(
        QStringLiteral("ACTION;SET_CAN;set1;Status message;0;CAN_1;0;100;8;00 11 22 33 44 55 66 77;FF FF FF FF FF FF FF FF"),
        Separator));
    return save(dialog, folder, "actioneditor.png");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    trace::setEnabled(false);
    QApplication application(argc, argv);
    useFormFont();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }
    const bool written = mainWindow(folder) && channelDialog(folder) && keyDialog(folder)
                         && timerDialog(folder) && actionDialog(folder);
    return written ? 0 : 1;
}
