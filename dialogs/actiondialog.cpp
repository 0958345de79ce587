/*
 * Builds and runs the action editor: a table ties each tab index to its page code and action type,
 * and every lookup between tabs, codes and types goes through it. The constructor bounds the
 * number boxes, sets defaults, installs the name and free-text validators and wires every change
 * of a field to updateOkButton, which enables OK only through enableOk. Presetting runs loadAny,
 * then setActionName, then setActionTab, so a refused action leaves the dialog untouched. Number,
 * text and byte access goes through HeldFieldValues, so a value a field cannot show is given back
 * unchanged until the user edits it.
 */
#include "dialogs/actiondialog.h"

#include "common/widgets/numberbox.h"
#include "dialogs/canbytestext.h"
#include "dialogs/formfields.h"
#include "dialogs/freetextvalidator.h"
#include "dialogs/heldfieldvalues.h"
#include "dialogs/hexdigitsedit.h"
#include "dialogs/namevalidator.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/items/fieldranges.h"
#include "model/trelondata.h"

#include "ui_editactions.h"

#include <QCompleter>
#include <QPushButton>

#include <algorithm>

namespace {

// One entry per tab; the entry's index in Pages is the tab's index, and its codes do not follow
// that order (index 3 holds ModifyCANSignalTab, 5; index 5 holds SendCANMessageTab, 3).
struct Page
{
    int code;  // EditActions::ActionTab
    int type;  // Action::FunctionType
};

// By page index.
constexpr Page Pages[] = {
    {EditActions::SetDisplayTextTab, Action::SET_TEXT},
    {EditActions::ShowValueTab, Action::SHOW_VALUE},
    {EditActions::SetCANMessageTab, Action::SET_CAN},
    {EditActions::ModifyCANSignalTab, Action::MODIFY_CAN_SIG},
    {EditActions::CopyCANSignalTab, Action::COPY_CAN_SIGNAL},
    {EditActions::SendCANMessageTab, Action::SEND_CAN},
    {EditActions::SetTimerTab, Action::SET_TIMER},
};
// setActionTab and controlButtons treat tab index i as Pages[i] and use this count as the bound.
constexpr int PageCount = int(std::size(Pages));

// The separators the validators refuse until the caller passes the ones in use to setSeparators.
const QChar DefaultFieldSeparator = QLatin1Char(';');
const QChar DefaultActionSeparator = QLatin1Char(':');

} // namespace

EditActions::EditActions(TrelonData* data, QWidget* parent)
    : QDialog(parent), ui(new Ui_EditActions), data(data)
{
    // Every ui member used below exists only after setupUi.
    ui->setupUi(this);

    ui->setCANData->setText(QStringLiteral("0000000000000000"));
    ui->setCANMask->setText(QStringLiteral("0000000000000000"));

    // Ranges come before the default values below, so that setValue keeps each default within its
    // field's range.
    boundNumberBoxes();

    // The DLC of a modified or copied signal rides along unseen, so that it survives an edit.
    ui->modifyCANDlc->hide();
    ui->modifyCANLabelDlc->hide();
    ui->copyCANSigDlc->hide();
    ui->copyCANSigLabelDlc->hide();

    ui->showValueX->setValue(1);
    ui->showValueY->setValue(1);
    ui->showValueLength->setValue(20);
    ui->copyCANSigLength->setValue(1);

    // The name starts empty, so OK starts disabled; updateOkButton decides from here on.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    formfields::enterConfirms(this, ui->buttonBox->button(QDialogButtonBox::Ok));

    // The held-value tracker must exist before the loop below watches the text fields.
    heldValues = new HeldFieldValues(this);
    // Both validators are created before setSeparators, which sets their refused characters
    // through FreeTextValidator::of and the name validator.
    nameValidator = new NameValidator(ui->actionName, QString());
    for (QLineEdit* textField : freeTextFields()) {
        new FreeTextValidator(textField, QString());
        // A held text ends before OK is judged anew.
        heldValues->watch(textField);
        connect(textField, &QLineEdit::textChanged, this, &EditActions::updateOkButton);
    }
    setSeparators(DefaultFieldSeparator, DefaultActionSeparator);
    // The callback is stopped in the destructor before ui is deleted.
    numberbox::guardAll(this, [this] { updateOkButton(); });
    for (HexDigitsEdit* idField : canIdFields())
        connect(idField, &QLineEdit::textChanged, this, &EditActions::updateOkButton);

    // With no data the list stays empty: nothing to complete and no name tolerated.
    if (data)
        actionIdList = data->getActionIdList();
    // A completion puts in a whole name that exists.
    nameValidator->tolerate(actionIdList);
    fillTimerNames();

    // The completer works on the same list the name validator tolerates, matched without regard to
    // case.
    auto* completer = new QCompleter(actionIdList, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    ui->actionName->setCompleter(completer);

    // Only name changes drive the Fill in button and OK here; the other fields reach OK through
    // updateOkButton.
    connect(ui->actionName, &QLineEdit::textChanged, this, &EditActions::controlButtons);
    connect(ui->autoFillButton, &QPushButton::clicked, this, &EditActions::loadData);

    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

EditActions::~EditActions()
{
    // Stops the number boxes' callback before deleting ui, so that no report reaches
    // updateOkButton on widgets already gone.
    numberbox::stopReporting(this);
    delete ui;
}

void EditActions::boundNumberBoxes()
{
    const struct
    {
        QSpinBox* box;
        const fieldrange::NumberField& field;
    } boxes[] = {
        {ui->setTextX, fieldrange::DisplayX},
        {ui->setTextY, fieldrange::DisplayY},
        {ui->showValueX, fieldrange::DisplayX},
        {ui->showValueY, fieldrange::DisplayY},
        {ui->showValueOffset, fieldrange::ShowValueOffset},
        {ui->showValueScale, fieldrange::ShowValueScale},
        {ui->showValueLength, fieldrange::ShowValueLength},
        {ui->setCANDlc, fieldrange::Dlc},
        {ui->modifyCANDlc, fieldrange::Dlc},
        {ui->modifyCANStart, fieldrange::ModifyStartBit},
        {ui->modifyCANLength, fieldrange::ModifyLength},
        {ui->copyCANSigDlc, fieldrange::Dlc},
        {ui->copyCANSigStart, fieldrange::CopyStartBit},
        {ui->copyCANSigLength, fieldrange::CopyLength},
        {ui->setTimerValue, fieldrange::TimerValue},
    };
    // QSpinBox takes int bounds, so each field's low and high are cast to int.
    for (const auto& bounded : boxes)
        bounded.box->setRange(int(bounded.field.low), int(bounded.field.high));
}

void EditActions::setSeparators(QChar fieldSeparator, QChar actionSeparator)
{
    // The name refuses both separators, the free texts only the field separator; updateOkButton
    // then judges text already in the fields against the new characters.
    nameValidator->setRefused(QString(fieldSeparator) + actionSeparator);
    for (QLineEdit* textField : freeTextFields())
        FreeTextValidator::of(textField)->setRefused(QString(fieldSeparator));
    updateOkButton();
}

QList<QLineEdit*> EditActions::freeTextFields() const
{
    return {ui->setTextText, ui->showValueVarName, ui->copyCANSigVariable};
}

QList<HexDigitsEdit*> EditActions::canIdFields() const
{
    return {ui->setCANId, ui->modifyCANId, ui->copyCANSigId, ui->sendCANId};
}

bool EditActions::numbersShown() const
{
    // The CAN ID of the page the user edits: the others are hidden or disabled.
    const QList<HexDigitsEdit*> idFields = canIdFields();
    // isVisibleTo(this) rather than isVisible, so the check holds before the dialog is shown; a
    // disabled or hidden ID never blocks OK.
    const auto emptiedId = [this](const HexDigitsEdit* field) {
        return field->isEnabled() && field->isVisibleTo(this) && field->digits().isEmpty();
    };
    return numberbox::allShowNumbers(this) && std::none_of(idFields.begin(), idFields.end(), emptiedId);
}

void EditActions::enableOk(bool filledIn)
{
    // OK needs filledIn and numbersShown; the four refusals feed the tool tip and keep OK off
    // while any field holds a refused character.
    formfields::enableConfirm(
        ui->buttonBox->button(QDialogButtonBox::Ok), filledIn && numbersShown(),
        {nameValidator->refusal(tr("The action name"), getActionName()),
         FreeTextValidator::of(ui->setTextText)->refusal(tr("The text"), getSetTextText()),
         FreeTextValidator::of(ui->showValueVarName)->refusal(tr("The variable name"), getShowValueVarName()),
         FreeTextValidator::of(ui->copyCANSigVariable)->refusal(tr("The variable name"), getCopyCANSigVariable())});
}

void EditActions::updateOkButton()
{
    enableOk(!getActionName().isEmpty());
}

void EditActions::fillTimerNames()
{
    // Clearing first keeps a second fill from doubling the names; index -1 leaves no timer chosen
    // until one is loaded or picked.
    ui->setTimerName->clear();
    if (data)
        ui->setTimerName->addItems(data->getTimerMap().keys());
    ui->setTimerName->setCurrentIndex(-1);
}

int EditActions::actionTabFor(int actionType)
{
    // The first page of the type wins; a type without a page gives -1.
    for (const Page& page : Pages) {
        if (page.type == actionType)
            return page.code;
    }
    return -1;
}

void EditActions::setActionTab(int code)
{
    // Kept for the case of an unknown code, where no page becomes current by choice.
    const int current = ui->tabWidget->currentIndex();
    int match = -1;
    // Pages are only disabled here, never re-enabled; code 5, for example, matches index 3 and
    // every other tab is disabled.
    for (int i = 0; i < PageCount; ++i) {
        if (Pages[i].code == code)
            match = i;
        else
            ui->tabWidget->setTabEnabled(i, false);
    }
    // Disabling the current page moves the tab widget elsewhere: put it where it belongs.
    ui->tabWidget->setCurrentIndex(match >= 0 ? match : current);
    if (match < 0)
        return;
    // Without a focus of its own the dialog would open with it on the first button that takes
    // it, Cancel (OK is disabled while the name is empty): what the user types first goes into
    // the page instead.
    if (QWidget* field = firstFieldOf(ui->tabWidget->widget(match)))
        field->setFocus();
}

void EditActions::focusActionName()
{
    ui->actionName->setFocus();
}

QWidget* EditActions::firstFieldOf(const QWidget* page) const
{
    // Walks the dialog's focus chain from the widget after the dialog until it comes back round to
    // the dialog.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        // isVisibleTo(page) rather than isVisible, since the page may not be shown yet.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page))
            return w;
    }
    return nullptr;
}

QString EditActions::getActionName() const
{
    return ui->actionName->text();
}

void EditActions::setActionName(const QString& name)
{
    // expect comes before setText, so the validator already knows the loaded name when the
    // textChanged that setText triggers runs.
    nameValidator->expect(name);
    ui->actionName->setText(name);
}

void EditActions::controlButtons()
{
    const int page = ui->tabWidget->currentIndex();
    // With no current tab (index -1) the previous actionType stays.
    if (page >= 0 && page < PageCount)
        actionType = Pages[page].type;

    const QString name = ui->actionName->text();
    // Only a name in the configuration's list is looked up; without data nothing is.
    const Action* stored = data && actionIdList.contains(name) ? data->getAction(name) : nullptr;
    // Fill in is offered only when the stored action is of the current page's kind.
    ui->autoFillButton->setEnabled(stored && stored->getType() == actionType);
    updateOkButton();
}

void EditActions::loadData()
{
    const Action* stored = data ? data->getAction(ui->actionName->text()) : nullptr;
    // Nothing changes when the name has no stored action or its kind has no page.
    if (!stored || !loadAny(*stored))
        return;
    if (stored->getType() == Action::SET_TIMER)
        enableOk(ui->setTimerName->count() > 0 && !ui->setTimerName->currentText().isEmpty());
}

bool EditActions::loadAny(const Action& action)
{
    // The type picks the class to cast to; an object whose class does not match its type falls
    // through to false without loading anything.
    switch (action.getType()) {
    case Action::SET_TEXT:
        if (const auto* a = dynamic_cast<const ActionDisplayText*>(&action)) {
            loadDisplayText(a);
            return true;
        }
        break;
    case Action::SHOW_VALUE:
        if (const auto* a = dynamic_cast<const ActionShowValue*>(&action)) {
            loadShowValue(a);
            return true;
        }
        break;
    case Action::SET_TIMER:
        if (const auto* a = dynamic_cast<const ActionTimer*>(&action)) {
            loadTimer(a);
            return true;
        }
        break;
    case Action::SEND_CAN:
        if (const auto* a = dynamic_cast<const ActionSendCANMessage*>(&action)) {
            loadSendCANMessage(a);
            return true;
        }
        break;
    case Action::MODIFY_CAN_SIG:
        if (const auto* a = dynamic_cast<const ActionModifyCANSignal*>(&action)) {
            loadModifyCANSignal(a);
            return true;
        }
        break;
    case Action::COPY_CAN_SIGNAL:
        if (const auto* a = dynamic_cast<const ActionCopyCANSignal*>(&action)) {
            loadCopyCANSignal(a);
            return true;
        }
        break;
    case Action::SET_CAN:
        if (const auto* a = dynamic_cast<const ActionSetCANMessage*>(&action)) {
            loadSetCANMessage(a);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

bool EditActions::presetFrom(const Action& action)
{
    // The loader goes first: it refuses an action it has no page for before anything is set.
    if (!loadAny(action))
        return false;
    // Name before page, so that setActionTab places the focus once the fields are set.
    setActionName(action.getId());
    setActionTab(actionTabFor(action.getType()));
    return true;
}

bool EditActions::writesSameLine(const Action& a, const Action& b)
{
    // A separator no field of a configuration file holds in practice.
    const QChar sep(0x1F);
    // Types are compared first; two lines are equal only under the same separator.
    return a.getType() == b.getType() && a.getCSVLine(sep) == b.getCSVLine(sep);
}

// --- field access shared by the pages

void EditActions::showNumber(QSpinBox* box, qint64 value)
{
    heldValues->showNumber(box, value);
}

qint64 EditActions::numberOf(const QSpinBox* box) const
{
    // The held value while the field is unchanged, else the box's own value.
    return heldValues->number(box).value_or(box->value());
}

qint64 EditActions::shownNumberOf(const QSpinBox* box, bool isSigned) const
{
    // A held value stands in for the displayed text.
    if (const std::optional<qint64> held = heldValues->number(box))
        return *held;
    // The box's locale may group the digits (it does so for the smallest int even when told
    // not to) and mark the sign: read them with it, and plainly as well.
    const QString shown = numberbox::readableNumber(box->cleanText());
    // Read with the box's locale first, then plainly; 0 when neither reading succeeds.
    bool ok = false;
    const qint64 number = isSigned ? qint64(box->locale().toInt(shown, &ok)) : qint64(box->locale().toUInt(shown, &ok));
    if (ok)
        return number;
    const qint64 plain = isSigned ? qint64(shown.toInt(&ok)) : qint64(shown.toUInt(&ok));
    return ok ? plain : 0;
}

namespace {
// The reader HeldFieldValues uses to compare a free text with what was shown: the field's text as
// it stands.
QString plainText(const QLineEdit* edit)
{
    return edit->text();
}
} // namespace

void EditActions::showText(QLineEdit* edit, const QString& text)
{
    // A loaded text is the field's own: only what the user adds to it is judged.
    if (FreeTextValidator* validator = FreeTextValidator::of(edit))
        validator->expect(text);
    // For a free text the held value and the shown text are the same string.
    heldValues->showText(edit, text, text, plainText);
    // The field judged OK when its text changed, before the part it cannot show was held.
    updateOkButton();
}

void EditActions::keepUnshownOperation(QComboBox* combo, int code)
{
    // The label is the text shown for the held operation.
    heldValues->holdUnshownChoice(combo, code, tr("an operation this dialog does not know"));
}

QString EditActions::textOf(const QLineEdit* edit) const
{
    // The held text while unchanged, else what the field shows.
    return heldValues->text(edit).value_or(edit->text());
}

void EditActions::showBytes(QLineEdit* edit, const QString& bytes)
{
    // Shown through canbytestext::shownText and read back through canbytestext::fieldText, the
    // same reader bytesOf falls back on.
    heldValues->showText(edit, bytes, canbytestext::shownText(bytes), canbytestext::fieldText);
}

QString EditActions::bytesOf(const QLineEdit* edit) const
{
    return heldValues->text(edit).value_or(canbytestext::fieldText(edit));
}
