/*
 * Tests how the main window tints items in its event tree and action list. Each test selects
 * actions or tree items, calls one of the window's highlight methods, and then reads back the
 * tinted items. The tintedTree and tintedList helpers return these as labels, which the test
 * compares with the expected lists. The tests also check the remove-highlight actions: both are
 * enabled after a highlight and both are disabled after unhighlight.
 */
#include "common/trace.h"
#include "support/scripteddialogs.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

const QString F1 = QStringLiteral("Key 'F1' pressed");
const QString T1 = QStringLiteral("Timer 't1'");
const QString Init = QStringLiteral("Initial event");

// An item counts as tinted only by the alpha of its background. Any colour with alpha 25 matches,
// including the grey the test sets by hand, while the cleared background QColor(0, 0, 0, 0) does
// not match.
bool tinted(const QTreeWidgetItem* item)
{
    return item->background(0).color().alpha() == 25;
}
bool tinted(const QListWidgetItem* item)
{
    return item->background().color().alpha() == 25;
}

// Labels of the tinted events, and "event/action" for each tinted reference.
QStringList tintedTree(const EventBox* tree)
{
    QStringList found;
    // Walks only two levels, top-level events and their direct children (the references), in tree
    // order, so a caller that compares sets must sort.
    for (int index = 0; index < tree->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* event = tree->topLevelItem(index);
        if (tinted(event))
            found << event->text(0);
        for (int child = 0; child < event->childCount(); ++child) {
            if (tinted(event->child(child)))
                found << event->text(0) + "/" + event->child(child)->text(0);
        }
    }
    return found;
}

QStringList tintedList(const ActionBox* list)
{
    QStringList found;
    for (int row = 0; row < list->count(); ++row) {
        if (tinted(list->item(row)))
            found << list->item(row)->text();
    }
    return found;
}

bool removeEntriesEnabled(const TestWindow& window)
{
    return window.tree()->getRemoveHighlightAction()->isEnabled() && window.list()->getRemoveHighlightAction()->isEnabled();
}

} // namespace

class TestHighlighting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void attachedEvents_data();
    void attachedEvents();
    void eventsOfAReference();
    void referenceToAnUnknownAction();
    void unhighlight();
};

void TestHighlighting::initTestCase()
{
    trace::setEnabled(false);
}

void TestHighlighting::attachedEvents_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing selected") << QStringList() << QStringList();
    QTest::newRow("used nowhere") << QStringList{"z"} << QStringList();
    // "KEY_PRESSED;F1;a:x:a" refers to a twice, so both F1 references to a are tinted and F1/a is
    // expected twice, beside the events F1 and T1 themselves.
    QTest::newRow("used twice in one event")
        << QStringList{"a"} << QStringList{F1, F1 + "/a", F1 + "/a", T1, T1 + "/a"};
    // A is a distinct defined action that no event uses, so nothing is tinted.
    QTest::newRow("case matters") << QStringList{"A"} << QStringList();
}

void TestHighlighting::attachedEvents()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, expected);
    TestWindow window(QStringList{displayTextLine("a"), displayTextLine("A"), displayTextLine("z"),
                                  "KEY_PRESSED;F1;a:x:a", "TIMER;t1;a;;1"});
    window->unhighlight();
    // This row-0 tint must be gone after highLightEventActions, because the list is expected to be
    // untinted.
    window.list()->item(0)->setBackground(QColor(100, 100, 100, 25)); // an earlier tint goes
    window.selectActions(selected);
    window->highLightEventActions();
    // Both lists are sorted, so only the tinted set and its duplicates are compared, not tree
    // order.
    std::sort(expected.begin(), expected.end());
    QStringList found = tintedTree(window.tree());
    std::sort(found.begin(), found.end());
    QCOMPARE(found, expected);
    QCOMPARE(tintedList(window.list()), QStringList());
    QVERIFY(removeEntriesEnabled(window));
    QVERIFY_TREE_MATCHES(window);
}

void TestHighlighting::eventsOfAReference()
{
    TestWindow window;
    ScriptedDialogs dialogs;
    window.selectInTree({window.reference(F1, 0)});
    window->highLightEvents();
    QCOMPARE(tintedTree(window.tree()), (QStringList{F1, T1}));
    QCOMPARE(tintedList(window.list()), QStringList{"a"});
    // The referenced action is defined, so no message box is expected.
    QVERIFY(dialogs.boxes.isEmpty());
    // The actions of a selected event, in the action list.
    window.selectInTree({window.event(F1)});
    window->highLightActions();
    QCOMPARE(tintedList(window.list()), (QStringList{"a", "b", "c"}));
    // Highlighting actions leaves no earlier event tint in the tree.
    QCOMPARE(tintedTree(window.tree()), QStringList());
}

void TestHighlighting::referenceToAnUnknownAction()
{
    // F1's first reference names the undefined action gone, which T1 also uses; T2 uses only a and
    // must stay untinted.
    TestWindow window(QStringList{displayTextLine("a"), "KEY_PRESSED;F1;gone:a", "TIMER;t1;gone;;1", "TIMER;t2;a;;2"});
    ScriptedDialogs dialogs;
    window.selectInTree({window.reference(F1, 0)});
    window->highLightEvents();
    QCOMPARE(dialogs.boxTexts(), QStringList{"This action seems not to be defined in the actionlist!"});
    QCOMPARE(tintedTree(window.tree()), (QStringList{F1, T1}));
    QCOMPARE(tintedList(window.list()), QStringList());
}

void TestHighlighting::unhighlight()
{
    TestWindow window;
    window.selectActions({"a"});
    window->highLightEventActions();
    window->unhighlight();
    QCOMPARE(tintedTree(window.tree()), QStringList());
    // Unhighlighting resets the background to fully transparent, not merely to another alpha.
    QCOMPARE(window.tree()->topLevelItem(0)->background(0).color(), QColor(0, 0, 0, 0));
    QVERIFY(!window.tree()->getRemoveHighlightAction()->isEnabled());
    QVERIFY(!window.list()->getRemoveHighlightAction()->isEnabled());
    // Building the list's context menu enables its remove-highlight action even with nothing
    // tinted; the menu is deleted at once.
    std::unique_ptr<QMenu>(window.list()->buildContextMenu()).reset();
    QVERIFY(window.list()->getRemoveHighlightAction()->isEnabled());

    // The merge's marking adds to what is tinted.
    window->highlightActionReferences({window.list()->findActionItem("x")});
    // The second call keeps the tints of the first, so Init/x and F1/c are both expected.
    window->highlightActionReferences({window.list()->findActionItem("c")});
    QCOMPARE(tintedTree(window.tree()), (QStringList{Init, Init + "/x", F1, F1 + "/c"}));
}

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
