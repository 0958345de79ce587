// checkGui: which controls are enabled, the counters, the port box and the title.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

#include <QEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>

bool TrelonClient::configurationHoldsData() const
{
    const TrelonData* data = model->getData();
    return data
        && (!data->getActionMap().isEmpty() || !data->getKeyMap().isEmpty() || !data->getTimerMap().isEmpty()
            || !data->getInitEvent().getActionList().isEmpty());
}

void TrelonClient::checkGui()
{
    updateControls();
    setEnabled(true);
}

void TrelonClient::updateControls()
{
    ui->statusBar->showMessage(QString());

    const bool holdsData = configurationHoldsData();
    ui->checkConfig->setEnabled(holdsData);
    ui->saveCSV->setEnabled(holdsData);
    ui->transferCSV->setEnabled(holdsData && !isDownloadRunning());
    ui->compileCSV->setEnabled(holdsData);
    ui->reset->setEnabled(holdsData);
    ui->uploadHex->setEnabled(!isDownloadRunning());

    updateEventControls();
    updatePortBox(PortScan::WhenDue);
    setTitle(currentFileName);
    updateCounters();
}

void TrelonClient::updateEventControls()
{
    int references = 0;
    bool eventSelected = false;
    bool referenceSelected = false;
    bool editableEvent = false;
    // A current item the user deselected (Ctrl+click) is no operation's target.
    const QTreeWidgetItem* current = eventBox->currentItem();
    if (current && current->isSelected()) {
        if (!current->parent()) {
            references = current->childCount();
            eventSelected = true;
            const EventKind kind = eventKindOf(current);
            editableEvent = kind == EventKind::Key || kind == EventKind::Timer;
        } else {
            references = current->parent()->childCount();
            referenceSelected = true;
        }
    }
    ui->editEvent->setEnabled(editableEvent);

    // Asked of the selection model: the list of selected items costs a look at each of them.
    const bool actionsSelected = actionBox->count() > 0 && actionBox->selectionModel()->hasSelection();
    ui->deleteEvent->setEnabled(eventSelected);
    ui->deleteActionFromEvent->setEnabled(referenceSelected);
    ui->addActionToEvent->setEnabled(actionsSelected && (eventSelected || referenceSelected));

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

// The box shows each port's name and keeps its system location as the item's data. It is
// refilled only when the list of ports changed; a port that stays keeps its selection, and a
// vanished selected port gives way to the first entry.
void TrelonClient::updatePortBox(PortScan scan)
{
    const QList<PortList::Port> ports =
        scan == PortScan::Now ? model->rescanSerialPorts() : model->getSerialPorts();
    QList<PortList::Port> shown;
    shown.reserve(ui->port->count());
    for (int index = 0; index < ui->port->count(); ++index)
        shown.append({ui->port->itemText(index), ui->port->itemData(index).toString()});
    if (shown == ports)
        return;
    const PortList::Port remembered{ui->port->currentText(), ui->port->currentData().toString()};
    ui->port->clear();
    for (const PortList::Port& port : ports)
        ui->port->addItem(port.name, port.location);
    const int index = int(ports.indexOf(remembered));
    if (index >= 0)
        ui->port->setCurrentIndex(index);
}

// The system location of the chosen port; a text that is no port's (the entry for no port)
// as it stands.
QString TrelonClient::portLocation() const
{
    const QString location = ui->port->currentData().toString();
    return location.isEmpty() ? ui->port->currentText() : location;
}

// A press on the port box may open it: the ports are scanned at once, so that a port just
// plugged in is there to choose.
bool TrelonClient::eventFilter(QObject* watched, QEvent* event)
{
    if (ui && watched == ui->port && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
        updatePortBox(PortScan::Now);
    return QMainWindow::eventFilter(watched, event);
}

void TrelonClient::updateCounters()
{
    const TrelonData* data = model->getData();
    const int actionCount = int(data->getActionMap().size());
    int eventCount = int(data->getKeyMap().size() + data->getTimerMap().size());
    if (eventBox->topLevelItemCount() > 0 && eventKindOf(eventBox->topLevelItem(0)) == EventKind::Init)
        ++eventCount;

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
