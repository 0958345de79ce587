#include "app/lists/wholetexts.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace {

// How long the tree stays unmoved before the rows then in view are measured again: a drag of
// the scroll bar is not slowed by a measure at every step.
constexpr int ScrollSettleMs = 100;

// A child of the tree; watches its viewport's size.
class ColumnFit : public QObject
{
public:
    explicit ColumnFit(QTreeView* tree)
        : QObject(tree), tree(tree)
    {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tree->viewport()->installEventFilter(this);

        measureAgain.setSingleShot(true);
        measureAgain.setInterval(ScrollSettleMs);
        connect(&measureAgain, &QTimer::timeout, this, &ColumnFit::fit);
        connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, &measureAgain,
                qOverload<>(&QTimer::start));
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit()
    {
        QHeaderView* header = tree->header();
        // A narrower minimum alone would leave the column as wide as it was.
        header->setMinimumSectionSize(tree->viewport()->width());
        header->resizeSections(QHeaderView::ResizeToContents);
    }

    QTreeView* tree;
    QTimer measureAgain;
};

} // namespace

void keepTextsWhole(QTreeView* tree)
{
    new ColumnFit(tree);
}
