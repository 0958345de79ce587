#include "dialogs/formfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace formfields {

void selectIndex(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int channelOf(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index == 0 || index == 1 ? index : 0;
}

void selectChannel(QComboBox* combo, int channel)
{
    selectIndex(combo, channel == 0 || channel == 1 ? channel : -1);
}

void setChecked(QCheckBox* box, bool checked)
{
    box->setTristate(false);
    box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString canIdText(uint32_t id)
{
    return QString::number(id, 16).toUpper();
}

void enableConfirm(QPushButton* ok, bool complete, const QStringList& refusals)
{
    QStringList reasons = refusals;
    reasons.removeAll(QString());
    ok->setEnabled(complete && reasons.isEmpty());
    ok->setToolTip(reasons.join(QLatin1Char('\n')));
}

void enterConfirms(QDialog* dialog, QPushButton* ok)
{
    // A dialog's push buttons are auto-default: the one with the focus would become the
    // default button, so that Enter on a focused Cancel would throw the input away.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        button->setAutoDefault(button == ok);
    ok->setDefault(true);
}

} // namespace formfields
