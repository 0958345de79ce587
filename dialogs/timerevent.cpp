#include "dialogs/timerevent.h"

#include "ui_timerevent.h"

#include <QCompleter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// One character of a timer name.
const QString NAME_CHARACTER = QStringLiteral("[A-Za-z0-9\\-_]");

} // namespace

TimerEvent::TimerEvent(const QStringList& names, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui_TimerEvent>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);

    nameValidator = new QRegularExpressionValidator(QRegularExpression(NAME_CHARACTER + QLatin1Char('*')), this);
    ui->timerNameEdit->setValidator(nameValidator);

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
    ui->timerNameEdit->setText(name);
}

void TimerEvent::setFieldSeparator(QChar fieldSeparator)
{
    const QString notSeparator = QLatin1String("(?!") + QRegularExpression::escape(QString(fieldSeparator))
        + QLatin1Char(')');
    nameValidator->setRegularExpression(
        QRegularExpression(QLatin1String("(?:") + notSeparator + NAME_CHARACTER + QLatin1String(")*")));
}

void TimerEvent::controlButtons()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!ui->timerNameEdit->text().isEmpty());
}
