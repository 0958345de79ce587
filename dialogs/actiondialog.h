#pragma once

#include <QChar>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class Action;
class ActionCopyCANSignal;
class ActionDisplayText;
class ActionModifyCANSignal;
class ActionSendCANMessage;
class ActionSetCANMessage;
class ActionShowValue;
class ActionTimer;
class HeldFieldValues;
class HexDigitsEdit;
class NameValidator;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TrelonData;
class Ui_EditActions;

// The action editor: one page per editable action kind, the action's name under the pages,
// "Fill in existing data" and OK / Cancel. It edits copies: the caller presets the fields from
// an action, runs the dialog and reads the fields back. It reads the configuration for the
// action names, the timer names and "Fill in existing data", and never writes to it.
//
// Typical use by the window, for a new action (a template) or a stored one:
//     EditActions dialog(data);
//     dialog.setSeparators(fieldSeparator, actionSeparator);
//     dialog.presetFrom(action);                 // name, fields, page
//     if (dialog.exec() == QDialog::Accepted) {
//         std::unique_ptr<Action> edited = dialog.editedAction(action);
//         if (!EditActions::writesSameLine(action, *edited)) ...   // something changed
//     }
//
// Every field gives back what it was given until the user changes it, also a value it cannot
// show (see dialogs/heldfieldvalues.h): confirming without an edit changes nothing. The name and
// the free texts refuse, as they are typed or pasted, what the CSV file could not hold in them;
// while one still holds such a character (it was loaded so), OK is disabled and its tool tip
// says why. OK is disabled as well while a number box of the page shows no number (emptied, a
// lone sign, below its range) or its CAN ID or a pattern field (value, min, max) shows no
// digits: the dialog confirms only numbers it shows. Enter confirms while OK is enabled and does
// nothing otherwise; it never cancels.
class EditActions : public QDialog
{
    Q_OBJECT

public:
    // Page codes for setActionTab. They do not follow the page order.
    enum ActionTab {
        SetDisplayTextTab = 0,
        ShowValueTab = 1,
        SetCANMessageTab = 2,
        SendCANMessageTab = 3,
        SetTimerTab = 4,
        ModifyCANSignalTab = 5,
        CopyCANSignalTab = 6,
    };

    // data may be null: an empty configuration (no names to complete, no timers).
    explicit EditActions(TrelonData* data, QWidget* parent = nullptr);
    ~EditActions() override;

    // The CSV separators in use (";" and ":" until set): free texts refuse the field separator,
    // the action name both, and line breaks, as the file could not hold them.
    void setSeparators(QChar fieldSeparator, QChar actionSeparator);

    // The page code of an action type (Action::FunctionType), -1 for a type without a page.
    static int actionTabFor(int actionType);
    // Leaves only the page of the code enabled and makes it current, with the keyboard focus in
    // its first field; an unknown code disables every page. Disabled pages stay disabled.
    void setActionTab(int code);
    // Puts the keyboard focus in the name field, for a dialog opened again for a new name.
    void focusActionName();

    // --- whole actions
    // Name, page fields and page from the action. False, with nothing
    // set, for a kind without a page or an object that is not of its type's class.
    bool presetFrom(const Action& action);
    // A copy of original with the name field as identifier and the fields of original's page
    // read back; every other field stays as in original. Null for a kind without a page.
    std::unique_ptr<Action> editedAction(const Action& original) const;
    // Whether both actions write the same configuration-file line: what the file keeps of an
    // action, the identifier included. Tells whether a confirmed dialog changed anything.
    static bool writesSameLine(const Action& a, const Action& b);

    // --- the name
    QString getActionName() const;
    void setActionName(const QString& name);

    // --- loaders: each fills its page from an action of its kind (null: nothing)
    void loadDisplayText(const ActionDisplayText* action);
    void loadShowValue(const ActionShowValue* action);
    void loadTimer(const ActionTimer* action);
    void loadSendCANMessage(const ActionSendCANMessage* action);
    void loadModifyCANSignal(const ActionModifyCANSignal* action);
    void loadCopyCANSignal(const ActionCopyCANSignal* action);
    void loadSetCANMessage(const ActionSetCANMessage* action);

    // --- "Set display text"
    QString getSetTextText() const;
    void setSetTextText(const QString& text);
    int getSetTextX() const;
    void setSetTextX(int x);
    int getSetTextY() const;
    void setSetTextY(int y);

    // --- "Show value"
    QString getShowValueVarName() const;
    void setShowValueVarName(const QString& name);
    int getShowValueX() const;
    void setShowValueX(int x);
    int getShowValueY() const;
    void setShowValueY(int y);
    int getShowValueOffset() const;
    void setShowValueOffset(int offset);
    int getShowValueScale() const;
    void setShowValueScale(int scale);
    unsigned getShowValueLength() const;
    void setShowValueLength(unsigned length);
    int getShowValueFormat() const;
    void setShowValueFormat(int format);
    int getShowValueAlign() const;
    void setShowValueAlign(int alignment);

    // --- "Set CAN message"
    int getSetCANChannel() const;
    void setSetCANChannel(int channel);
    int getSetCANDlc() const;
    void setSetCANDlc(int dlc);
    QString getSetCANId() const;
    void setSetCANId(const QString& hexText);
    void setSetCANId(uint32_t id);
    bool isSetCANExtended() const;
    void setSetCANExtended(bool extended);
    QString getSetCANData() const;
    void setSetCANData(const QString& bytes);
    QString getSetCANMask() const;
    void setSetCANMask(const QString& bytes);

    // --- "Modify CAN message"
    int getModifyCANChannel() const;
    void setModifyCANChannel(int channel);
    int getModifyCANDlc() const;
    void setModifyCANDlc(int dlc);
    QString getModifyCANId() const;
    void setModifyCANId(const QString& hexText);
    void setModifyCANId(uint32_t id);
    bool isModifyCANExtended() const;
    void setModifyCANExtended(bool extended);
    int getModifyCANOptype() const;
    void setModifyCANOptype(int optype);
    bool isModifyCANEndian() const;
    void setModifyCANEndian(bool bigEndian);
    int getModifyCANStart() const;
    void setModifyCANStart(int startbit);
    int getModifyCANLength() const;
    void setModifyCANLength(int length);
    int getModifyCANValue() const;
    void setModifyCANValue(int value);
    int getModifyCANMin() const;
    void setModifyCANMin(int limit);
    int getModifyCANMax() const;
    void setModifyCANMax(int limit);

    // --- "Copy CAN message"
    int getCopyCANSigChannel() const;
    void setCopyCANSigChannel(int channel);
    int getCopyCANSigDlc() const;
    void setCopyCANSigDlc(int dlc);
    QString getCopyCANSigId() const;
    void setCopyCANSigId(const QString& hexText);
    void setCopyCANSigId(uint32_t id);
    bool isCopyCANSigExtended() const;
    void setCopyCANSigExtended(bool extended);
    int getCopyCANSigOptype() const;
    void setCopyCANSigOptype(int optype);
    bool isCopyCANSigEndian() const;
    void setCopyCANSigEndian(bool bigEndian);
    int getCopyCANSigStart() const;
    void setCopyCANSigStart(int startbit);
    int getCopyCANSigLength() const;
    void setCopyCANSigLength(int length);
    QString getCopyCANSigVariable() const;
    void setCopyCANSigVariable(const QString& name);

    // --- "Send CAN message"
    int getSendCANChannel() const;
    void setSendCANChannel(int channel);
    QString getSendCANId() const;
    void setSendCANId(const QString& hexText);
    void setSendCANId(uint32_t id);
    bool isSendCANExtended() const;
    void setSendCANExtended(bool extended);

    // --- "Set timer"
    QString getSetTimerName() const;
    void setSetTimerName(const QString& name);
    int getSetTimerOptype() const;
    void setSetTimerOptype(int operation);
    uint32_t getSetTimerValue() const;
    void setSetTimerValue(uint32_t milliseconds);

public slots:
    // Enables "Fill in existing data" for the name of a stored action of the current page's
    // kind, and OK for a name that is not empty. Runs on every change of the name.
    void controlButtons();
    // "Fill in existing data": loads the stored action of the name into its kind's page.
    void loadData();

private:
    // Sets each number box's range from the range its field takes (model/items/fieldranges.h).
    void boundNumberBoxes();
    // Whether the action was loaded (its kind has a page and the object is of its class).
    bool loadAny(const Action& action);
    void fillTimerNames();
    // The page's first field in the order of the Tab key.
    QWidget* firstFieldOf(const QWidget* page) const;

    // OK for a name that is not empty, while the name and the texts can go into the file.
    void updateOkButton();
    // Enables OK when filledIn, every pattern field names a pattern, and the name and the texts
    // can go into the file; its tool tip gives the reasons when they cannot.
    void enableOk(bool filledIn);
    QList<QLineEdit*> freeTextFields() const;
    // The CAN ID of each page that has one.
    QList<HexDigitsEdit*> canIdFields() const;
    // Whether every number box and CAN ID of the page being edited shows a number.
    bool numbersShown() const;

    // Field access shared by the pages; numbers and texts keep what a field cannot show.
    void showNumber(QSpinBox* box, qint64 value);
    qint64 numberOf(const QSpinBox* box) const;
    // The box's displayed text as a decimal number, 0 when it is not one.
    qint64 shownNumberOf(const QSpinBox* box, bool isSigned) const;
    void showText(QLineEdit* edit, const QString& text);
    QString textOf(const QLineEdit* edit) const;
    // Holds a loaded operation that its combo, just set from it, shows no entry for.
    void keepUnshownOperation(QComboBox* combo, int code);
    void showBytes(QLineEdit* edit, const QString& bytes);
    QString bytesOf(const QLineEdit* edit) const;

    Ui_EditActions* ui;
    TrelonData* data;
    QStringList actionIdList;
    int actionType = 0;
    NameValidator* nameValidator = nullptr;
    HeldFieldValues* heldValues = nullptr;
};
