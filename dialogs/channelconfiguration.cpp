/*
 * Keeps private copies of the configuration name and both CAN channels, shows them in the form and
 * writes the form back into the copies only when OK is clicked. Every field change runs checkGui,
 * which enables each channel's settings, shows its speed warning and decides whether OK is
 * enabled. channelWidgets maps index 0 or 1 to one channel's widgets, so showChannel, applyChannel
 * and checkGui take the same path for both channels. Rates are stored in bit/s and shown in
 * kbit/s; heldValues keeps a stored rate the baud box cannot show until that box is edited.
 */
#include "dialogs/channelconfiguration.h"

#include "common/byteorder.h"
#include "common/trace.h"
#include "common/widgets/numberbox.h"
#include "dialogs/formfields.h"
#include "dialogs/freetextvalidator.h"
#include "dialogs/heldfieldvalues.h"

#include "ui_channelconfiguration.h"

#include <QPushButton>

namespace {

// Entries of each speed combo box; applyChannel writes any index other than HIGHSPEED_INDEX back
// as low speed.
constexpr int LOWSPEED_INDEX = 0;
constexpr int HIGHSPEED_INDEX = 1;
// The highest rate a low-speed transceiver carries, in kbit/s.
constexpr int LOWSPEED_LIMIT_KBIT = 125;

// Why the field's text cannot go into the file; empty when it can.
QString refusalOf(QLineEdit* field, const QString& what)
{
    // Only fields that the constructor gave a FreeTextValidator are passed here, since of() finds
    // the validator among the field's children.
    return FreeTextValidator::of(field)->refusal(what, field->text());
}

} // namespace

ChannelConfiguration::ChannelConfiguration(QChar fieldSeparator, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui_ChannelConfiguration>())
{
    ui->setupUi(this);
    // A child of the dialog, so it is deleted with it.
    heldValues = new HeldFieldValues(this);
    // The copies' channel indices are fixed before any setter runs; showChannel sets them again,
    // since a stored item may carry another index.
    can1.setChannel(0);
    can2.setChannel(1);

    // 1000 kbit/s is shown until setCAN1 or setCAN2 shows a stored rate.
    ui->can1Baud->setValue(1000);
    ui->can2Baud->setValue(1000);
    ui->configVersion->setText(configVersionItem.getVersion());

    for (QLineEdit* edit : {ui->configName, ui->can1Name, ui->can2Name}) {
        // Each validator becomes a child of its field, which is how refusalOf and the setters find
        // it again.
        new FreeTextValidator(edit, QString(fieldSeparator));
        connect(edit, &QLineEdit::textChanged, this, &ChannelConfiguration::checkGui);
    }
    for (QCheckBox* box : {ui->can1Active, ui->can2Active})
        connect(box, &QCheckBox::toggled, this, &ChannelConfiguration::checkGui);
    for (QSpinBox* box : {ui->can1Baud, ui->can2Baud})
        connect(box, &QSpinBox::valueChanged, this, &ChannelConfiguration::checkGui);
    for (QComboBox* box : {ui->can1Speed, ui->can2Speed})
        connect(box, &QComboBox::currentIndexChanged, this, &ChannelConfiguration::checkGui);

    // The number boxes' reports rerun checkGui, so that OK follows a box that shows no number.
    numberbox::guardAll(this, [this] { checkGui(); });
    formfields::enterConfirms(this, ui->buttonBox->button(QDialogButtonBox::Ok));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Brings the enabled states and OK in line with the defaults; later, the setters rerun
    // checkGui through the signals connected above whenever they change a field.
    checkGui();
}

ChannelConfiguration::~ChannelConfiguration()
{
    // Ends guardAll's reporting for this dialog before its widgets are destroyed.
    numberbox::stopReporting(this);
}

ChannelConfiguration::ChannelWidgets ChannelConfiguration::channelWidgets(int index) const
{
    // Index 0 gives channel 1's widgets; any other index gives channel 2's.
    if (index == 0)
        return {ui->can1Active, ui->CAN1Group, ui->can1Name, ui->label_5, ui->can1Speed,
                ui->label_6, ui->can1Baud, ui->can1SpeedWarning};
    return {ui->can2Active, ui->CAN2Group, ui->can2Name, ui->label_7, ui->can2Speed,
            ui->label_9, ui->can2Baud, ui->can2SpeedWarning};
}

void ChannelConfiguration::setConfigName(const ConfigName& item)
{
    configNameItem = item;
    // expect() comes before setText, so that a loaded name holding a refused character counts as
    // the field's own and is kept rather than rejected by the validator.
    FreeTextValidator::of(ui->configName)->expect(configNameItem.getName());
    ui->configName->setText(configNameItem.getName());
    trace::line(QLatin1String("void ChannelConfiguration::setConfigName(const ConfigName&): name=") + item.getName()
                + QLatin1Char('/') + configNameItem.getName() + QLatin1Char('/') + ui->configName->text());
}

void ChannelConfiguration::setConfigVersion(const ConfigVersion& item)
{
    configVersionItem = item;
    ui->configVersion->setText(configVersionItem.getVersion());
}

void ChannelConfiguration::setCAN1(const CAN& item)
{
    showChannel(can1, item, 0);
}

void ChannelConfiguration::setCAN2(const CAN& item)
{
    showChannel(can2, item, 1);
}

void ChannelConfiguration::showChannel(CAN& copy, const CAN& item, int index)
{
    copy = item;
    copy.setChannel(index);
    const ChannelWidgets w = channelWidgets(index);
    w.active->setChecked(copy.isActive());
    FreeTextValidator::of(w.name)->expect(copy.getName());
    w.name->setText(copy.getName());
    // Any speed type other than CAN::HIGHSPEED selects the low-speed entry.
    w.speed->setCurrentIndex(copy.getSpeedType() == CAN::HIGHSPEED ? HIGHSPEED_INDEX : LOWSPEED_INDEX);
    // The box shows the rate clamped into its range and holds one outside it.
    heldValues->showNumber(w.baud, qint64(bitToKbit(copy.getBaudrate())));
    trace::line(QStringLiteral("setCAN%1: ").arg(index + 1) + copy.getName() + QLatin1Char('/')
                + QString::number(copy.getBaudrate()) + QLatin1Char('/') + QLatin1Char(copy.isActive() ? '1' : '0'));
}

QString ChannelConfiguration::nameRefusal(int index) const
{
    return refusalOf(channelWidgets(index).name, index == 0 ? tr("The name of CAN 1") : tr("The name of CAN 2"));
}

void ChannelConfiguration::checkGui()
{
    for (int index = 0; index < 2; ++index) {
        const ChannelWidgets w = channelWidgets(index);
        const bool active = w.active->isChecked();
        // A name OK refuses must not wait for the channel to be switched on; once open, the
        // field stays so while the user mends it, also when the name is fine again.
        if (!active && !nameRefusal(index).isEmpty())
            mendingName[index] = true;
        // Mending opens only the group: speed and baud rate follow the check box alone, so an
        // inactive channel whose name is being mended still shows them disabled.
        w.group->setEnabled(active || mendingName[index]);
        for (QWidget* setting : QList<QWidget*>{w.speedLabel, w.speed, w.baudLabel, w.baud})
            setting->setEnabled(active);
        // Example: 250 kbit/s with the low-speed entry shows the warning; 125 kbit/s does not,
        // because the limit itself is allowed.
        w.warning->setVisible(w.baud->value() > LOWSPEED_LIMIT_KBIT && w.speed->currentIndex() == LOWSPEED_INDEX);
    }

    // OK waits only for a number the user emptied or has half typed, and for the names.
    formfields::enableConfirm(ui->buttonBox->button(QDialogButtonBox::Ok), numberbox::allShowNumbers(this),
                              {refusalOf(ui->configName, tr("The configuration name")), nameRefusal(0),
                               nameRefusal(1)});
}

void ChannelConfiguration::on_buttonBox_accepted()
{
    // Set before accept(), so getResult() already reads 1 when exec() returns.
    buttonResult = 1;
    // The copies change only here; Cancel leaves them as the setters gave them.
    applyData();
    accept();
}

void ChannelConfiguration::on_buttonBox_rejected()
{
    buttonResult = 0;
    reject();
}

void ChannelConfiguration::applyData()
{
    configNameItem.setName(ui->configName->text());
    applyChannel(can1, 0);
    applyChannel(can2, 1);
}

void ChannelConfiguration::applyChannel(CAN& channel, int index) const
{
    const ChannelWidgets w = channelWidgets(index);
    // A stored rate stays while the box holds it (outside the box's range, untouched) or shows
    // it rounded down to whole kbit/s.
    const uint32_t shownKbit = uint32_t(w.baud->value());
    // Comparing in kbit/s keeps a stored rate that is no whole number of kbit/s from being
    // rewritten while the user leaves its box at the value it was shown with.
    if (!heldValues->number(w.baud) && bitToKbit(channel.getBaudrate()) != shownKbit)
        channel.setBaudrate(kbitToBit(shownKbit));
    channel.setSpeedType(w.speed->currentIndex() == HIGHSPEED_INDEX ? CAN::HIGHSPEED : CAN::LOWSPEED);
    // OK is disabled while a name is refused, so any name taken here is one the file can hold.
    channel.setName(w.name->text());
    channel.setActive(w.active->isChecked());
}
