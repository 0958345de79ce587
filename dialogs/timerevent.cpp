/*
 * Sets up the timer name dialog. The name field gets a NameValidator and a case-insensitive
 * completer over the existing names. controlButtons re-evaluates OK after every text change and
 * after the separator changes.
 */
#include "dialogs/timerevent.h"

#include "dialogs/formfields.h"
#include "dialogs/namevalidator.h"

#include "ui_timerevent.h"

#include <QCompleter>
#include <QPushButton>

TimerEvent::TimerEvent(const QStringList& names, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui_TimerEvent>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    formfields::enterConfirms(this, ui->buttonBox->button(QDialogButtonBox::Ok));

    // The validator starts with no refused characters; setFieldSeparator supplies the separator
    // later.
    nameValidator = new NameValidator(ui->timerNameEdit, QString());
    // A completion puts in a whole name that exists.
    nameValidator->tolerate(names);

    auto* completer = new QCompleter(names, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    ui->timerNameEdit->setCompleter(completer);

    connect(ui->timerNameEdit, &QLineEdit::textChanged, this, &TimerEvent::controlButtons);
    ui->timerNameEdit->setFocus();
}

TimerEvent::~TimerEvent() = default;

QString TimerEvent::getTimerName() const
{
    return ui->timerNameEdit->text();
}

void TimerEvent::setTimerName(const QString& name)
{
    nameValidator->expect(name);
    ui->timerNameEdit->setText(name);
}

void TimerEvent::setFieldSeparator(QChar fieldSeparator)
{
    nameValidator->setRefused(QString(fieldSeparator));
    // The current name may already hold the new separator, so OK is judged again at once.
    controlButtons();
}

void TimerEvent::controlButtons()
{
    const QString name = ui->timerNameEdit->text();
    // OK needs a non-empty name. The validator's refusal of the name, worded with "The timer
    // name", is passed to enableConfirm alongside that condition.
    formfields::enableConfirm(ui->buttonBox->button(QDialogButtonBox::Ok), !name.isEmpty(),
                              {nameValidator->refusal(tr("The timer name"), name)});
}
