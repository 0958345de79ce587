#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QMenu;
class QWidget;

// Undo and redo for a line edit over the texts it has shown, one step a change: typed, pasted,
// deleted, stepped by a spin box, tidied by a validator or set by the dialog while the user
// watches. It takes over Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y and the Undo and Redo entries of the
// field's context menu, so that nothing of the line edit's own history (which a validator's
// rewrite, a spin box's step or Return forgets, and whose steps may pass through texts that no
// validator judged) can put a text in the field that it never showed.
//
// The history starts anew whenever the field is shown: undo walks back to what the field showed
// when the user first saw it, not to what the dialog set before. A spin box sets its editor's
// text without a signal (a step, or its number shown again when it is left): such a text is
// taken into the history before the user's next key, click, wheel turn, drop or menu, and before
// an undo or redo.
class ShownTextHistory : public QObject
{
    Q_OBJECT

public:
    // The history of the edit, made on first use; a child of the edit.
    static ShownTextHistory* of(QLineEdit* edit);
    // Takes the undo and redo keys that reach the widget as well: the spin box that the edit
    // belongs to, which gets the keys and hands them to the edit past its event filters.
    void takeKeysOf(QWidget* widget);

    bool canUndo() const { return current > 0; }
    bool canRedo() const { return current + 1 < texts.size(); }
    void undo();
    void redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ShownTextHistory(QLineEdit* edit);

    void record(const QString& text);
    // Starts the history at the text shown now.
    void restart();
    // Takes a text the field shows without having signalled it.
    void catchUp();
    void show(int index);
    // Makes the menu's Undo and Redo walk this history.
    void takeOverMenu(QMenu* menu);

    QLineEdit* edit;
    QList<QWidget*> keyTargets;
    QStringList texts;
    int current = 0;
    bool showing = false;
};
