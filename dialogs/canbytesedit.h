#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

// A line edit for the data or mask bytes of a CAN message, behind the input mask
// "HH HH HH HH HH HH HH HH;_" that its form gives it. Typed digits fill it as the mask has them
// fill it. A text pasted on it (the paste keys, the context menu's Paste, the middle button's
// paste of the selection) or dropped on it goes in as the bytes it names
// (canbytestext::pastedPairs), as whole pairs from the pair where the cursor, the selection or
// the drop begins: "0x1122" at the second pair fills the second and the third. A selection is
// left unfilled where the bytes do not reach, as typing over it leaves it. The change is one
// edit, which undo takes back. A text that names no bytes, or more than fit from that pair on,
// is refused whole: the field keeps its text and signals inputRejected().
//
// (The mask alone lays a pasted text in as typed keys: it drops what is not a digit and moves on
// to the next pair at a blank, so that " 11 22" would leave the first pair unfilled and "0x11"
// would put the digits after the x one place early.)
class CanBytesEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CanBytesEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pasteFrom(QClipboard::Mode mode);
    // Puts the bytes that the text names in from the pair of position `at` on, with the
    // field's text up to `clearTo` left unfilled where they do not reach; false, with the field
    // unchanged, when it refuses the text.
    bool putBytes(const QString& text, int at, int clearTo);
};
