#include "dialogs/channelconfiguration.h"

#include "support/typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

constexpr uint16_t PARAMETER = 0x1234;

// The widgets of channel 1 or 2.
struct ChannelWidgets
{
    QCheckBox* active;
    QGroupBox* group;
    QLineEdit* name;
    QComboBox* speed;
    QSpinBox* baud;
    QLabel* warning;

    bool complete() const { return active && group && name && speed && baud && warning; }
};

ChannelWidgets channelWidgets(const QDialog& dialog, int channel)
{
    const QString can = QStringLiteral("can%1").arg(channel);
    return {
        dialog.findChild<QCheckBox*>(can + QLatin1String("Active")),
        dialog.findChild<QGroupBox*>(QStringLiteral("CAN%1Group").arg(channel)),
        dialog.findChild<QLineEdit*>(can + QLatin1String("Name")),
        dialog.findChild<QComboBox*>(can + QLatin1String("Speed")),
        dialog.findChild<QSpinBox*>(can + QLatin1String("Baud")),
        dialog.findChild<QLabel*>(can + QLatin1String("SpeedWarning")),
    };
}

QLineEdit* lineEdit(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

void press(const QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
}

CAN channel(const char* id, const char* name, bool active, CAN::CANSpeedType speed, uint32_t baudrate)
{
    return CAN(QLatin1String(id), QLatin1String(name), active, speed, baudrate, PARAMETER);
}

// A channel at 1000 kbit/s that shows the speed warning (low speed) or does not (high speed).
CAN warnedChannel(bool warned)
{
    return channel("CAN_1", "Bus", true, warned ? CAN::LOWSPEED : CAN::HIGHSPEED, 1000000);
}

void preset(ChannelConfiguration& dialog, int index, const CAN& item)
{
    if (index == 1)
        dialog.setCAN1(item);
    else
        dialog.setCAN2(item);
}

CAN result(const ChannelConfiguration& dialog, int index)
{
    return index == 1 ? dialog.getCAN1() : dialog.getCAN2();
}

} // namespace

class ChannelConfigurationTest : public QObject
{
    Q_OBJECT

private slots:
    // The form as it opens before any preset: both channels inactive, low speed, 1000 kbit/s
    // and therefore warned about; the current version shown and not editable.
    void opensWithDefaults()
    {
        ChannelConfiguration dialog(QLatin1Char(';'));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel configuration"));
        QCOMPARE(dialog.minimumSize(), QSize(529, 300));
        QCOMPARE(dialog.maximumSize(), QSize(529, 300));
        QCOMPARE(dialog.windowModality(), Qt::WindowModal);
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.grab().size(), QSize(529, 300));

        QLineEdit* version = lineEdit(dialog, "configVersion");
        QVERIFY(version);
        QVERIFY(!version->isEnabled());
        QCOMPARE(version->text(), QStringLiteral("0.0.0.3"));
        for (int n = 1; n <= 2; ++n) {
            const ChannelWidgets w = channelWidgets(dialog, n);
            QVERIFY(w.complete());
            QVERIFY(!w.active->isChecked());
            QVERIFY(!w.group->isEnabled());
            QCOMPARE(w.speed->currentText(), QStringLiteral("Lowspeed"));
            QCOMPARE(w.baud->value(), 1000);
            QVERIFY(!w.warning->isHidden());
        }
        QCOMPARE(dialog.getResult(), 0);
    }

    // Rates in bit/s as stored, the kbit/s shown, the values the user then gives the box and
    // the rate OK stores. A rate that is no whole number of kbit/s survives as long as the box
    // ends on the value it showed; rates outside 1 to 1000 kbit/s are clamped.
    void ratesShownAndStored_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<uint>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QList<int>>("edits");
        QTest::addColumn<uint>("storedAfterOk");

        QTest::newRow("whole, untouched") << 1 << 500000u << 500 << QList<int>{} << 500000u;
        QTest::newRow("not whole, untouched") << 1 << 500500u << 500 << QList<int>{} << 500500u;
        QTest::newRow("not whole, changed and back") << 2 << 500500u << 500 << QList<int>{501, 500} << 500500u;
        QTest::newRow("not whole, changed") << 2 << 83333u << 83 << QList<int>{84} << 84000u;
        QTest::newRow("set to 100") << 1 << 500000u << 500 << QList<int>{100} << 100000u;
        // Rates outside the box's range show clamped and stay until the box is edited.
        QTest::newRow("0 bit/s") << 1 << 0u << 1 << QList<int>{} << 0u;
        QTest::newRow("0 bit/s, set to 2") << 1 << 0u << 1 << QList<int>{2} << 2000u;
        QTest::newRow("999 bit/s") << 2 << 999u << 1 << QList<int>{} << 999u;
        QTest::newRow("just below 1001 kbit/s") << 1 << 1000999u << 1000 << QList<int>{} << 1000999u;
        QTest::newRow("1001 kbit/s") << 2 << 1001000u << 1000 << QList<int>{} << 1001000u;
        QTest::newRow("1001 kbit/s, set to 900") << 2 << 1001000u << 1000 << QList<int>{900} << 900000u;
        QTest::newRow("largest rate") << 1 << 0xFFFFFFFFu << 1000 << QList<int>{} << 0xFFFFFFFFu;
    }
    void ratesShownAndStored()
    {
        QFETCH(int, channel);
        QFETCH(uint, stored);
        QFETCH(int, shown);
        QFETCH(QList<int>, edits);
        QFETCH(uint, storedAfterOk);

        ChannelConfiguration dialog(QLatin1Char(';'));
        preset(dialog, channel, CAN(QStringLiteral("CAN_%1").arg(channel), QStringLiteral("Bus"), true,
                                    CAN::HIGHSPEED, stored, PARAMETER));
        const ChannelWidgets w = channelWidgets(dialog, channel);
        QCOMPARE(w.baud->value(), shown);
        for (int value : edits)
            w.baud->setValue(value);

        press(dialog, QDialogButtonBox::Ok);
        const CAN after = result(dialog, channel);
        QCOMPARE(after.getBaudrate(), storedAfterOk);
        // What the dialog does not edit is kept.
        QCOMPARE(after.getChannelParameter(), PARAMETER);
        QCOMPARE(after.getName(), QStringLiteral("Bus"));
        QCOMPARE(after.getSpeedType(), CAN::HIGHSPEED);
    }

    // The red warning: a low-speed channel above 125 kbit/s, also while the channel is off.
    void speedWarning_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("kbit");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("warned");

        QTest::newRow("low speed, 126") << 1 << "Lowspeed" << 126 << true << true;
        QTest::newRow("low speed, 125") << 1 << "Lowspeed" << 125 << true << false;
        QTest::newRow("low speed, 1") << 2 << "Lowspeed" << 1 << true << false;
        QTest::newRow("high speed, 126") << 2 << "Highspeed" << 126 << true << false;
        QTest::newRow("high speed, 1000") << 1 << "Highspeed" << 1000 << true << false;
        QTest::newRow("low speed, 126, inactive") << 2 << "Lowspeed" << 126 << false << true;
    }
    void speedWarning()
    {
        QFETCH(int, channel);
        QFETCH(QString, speed);
        QFETCH(int, kbit);
        QFETCH(bool, active);
        QFETCH(bool, warned);

        ChannelConfiguration dialog(QLatin1Char(';'));
        // Start from the opposite state, so that the user's change is what moves the warning.
        preset(dialog, channel, warnedChannel(!warned));
        const ChannelWidgets w = channelWidgets(dialog, channel);
        QCOMPARE(w.warning->isHidden(), warned);

        w.active->setChecked(active);
        w.speed->setCurrentText(speed);
        w.baud->setValue(kbit);
        QCOMPARE(!w.warning->isHidden(), warned);
        QVERIFY(w.warning->text().contains(QLatin1String("Baud rate exceeds lowspeed range")));
    }

    // An unchecked channel disables its name, type and baud rate (not its check box) and is
    // stored inactive with the values shown.
    void inactiveChannel()
    {
        ChannelConfiguration dialog(QLatin1Char(';'));
        dialog.setCAN1(channel("CAN_1", "Body", true, CAN::HIGHSPEED, 250000));
        dialog.setCAN2(channel("CAN_2", "Chassis", true, CAN::LOWSPEED, 125000));
        const ChannelWidgets w = channelWidgets(dialog, 1);
        QVERIFY(w.group->isEnabled());

        w.active->setChecked(false);
        QVERIFY(!w.group->isEnabled());
        QVERIFY(!w.name->isEnabled());
        QVERIFY(!w.speed->isEnabled());
        QVERIFY(!w.baud->isEnabled());
        QVERIFY(w.active->isEnabled());
        QVERIFY(channelWidgets(dialog, 2).group->isEnabled());

        press(dialog, QDialogButtonBox::Ok);
        const CAN can1 = dialog.getCAN1();
        QVERIFY(!can1.isActive());
        QCOMPARE(can1.getName(), QStringLiteral("Body"));
        QCOMPARE(can1.getSpeedType(), CAN::HIGHSPEED);
        QCOMPARE(can1.getBaudrate(), 250000u);
        QVERIFY(dialog.getCAN2().isActive());
    }

    // An inactive channel whose name holds the separator (taken up after the load): its name
    // and the name's label can be mended without switching the channel on, and stay editable
    // while the user mends them; its other settings stay disabled, and OK stores it inactive.
    // Unticking an active channel with such a name leaves its name editable too.
    void inactiveChannelsNameCanBeMended_data()
    {
        QTest::addColumn<bool>("loadedActive");
        QTest::newRow("loaded inactive") << false;
        QTest::newRow("unticked") << true;
    }
    void inactiveChannelsNameCanBeMended()
    {
        QFETCH(bool, loadedActive);
        ChannelConfiguration dialog(QLatin1Char(';'));
        dialog.setCAN1(channel("CAN_1", "Body", false, CAN::HIGHSPEED, 250000));
        dialog.setCAN2(channel("CAN_2", "Chas;sis", loadedActive, CAN::LOWSPEED, 125000));
        const ChannelWidgets w = channelWidgets(dialog, 2);
        w.active->setChecked(false);
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        QVERIFY(ok->toolTip().contains(QLatin1String("CAN 2")));

        const QLabel* nameLabel = dialog.findChild<QLabel*>(QStringLiteral("label_8"));
        const auto onlyTheNameIsOpen = [&] {
            return w.name->isEnabled() && nameLabel->isEnabled() && !w.speed->isEnabled() && !w.baud->isEnabled()
                && !w.active->isChecked();
        };
        QVERIFY(onlyTheNameIsOpen());
        // A channel whose name is fine stays closed while inactive.
        QVERIFY(!channelWidgets(dialog, 1).group->isEnabled());

        dialog.show();
        retype(w.name, QStringLiteral("Chassis"));
        QCOMPARE(w.name->text(), QStringLiteral("Chassis"));
        QVERIFY(ok->isEnabled());
        QVERIFY(onlyTheNameIsOpen());
        retype(lineEdit(dialog, "configName"), QStringLiteral("Bench"));

        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getConfigName().getName(), QStringLiteral("Bench"));
        const CAN can2 = dialog.getCAN2();
        QCOMPARE(can2.getName(), QStringLiteral("Chassis"));
        QVERIFY(!can2.isActive());
        QCOMPARE(can2.getBaudrate(), 125000u);
    }

    // Edits reach the copies on OK; each copy keeps the channel index of its place, whatever
    // the item handed in held.
    void okStoresTheEdits()
    {
        ChannelConfiguration dialog(QLatin1Char(';'));
        ConfigName name;
        name.setName(QStringLiteral("Old"));
        dialog.setConfigName(name);
        dialog.setCAN1(channel("CAN_2", "One", false, CAN::HIGHSPEED, 500000));
        dialog.setCAN2(channel("none", "Two", false, CAN::HIGHSPEED, 500000));
        QCOMPARE(lineEdit(dialog, "configName")->text(), QStringLiteral("Old"));

        lineEdit(dialog, "configName")->setText(QStringLiteral("New config"));
        const ChannelWidgets w = channelWidgets(dialog, 2);
        w.active->setChecked(true);
        w.name->setText(QStringLiteral("Engine"));
        w.speed->setCurrentText(QStringLiteral("Lowspeed"));
        w.baud->setValue(125);

        press(dialog, QDialogButtonBox::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getResult(), 1);
        QCOMPARE(dialog.getConfigName().getName(), QStringLiteral("New config"));
        QCOMPARE(dialog.getCAN1().getChannel(), 0);
        QCOMPARE(dialog.getCAN1().getName(), QStringLiteral("One"));
        const CAN can2 = dialog.getCAN2();
        QCOMPARE(can2.getChannel(), 1);
        QVERIFY(can2.isActive());
        QCOMPARE(can2.getName(), QStringLiteral("Engine"));
        QCOMPARE(can2.getSpeedType(), CAN::LOWSPEED);
        QCOMPARE(can2.getBaudrate(), 125000u);
    }

    // Cancel: result 0 and the copies as they were handed in.
    void cancelKeepsThePresets()
    {
        ChannelConfiguration dialog(QLatin1Char(';'));
        ConfigName name;
        name.setName(QStringLiteral("Kept"));
        dialog.setConfigName(name);
        dialog.setCAN1(channel("CAN_1", "Body", true, CAN::HIGHSPEED, 500500));

        lineEdit(dialog, "configName")->setText(QStringLiteral("Changed"));
        const ChannelWidgets w = channelWidgets(dialog, 1);
        w.name->setText(QStringLiteral("Changed"));
        w.baud->setValue(100);
        w.active->setChecked(false);

        press(dialog, QDialogButtonBox::Cancel);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.getResult(), 0);
        QCOMPARE(dialog.getConfigName().getName(), QStringLiteral("Kept"));
        const CAN can1 = dialog.getCAN1();
        QCOMPARE(can1.getName(), QStringLiteral("Body"));
        QCOMPARE(can1.getBaudrate(), 500500u);
        QVERIFY(can1.isActive());
    }

    void versionIsShownNotEdited()
    {
        ChannelConfiguration dialog(QLatin1Char(';'));
        ConfigVersion version;
        QCOMPARE(version.readFromCSVLine(QStringLiteral("SPECVERSION;1.2.3.4"), QLatin1Char(';')), 1);
        dialog.setConfigVersion(version);
        QLineEdit* field = lineEdit(dialog, "configVersion");
        QCOMPARE(field->text(), QStringLiteral("1.2.3.4"));
        QVERIFY(!field->isEnabled());
        QCOMPARE(dialog.getConfigVersion().getVersion(), QStringLiteral("1.2.3.4"));
    }

    // The configuration name and the channel names refuse the current field separator and
    // line breaks where they are typed: the CSV file could not hold them.
    void nameFieldsRefuseTheSeparator_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("config name, ;") << "configName" << QChar(';') << "Test;bench" << "Testbench";
        QTest::newRow("config name, other separator") << "configName" << QChar(',') << "a,b;c" << "ab;c";
        QTest::newRow("CAN 1 name, ;") << "can1Name" << QChar(';') << "Body;CAN" << "BodyCAN";
        QTest::newRow("CAN 2 name, |") << "can2Name" << QChar('|') << "x|y:z" << "xy:z";
        QTest::newRow("nothing refused") << "can2Name" << QChar(';') << "Motor 1 (A)" << "Motor 1 (A)";
    }
    void nameFieldsRefuseTheSeparator()
    {
        QFETCH(QString, field);
        QFETCH(QChar, separator);
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        ChannelConfiguration dialog(separator);
        dialog.setCAN1(channel("CAN_1", "", true, CAN::LOWSPEED, 125000));
        dialog.setCAN2(channel("CAN_2", "", true, CAN::LOWSPEED, 125000));
        QLineEdit* edit = dialog.findChild<QLineEdit*>(field);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);

        int pos = 0;
        QString lineBreak = QStringLiteral("a\nb");
        QCOMPARE(edit->validator()->validate(lineBreak, pos), QValidator::Invalid);

        press(dialog, QDialogButtonBox::Ok);
        const QString stored = field == QLatin1String("configName") ? dialog.getConfigName().getName()
            : field == QLatin1String("can1Name")                    ? dialog.getCAN1().getName()
                                                                    : dialog.getCAN2().getName();
        QCOMPARE(stored, shown);
    }
};

QTEST_MAIN(ChannelConfigurationTest)
#include "tst_channelconfiguration.moc"
