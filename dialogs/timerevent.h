#pragma once

#include <QChar>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class NameValidator;
class Ui_TimerEvent;

// Names a timer event: letters, digits, '-' and '_', with case-insensitive completion over the
// existing timer names. Preset the current name with setTimerName when renaming, run exec()
// and, when it returns Accepted, read getTimerName(). OK is enabled while the name is not empty
// and holds no character the CSV file cannot hold in it (a name loaded from a file may hold
// other characters than those that can be typed; see dialogs/namevalidator.h). The name field
// has the keyboard focus; Enter clicks OK while it is enabled and never cancels.
class TimerEvent : public QDialog
{
    Q_OBJECT

public:
    // names: the existing timer names, offered for completion.
    explicit TimerEvent(const QStringList& names, QWidget* parent = nullptr);
    ~TimerEvent() override;

    QString getTimerName() const;
    void setTimerName(const QString& name);

    // Refuses also the window's current CSV field separator in the name, for a separator that
    // a name may otherwise hold (a letter, a digit, '-' or '_'): the file could not hold it.
    void setFieldSeparator(QChar fieldSeparator);

public slots:
    void controlButtons();

private:
    std::unique_ptr<Ui_TimerEvent> ui;
    NameValidator* nameValidator = nullptr;
};
