#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;

// Small rules the editing dialogs share for their combo boxes, check boxes, identifiers and
// OK buttons.
namespace formfields {

// Selects the entry at index, or nothing when the combo has no such entry.
void selectIndex(QComboBox* combo, int index);

// CAN channel combos ("CAN_1", "CAN_2"): the selected index 0 or 1 is the channel; no
// selection gives channel 0. Selecting a channel other than 0 or 1 selects nothing.
int channelOf(const QComboBox* combo);
void selectChannel(QComboBox* combo, int channel);

// Makes the box a two-state box and checks or unchecks it.
void setChecked(QCheckBox* box, bool checked);

// A CAN identifier as the dialogs show it: upper-case hexadecimal digits without prefix or
// leading zeros (0x1AB gives "1AB", 0 gives "0").
QString canIdText(uint32_t id);

// Enables a dialog's OK button while its input is complete and no text is refused; the tool
// tip gives the refusals, one a line. An empty refusal stands for a text that is fine.
void enableConfirm(QPushButton* ok, bool complete, const QStringList& refusals);

// Enter in the dialog clicks ok while it is enabled and does nothing while it is disabled,
// wherever the keyboard focus is: ok becomes the default button, and no other push button of
// the dialog takes Enter over when it gets the focus (Cancel included; Space still presses a
// focused button).
void enterConfirms(QDialog* dialog, QPushButton* ok);

} // namespace formfields
