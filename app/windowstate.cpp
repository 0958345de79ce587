// checkGui: which controls are enabled, the counters, the port box and the title.
#include "app/trelonclient.h"

#include "app/actionbox.h"
#include "app/eventbox.h"
#include "app/trelonclientmodel.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

// The initial event is told apart from key and timer events by this text in its first column, both
// when deciding whether an event may be edited and when counting events.
const QString InitialEventText = QStringLiteral("Initial event");

} // namespace

bool TrelonClient::configurationHoldsData() const
{
    const TrelonData* data = model->getData();
    // A missing data object counts as empty, and the initial event counts as data only once it
    // lists at least one action.
    return data
        && (!data->getActionMap().isEmpty() || !data->getKeyMap().isEmpty() || !data->getTimerMap().isEmpty()
            || !data->getInitEvent().getActionList().isEmpty());
}

void TrelonClient::checkGui()
{
    ui->statusBar->showMessage(QString());

    const bool holdsData = configurationHoldsData();
    ui->checkConfig->setEnabled(holdsData);
    ui->saveCSV->setEnabled(holdsData);
    // A transfer stays off while a download runs even when there is data to send; the hex upload
    // depends on the download alone.
    ui->transferCSV->setEnabled(holdsData && !isDownloadRunning());
    ui->compileCSV->setEnabled(holdsData);
    ui->reset->setEnabled(holdsData);
    ui->uploadHex->setEnabled(!isDownloadRunning());

    updateEventControls();
    updatePortBox();
    setTitle(currentFileName);
    setEnabled(true);
    updateCounters();
}

void TrelonClient::updateEventControls()
{
    int references = 0;
    bool eventSelected = false;
    bool referenceSelected = false;
    bool editableEvent = false;
    // Top-level items are events and their children are action references; references holds the
    // length of the list the selection belongs to, which is the event's own list for an event and
    // the parent's list for a reference.
    if (const QTreeWidgetItem* current = eventBox->currentItem()) {
        if (!current->parent()) {
            references = current->childCount();
            eventSelected = true;
            editableEvent = current->text(0) != InitialEventText;
        } else {
            references = current->parent()->childCount();
            referenceSelected = true;
        }
    }
    ui->editEvent->setEnabled(editableEvent);

    const bool actionsSelected = actionBox->count() > 0 && !actionBox->selectedItems().isEmpty();
    ui->deleteEvent->setEnabled(eventSelected);
    ui->deleteActionFromEvent->setEnabled(referenceSelected);
    ui->addActionToEvent->setEnabled(actionsSelected && (eventSelected || referenceSelected));

    // With nothing to move, the position box is pinned to 0..0; otherwise it restarts at 1 with
    // range 1..n, so a reference in an event with three references gives 1..3. The minimum is set
    // before the value so that 1 lies inside the range when it is set.
    if (references == 0) {
        ui->moveValue->setMinimum(0);
        ui->moveValue->setValue(0);
        ui->moveValue->setMaximum(0);
        ui->cleanEvent->setEnabled(false);
    } else {
        ui->moveValue->setMinimum(1);
        ui->moveValue->setValue(1);
        ui->cleanEvent->setEnabled(eventSelected);
        ui->moveValue->setMaximum(references);
    }
    // Moving needs a selected reference with at least one sibling; selecting the event itself only
    // enables cleaning it.
    const bool movable = referenceSelected && references >= 2;
    ui->moveDown->setEnabled(movable);
    ui->moveUp->setEnabled(movable);
    ui->move->setEnabled(movable);
    ui->moveValue->setEnabled(movable);
    ui->pos->setEnabled(movable);

    ui->addKeyEvent->setEnabled(actionsSelected);
    ui->addTimerEvent->setEnabled(actionsSelected);
    ui->addInitEvent->setEnabled(actionsSelected);
    ui->deleteAction->setEnabled(actionsSelected);
    ui->editAction->setEnabled(actionsSelected);
}

// The box is refilled only when the list of ports changed; a port that stays keeps its
// selection, and a vanished selected port gives way to the first entry.
void TrelonClient::updatePortBox()
{
    const QStringList names = model->getSerialPorts();
    QStringList shown;
    shown.reserve(ui->port->count());
    for (int index = 0; index < ui->port->count(); ++index)
        shown.append(ui->port->itemText(index));
    if (shown == names)
        return;
    // The current port is remembered by its text and found again by name in the new list: shown
    // COM1, COM3 with COM3 current, then the list COM3, COM4, selects index 0.
    const QString remembered = ui->port->currentText();
    ui->port->clear();
    ui->port->addItems(names);
    const int index = int(names.indexOf(remembered));
    if (index >= 0)
        ui->port->setCurrentIndex(index);
}

// The port box is brought up to date when the user is about to open it.
bool TrelonClient::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always handed on, so the press still opens the box, now with the fresh list.
    if (ui && watched == ui->port && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
        updatePortBox();
    return QMainWindow::eventFilter(watched, event);
}

void TrelonClient::updateCounters()
{
    const TrelonData* data = model->getData();
    const int actionCount = int(data->getActionMap().size());
    int eventCount = int(data->getKeyMap().size() + data->getTimerMap().size());
    // The initial event has no map of its own, so it adds one when it is the first top-level item
    // of the event box.
    if (eventBox->topLevelItemCount() > 0 && eventBox->topLevelItem(0)->text(0) == InitialEventText)
        ++eventCount;

    // Counts are cached so the labels change only when a count does; the event label is padded
    // with spaces and sized to its text, so three events give " Events (3) ".
    if (eventCount != lastEventCount) {
        QString text = QStringLiteral(" Events");
        if (eventCount > 0)
            text += QStringLiteral(" (%1)").arg(eventCount);
        text += QLatin1Char(' ');
        ui->EventCount->setText(text);
        ui->EventCount->setFixedWidth(ui->EventCount->fontMetrics().horizontalAdvance(text));
        lastEventCount = eventCount;
    }
    if (actionCount != lastActionCount) {
        QString title = QStringLiteral("Actions");
        if (actionCount > 0)
            title += QStringLiteral(" (%1)").arg(actionCount);
        ui->ActionCount->setTitle(title);
        lastActionCount = actionCount;
    }
}
