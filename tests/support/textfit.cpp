/*
 * Walks every child widget of a form and collects one message per text the user cannot read whole.
 * cutTexts skips windows, widgets hidden from the form, widgets wholly under a later sibling and
 * the inner parts of spin boxes, combo boxes and tab bars. It hands each remaining widget, by
 * type, to a check that measures the text with the widget's own font metrics against the room the
 * style reports for it, then passes every widget to checkNeighbours for overlaps and overruns. All
 * checks append to one shared list; only checkSpinBox changes a widget, and it restores the value
 * with signals blocked.
 */
#include "support/textfit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int LineEditMargin = 2;
// The cursor behind the last character needs one more pixel, or the text scrolls.
constexpr int CursorWidth = 1;

QString nameOf(const QWidget* widget)
{
    // Falls back to the class name, so an unnamed widget still has a name in messages.
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString shown(QString text)
{
    // Every ampersand is removed, so "&Open" appears as "Open".
    return QLatin1Char('"') + text.remove(QLatin1Char('&')) + QLatin1Char('"');
}

QString tooNarrow(const QWidget* widget, const QString& text, int needed, int room)
{
    // Example: QLabel "Name": needs 52 px, has 40.
    return QStringLiteral("%1 %2: needs %3 px, has %4").arg(nameOf(widget), shown(text)).arg(needed).arg(room);
}

bool hasText(const QWidget* widget)
{
    // Only labels, abstract buttons and group boxes count as having text; every other widget gives
    // false, so checkNeighbours looks for text overlaps only among these.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return !box->title().isEmpty();
    return false;
}

// A child that lies wholly under a later (so higher) sibling is not seen at all.
bool isCovered(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    // A widget without a parent has no siblings to lie under.
    if (!parent)
        return false;
    const QObjectList& siblings = parent->children();
    // Only children after this one in the parent's list are checked, since later children paint on
    // top; a visible non-window sibling hides the widget only if its geometry contains the
    // widget's whole geometry, so partial overlap does not count.
    for (qsizetype index = siblings.indexOf(widget) + 1; index < siblings.size(); ++index) {
        const auto* above = qobject_cast<const QWidget*>(siblings.at(index));
        if (above && !above->isWindow() && !above->isHidden() && above->geometry().contains(widget->geometry()))
            return true;
    }
    return false;
}

// What a label adds around its text: frame, contents margins and margin.
QSize labelFrame(const QLabel* label)
{
    const QRect room = label->contentsRect();
    // contentsRect already excludes the frame and contents margins; the margin is added on both
    // sides. Example: a 100×30 label with a 96×26 contents rectangle and margin 2 gives 8×8.
    return {label->width() - room.width() + 2 * label->margin(), label->height() - room.height() + 2 * label->margin()};
}

bool isRichText(const QLabel* label)
{
    // Auto text counts as rich only when Qt::mightBeRichText finds likely markup in it.
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The size of a label's text as the label lays it out. Blanks at the end of a plain text show
// nothing and may be cut.
QSize labelTextSize(const QLabel* label)
{
    if (isRichText(label))
        return label->sizeHint() - labelFrame(label);
    QString text = label->text();
    // Example: "Name:  " is measured as "Name:".
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return label->fontMetrics().size(0, text);
}

QRect groupBoxTitle(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    // Builds the option the group box paints with, so the style returns the title rectangle where
    // it draws it, in the box's own coordinates.
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// The part of the parent that shows the widget's text (or the whole widget, if it has none).
QRect occupied(const QWidget* widget)
{
    const QRect geometry = widget->geometry();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // An empty label occupies nothing, so checkNeighbours skips it entirely.
        if (label->text().isEmpty())
            return {};
        const int margin = label->margin();
        // The room excludes the margin on every side; the text size is capped to that room, placed
        // by the label's alignment and layout direction, then moved into parent coordinates.
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QSize text = labelTextSize(label).boundedTo(room.size());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room)
            .translated(geometry.topLeft());
    }
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        QRect used = geometry;
        // Only the width of the size hint counts, so a check box stretched wider than its
        // indicator and text does not collide with a neighbour through its empty tail.
        used.setWidth(qMin(widget->sizeHint().width(), geometry.width()));
        return used;
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title().isEmpty() ? QRect() : groupBoxTitle(box).translated(geometry.topLeft());
    // Any other widget occupies its full geometry.
    return geometry;
}

// The width a line edit leaves for its text.
int lineEditRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    // Rebuilds the frame option QLineEdit paints with, so SE_LineEditContents gives its contents
    // rectangle.
    option.initFrom(edit);
    option.rect = edit->rect();
    // Without a frame the frame width is zero.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins text = edit->textMargins();
    // Example: contents 100 wide, text margins 3 and 3: room is 100 − 6 − 4 = 90.
    return contents.width() - text.left() - text.right() - 2 * LineEditMargin;
}

void checkFieldText(const QWidget* owner, const QLineEdit* edit, const QString& text, QStringList& cut)
{
    // The owner only names the message, so a spin box reports under its own name rather than its
    // inner edit's.
    const int needed = edit->fontMetrics().horizontalAdvance(text) + CursorWidth;
    const int room = lineEditRoom(edit);
    if (needed > room)
        cut << tooNarrow(owner, text, needed, room);
}

void checkLabel(const QLabel* label, QStringList& cut)
{
    // Labels showing a pixmap are skipped.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    if (label->wordWrap()) {
        // A word-wrapped label is checked only for height: heightForWidth at the current width
        // gives the height its wrapped lines need.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            cut << QStringLiteral("%1 %2: wraps to %3 px high, has %4")
                       .arg(nameOf(label), shown(label->text()))
                       .arg(needed)
                       .arg(label->height());
        return;
    }
    // Width and height are checked separately, so one label may give two messages.
    const QSize needed = labelTextSize(label) + labelFrame(label);
    if (needed.width() > label->width())
        cut << tooNarrow(label, label->text(), needed.width(), label->width());
    if (needed.height() > label->height())
        cut << QStringLiteral("%1 %2: needs %3 px high, has %4")
                   .arg(nameOf(label), shown(label->text()))
                   .arg(needed.height())
                   .arg(label->height());
}

// The style draws a button's text centred in the button's contents rectangle (the button less
// its frame). A text as wide as that rectangle touches the frame: it needs a clear pixel on
// either side.
constexpr int PushButtonTextClearance = 1;

void checkPushButton(const QPushButton* button, QStringList& cut)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    // The contents rectangle depends on the option passed, so the option carries the default,
    // auto-default and flat features the button is painted with.
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    // Mnemonic-aware measuring leaves out the ampersand. Example: a 60 px text needs 62; a 61 px
    // contents rectangle reports it.
    const int needed =
        button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 * PushButtonTextClearance;
    if (needed > room)
        cut << tooNarrow(button, button->text(), needed, room);
}

// Indicator, spacing and text, as the style sizes them.
void checkIndicatorButton(const QAbstractButton* button, QStringList& cut)
{
    // The size hint sums indicator, spacing and text width, so one comparison covers all three.
    const int needed = button->sizeHint().width();
    if (needed > button->width())
        cut << tooNarrow(button, button->text(), needed, button->width());
    // Height is checked against a single line of the font.
    const int textHeight = button->fontMetrics().height();
    if (textHeight > button->height())
        cut << QStringLiteral("%1 %2: needs %3 px high, has %4")
                   .arg(nameOf(button), shown(button->text()))
                   .arg(textHeight)
                   .arg(button->height());
}

void checkGroupBox(const QGroupBox* box, QStringList& cut)
{
    if (box->title().isEmpty())
        return;
    const QRect title = groupBoxTitle(box);
    const int text = box->fontMetrics().size(Qt::TextShowMnemonic, box->title()).width();
    // Reports when the title rectangle is narrower than the text or reaches the box's right edge.
    // Example: title at x 8 with text 120 wide reports 128 needed.
    if (title.width() < text || title.right() >= box->width())
        cut << tooNarrow(box, box->title(), title.x() + text, box->width());
}

void checkTabBar(const QTabBar* bar, QStringList& cut)
{
    QStringList titles;
    for (int index = 0; index < bar->count(); ++index)
        titles << bar->tabText(index);
    // The size hint is the width all tabs need without scroll buttons.
    const int needed = bar->sizeHint().width();
    if (needed > bar->width())
        cut << tooNarrow(bar, titles.join(QLatin1Char('|')), needed, bar->width());
    for (int index = 0; index < bar->count(); ++index) {
        if (!bar->rect().contains(bar->tabRect(index)))
            cut << QStringLiteral("%1 tab %2 lies outside the bar").arg(nameOf(bar), shown(bar->tabText(index)));
    }
    // The bar must also lie within its parent, the tab widget.
    if (const QWidget* owner = bar->parentWidget(); owner && !owner->rect().contains(bar->geometry()))
        cut << QStringLiteral("%1 runs out of %2").arg(nameOf(bar), nameOf(owner));
}

// The closed box shows an entry in its edit field, less a pixel on either side.
void checkComboBox(const QComboBox* combo, QStringList& cut)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const int room = field.width() - 2;
    // Every entry is measured, not only the current one, since any may be chosen.
    for (int index = 0; index < combo->count(); ++index) {
        const QString text = combo->itemText(index);
        const int needed = combo->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            cut << tooNarrow(combo, text, needed, room);
    }
}

// The lowest and the highest value, each as the box shows it, and the value it holds when the
// caller named it.
void checkSpinBox(QAbstractSpinBox* box, bool currentValue, QStringList& cut)
{
    auto* spin = qobject_cast<QSpinBox*>(box);
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    // Only QSpinBox is checked; other spin boxes, and any without an inner line edit, are skipped.
    if (!spin || !edit)
        return;
    // Signals are blocked so the temporary values reach nothing connected to the box; the kept
    // value is restored at the end.
    const QSignalBlocker quiet(spin);
    const int kept = spin->value();
    if (currentValue)
        checkFieldText(spin, edit, spin->text(), cut);
    // text() includes prefix and suffix. Example: range 0 to 1000 with suffix " ms" checks "0 ms"
    // and "1000 ms".
    for (int value : {spin->minimum(), spin->maximum()}) {
        spin->setValue(value);
        checkFieldText(spin, edit, spin->text(), cut);
    }
    spin->setValue(kept);
}

// A widget's own parts (a spin box's field, a tab widget's scroll buttons) are the widget's
// business, not the form's.
bool isPartOfAnother(const QWidget* widget)
{
    // Walks up to the nearest window; any spin box, combo box or tab bar on the way makes the
    // widget an inner part.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent)
            || qobject_cast<const QTabBar*>(parent))
            return true;
        if (parent->isWindow())
            return false;
    }
    return false;
}

// A group box frames the siblings that lie inside it: they are its contents, not its neighbours.
bool frames(const QWidget* widget, const QWidget* other)
{
    // Only containment counts; a widget merely overlapping a group box is still its neighbour.
    return qobject_cast<const QGroupBox*>(widget) && widget->geometry().contains(other->geometry());
}

void checkNeighbours(const QWidget* widget, QStringList& cut)
{
    const QWidget* parent = widget->parentWidget();
    // Windows and parentless widgets have no parent area to stay within.
    if (!parent || widget->isWindow())
        return;
    const QRect mine = occupied(widget);
    if (mine.isEmpty())
        return;
    // Any widget with an occupied area, text or not, is reported when that area leaves the
    // parent's rectangle.
    if (!parent->rect().contains(mine))
        cut << QStringLiteral("%1 runs out of %2").arg(nameOf(widget), nameOf(parent));
    if (!hasText(widget))
        return;
    // Group boxes expose their text as the title property, the other text widgets as text.
    const QString text = widget->property(qobject_cast<const QGroupBox*>(widget) ? "title" : "text").toString();
    for (const QObject* object : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        // Siblings the user cannot see are skipped.
        if (!sibling || sibling == widget || sibling->isWindow() || sibling->isHidden() || isCovered(sibling))
            continue;
        // Two texts that meet are reported once.
        if (hasText(sibling) && parent->children().indexOf(sibling) < parent->children().indexOf(widget))
            continue;
        if (frames(widget, sibling) || frames(sibling, widget))
            continue;
        // Occupied areas are compared, so a label's empty space beside its aligned text never
        // collides.
        if (mine.intersects(occupied(sibling)))
            cut << QStringLiteral("%1 %2 runs under %3").arg(nameOf(widget), shown(text), nameOf(sibling));
    }
}

} // namespace

QStringList cutTexts(QWidget* form, const QList<QWidget*>& valueFields)
{
    QStringList cut;
    // findChildren searches recursively, so widgets at every depth are visited, each checked
    // against its own direct parent.
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // isVisibleTo(form) excludes widgets hidden themselves or under a hidden ancestor, such as
        // a tab widget's other pages.
        if (widget->isWindow() || !widget->isVisibleTo(form) || isCovered(widget) || isPartOfAnother(widget))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(label, cut);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            checkPushButton(button, cut);
        else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
            checkIndicatorButton(static_cast<QAbstractButton*>(widget), cut);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            checkGroupBox(box, cut);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            checkComboBox(combo, cut);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            checkSpinBox(spin, valueFields.contains(spin), cut);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // A line edit without an input mask is checked only when the caller names it in
            // valueFields.
            if (!edit->inputMask().isEmpty() || valueFields.contains(edit))
                checkFieldText(edit, edit, edit->displayText(), cut);
        }
        // Not an else branch: a tab widget gets its bar checked as well.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            checkTabBar(tabs->tabBar(), cut);
        // Every widget that passed the filter goes through the neighbour check, whatever its type.
        checkNeighbours(widget, cut);
    }
    return cut;
}
