#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QTreeWidgetItem;
class Ui_Interface;

// The key event dialog: a picture of the device's front panel with a transparent hot spot over
// each of its 24 keys, the chosen key's name in large letters and three buttons for the key
// state. Run it with exec(); when it returns Accepted, read getKeyName(), getKeyState() and
// getKeyStateText(). OK is enabled only while both a key and a state are chosen; Enter clicks
// OK, also from a focused hot spot or Cancel (Space clicks the focused button).
class Interface : public QDialog
{
    Q_OBJECT

public:
    // Opens with nothing chosen (to add a key event).
    explicit Interface(QWidget* parent = nullptr);
    // Opens with the key and state of the event tree's line "Key '<name>' <state text>" (to
    // edit a key event). A text that is not of that form opens with nothing chosen.
    Interface(QTreeWidgetItem* item, QWidget* parent = nullptr);
    ~Interface() override;

    // The chosen key's name; empty when none was chosen.
    QString getKeyName() const;
    // The chosen Key::KeyState: 0 none, 1 pressed, 2 released, 3 auto repeat.
    int getKeyState() const { return keyState; }
    // "pressed", "released", "auto repeat", or empty for no state.
    QString getKeyStateText() const;

public slots:
    void setPressEvent();
    void setReleaseEvent();
    void setRepeatEvent();

private slots:
    void on_buttonF1_clicked();
    void on_buttonF2_clicked();
    void on_buttonf3_clicked();
    void on_buttonf4_clicked();
    void on_buttonf5_clicked();
    void on_buttonf6_clicked();
    void on_buttonf7_clicked();
    void on_buttonf8_clicked();
    void on_buttonf9_clicked();
    void on_buttonf10_clicked();
    void on_buttonA_clicked();
    void on_buttonB_clicked();
    void on_buttonC_clicked();
    void on_buttonD_clicked();
    void on_buttonE_clicked();
    void on_buttonF_clicked();
    void on_buttonLeftUp_clicked();
    void on_buttonLeftLeft_clicked();
    void on_buttonLeftRight_clicked();
    void on_buttonLeftDown_clicked();
    void on_buttonRightUp_clicked();
    void on_buttonRightLeft_clicked();
    void on_buttonRightRight_clicked();
    void on_buttonRightDown_clicked();
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    void init();
    void presetFrom(const QString& eventText);
    void setKey(const QString& name);
    void checkOkButton();

    std::unique_ptr<Ui_Interface> ui;
    int keyState = 0;
};
