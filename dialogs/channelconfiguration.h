#pragma once

#include "model/items/can.h"
#include "model/items/configname.h"
#include "model/items/configversion.h"

#include <QChar>
#include <QDialog>

#include <array>
#include <memory>

class HeldFieldValues;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class Ui_ChannelConfiguration;

// The configuration's name and the settings of both CAN channels (name, active, transceiver
// type, baud rate in kbit/s), with the version shown read-only. Edits copies: the caller
// presets them with the setters, runs exec() and, when it returns Accepted, takes back
// getConfigName(), getCAN1() and getCAN2(). A low-speed channel above 125 kbit/s is warned
// about, never refused. The name fields refuse the CSV field separator given at construction
// and line breaks as they are typed or pasted, since the file could not hold them; while a
// name still holds one (it was loaded so), OK is disabled and its tool tip says why; and while
// an active channel's baud rate box shows no number (emptied, or half typed below its range), so
// that OK takes only the rate shown. Enter clicks OK while it is enabled and never cancels.
//
// A channel's settings can be edited while it is active. The name of an inactive channel that
// holds a refused character (the separator changed after the load) can be mended all the same:
// its name field stays editable, without the channel becoming active, until the dialog closes.
class ChannelConfiguration : public QDialog
{
    Q_OBJECT

public:
    explicit ChannelConfiguration(QChar fieldSeparator, QWidget* parent = nullptr);
    ~ChannelConfiguration() override;

    void setConfigName(const ConfigName& item);
    void setConfigVersion(const ConfigVersion& item);
    // The copy's channel index becomes 0 (channel 1) or 1 (channel 2), whatever the item held.
    void setCAN1(const CAN& item);
    void setCAN2(const CAN& item);

    ConfigName getConfigName() const { return configNameItem; }
    ConfigVersion getConfigVersion() const { return configVersionItem; }
    CAN getCAN1() const { return can1; }
    CAN getCAN2() const { return can2; }
    // 1 after OK, 0 after Cancel or before either.
    int getResult() const { return buttonResult; }

public slots:
    // Enables each channel's settings with its check box, and the name of an inactive channel
    // while it is to be mended; shows each speed warning; enables OK while every name can go
    // into the file and every active baud rate box shows a number.
    void checkGui();

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    struct ChannelWidgets
    {
        QCheckBox* active;
        QGroupBox* group;
        QLineEdit* name;
        QLabel* speedLabel;
        QComboBox* speed;
        QLabel* baudLabel;
        QSpinBox* baud;
        QLabel* warning;
    };

    ChannelWidgets channelWidgets(int index) const;
    void showChannel(CAN& copy, const CAN& item, int index);
    void applyChannel(CAN& channel, int index) const;
    void applyData();
    QString nameRefusal(int index) const;

    std::unique_ptr<Ui_ChannelConfiguration> ui;
    // A stored rate the baud box cannot show stays until the box is edited.
    HeldFieldValues* heldValues = nullptr;
    ConfigName configNameItem;
    ConfigVersion configVersionItem;
    CAN can1;
    CAN can2;
    // By channel index: the name of the inactive channel is open for mending.
    std::array<bool, 2> mendingName{};
    // 1 after OK, 0 otherwise; not named result, which would hide QDialog::result().
    int buttonResult = 0;
};
