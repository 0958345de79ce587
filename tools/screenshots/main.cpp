// Renders the main window and each editing dialog, as they show themselves, into PNG files in
// the folder named on the command line (mainwindow.png, channelconfiguration.png,
// keyevent.png, timerevent.png, actioneditor.png). Runs headless (the offscreen platform
// unless another is asked for).
#include "app/lists/eventbox.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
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
#include <QFile>
#include <QTemporaryDir>
#include <QPixmap>

#include <cstdio>

namespace {

// The field separator for every configuration line given to the item constructors below; it is the
// ';' used in SampleConfiguration.
const QChar Separator = QLatin1Char(';');

bool save(QWidget& widget, const QDir& folder, const char* name)
{
    // The widget is shown and pending events are run once, so its layout is in place before grab()
    // renders it.
    widget.show();
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    // The explicit "PNG" sets the format whatever the file name's suffix.
    if (widget.grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
    return false;
}

// A small configuration of every action kind, as the window shows it after a load.
const char* const SampleConfiguration =
    "TrelonClientConfiguration;Test bench\n"
    "SPECVERSION;0.0.0.3\n"
    "CAN_1;Body;1;highspeed;500000;01c0\n"
    "CAN_2;Chassis;0;lowspeed;125000;0000\n"
    "ACTION;COPY_CAN_SIGNAL;copy1;Read speed;0;CAN_1;0;100;READCANSIGNAL;8;16;speed;0\n"
    "ACTION;MODIFY_CAN_SIG;mod1;Count up;0;CAN_1;0;100;ADDLIMIT;0;8;1;0;0;ff\n"
    "ACTION;SEND_CAN;send1;Send status;0;CAN_1;0;100;;;0;0;0;;;;;\n"
    "ACTION;SET_CAN;set1;Status message;0;CAN_1;0;100;8;00 11 22 33 44 55 66 77;FF FF FF FF FF FF FF FF\n"
    "ACTION;SHOW_VALUE;show1;Show speed;0;1;1;2;speed;0;1;5;unsigned;right\n"
    "ACTION;SET_TEXT;text1;Greeting;0;1;1;1;Hello\n"
    "ACTION;SET_TIMER;timer1;Start blink;0;blink;set_cyclic;500\n"
    "INITIALIZATION;set1:text1\n"
    "TIMER;blink;send1:mod1;;1\n"
    "KEY_PRESSED;F1;timer1:show1\n"
    "KEY_RELEASED;F1;copy1\n"
    "KEY_AUTOREPEAT;F2;mod1\n";

bool mainWindow(const QDir& folder)
{
    TrelonClient window;
    // A fixed port name, so that the picture does not depend on the machine it is made on.
    window.getModel()->serialPorts().setScanner(
        [] { return QList<PortList::Port>{{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0")}}; });
    // The temporary folder, and the file in it, are deleted when this function returns. The file
    // exists only so that readCSV can load the sample from disk.
    QTemporaryDir scratch;
    const QString csv = scratch.filePath(QStringLiteral("bench.csv"));
    QFile file(csv);
    // The short-circuit reports one error for any of three failures: the folder could not be made,
    // the file could not be opened, or the write failed.
    if (!scratch.isValid() || !file.open(QIODevice::WriteOnly) || file.write(SampleConfiguration) < 0) {
        std::fprintf(stderr, "cannot write the sample configuration\n");
        return false;
    }
    // Closing flushes the written bytes before readCSV opens the same path.
    file.close();
    window.readCSV(csv);
    // The title is set to the bare file name, so the temporary path does not appear in the
    // picture.
    window.setTitle(QStringLiteral("bench.csv"));
    // Every event is expanded so that all its actions are visible in the picture.
    window.getEventBox()->expandAll();
    window.checkGui();
    return save(window, folder, "mainwindow.png");
}

bool channelDialog(const QDir& folder)
{
    // The dialog is filled from the same CAN lines as SampleConfiguration.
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
    // The dialog gets the list of timer names, then has one of them selected.
    TimerEvent dialog(QStringList{QStringLiteral("blink")});
    dialog.setTimerName(QStringLiteral("blink"));
    return save(dialog, folder, "timerevent.png");
}

bool actionDialog(const QDir& folder)
{
    EditActions dialog(nullptr);
    // The preset is the SET_CAN line of SampleConfiguration.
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
    // The platform is read when QApplication is constructed, so it must be set before that. A
    // platform the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    trace::setEnabled(false);
    QApplication application(argc, argv);
    useFormFont();

    // The folder argument is decoded from the local 8-bit encoding.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }
    // The && chain stops at the first picture that fails, so the later files are not written. That
    // exits with 1; usage errors exit with 2.
    const bool written = mainWindow(folder) && channelDialog(folder) && keyDialog(folder)
                         && timerDialog(folder) && actionDialog(folder);
    return written ? 0 : 1;
}
