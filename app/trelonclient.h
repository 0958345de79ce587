#pragma once

#include "device/flashererrorcodes.h"

#include <QColor>
#include <QMainWindow>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ActionBox;
class Event;
class EventBox;
class QCloseEvent;
class QDialog;
class QListWidgetItem;
class QTreeWidgetItem;
class TrelonClientModel;
class Ui_TrelonClient;
class configGUIparser;

// The main window: the action list and the event tree of the current configuration, and the
// buttons of every flow. The window owns its form, both list widgets, the model and the parser.
//
// The members are spread over one source file per job:
//   trelonclient.cpp        construction, destruction, title, small accessors
//   windowstate.cpp         checkGui: enabled controls, counters, port box
//   windowclose.cpp         close and exit, saving first when asked to
//   configurationreset.cpp  reset and clearConfiguration
//   channelsettings.cpp     the CAN channel settings dialog
//   separatorwarnings.cpp   the warnings when a CSV separator is edited
//   fileflows.cpp           load, save and check of CSV files
//   deviceflows.cpp         compile, transfer and firmware update
//   actionlist.cpp          adding, editing and deleting actions
//   highlighting.cpp        highlighting of actions and events
//   actionreferences.cpp    moving and removing action references in events
//   evententries.cpp        adding, editing and deleting events
//   eventactions.cpp        assigning actions to events, clearing an event
class TrelonClient : public QMainWindow
{
    Q_OBJECT

public:
    explicit TrelonClient(QWidget* parent = nullptr);
    ~TrelonClient() override;

    // "Trelon Client 1.0.0", followed by " - " and the name unless the name is "Untitled".
    void setTitle(const QString& name);
    static QString titleFor(const QString& name);

    // Empties the configuration, the action list and the event tree, then checkGui().
    void clearConfiguration();

    QString getSavedFileName() const { return savedFileName; }
    void setSavedFileName(const QString& name) { savedFileName = name; }
    QString getCurrentFileName() const { return currentFileName; }
    // Sets the enabled state of the port box, the exit button, both group boxes and reset.
    void setControlsEnabled(bool enabled);

    // While a download runs on the worker thread the port belongs to it: the transfer and
    // firmware buttons stay disabled and the window does not close. The device flows set it
    // at the start of a download and clear it when its result has been handled; a download
    // that the serial connection reports as active counts as well.
    void setDownloadRunning(bool running);
    bool isDownloadRunning() const;

    TrelonClientModel* getModel() const { return model.get(); }
    configGUIparser* getParser() const { return parser.get(); }
    ActionBox* getActionBox() const { return actionBox; }
    EventBox* getEventBox() const { return eventBox; }

    // Writes the configuration as CSV to the file with the separators of the two line edits.
    // On success the configuration counts as saved and the file becomes the current file;
    // a failure is reported in a box. True when the file was written.
    bool writeConfiguration(const QString& fileName);

signals:
    void configFileNameChanged(QString loadedFileName);

public slots:
    void on_addActionSetCAN_clicked();
    void on_addActionModifyCAN_clicked();
    void on_addActionCopyCAN_clicked();
    void on_addActionSendCAN_clicked();
    void on_addActionSetDisplayText_clicked();
    void on_addActionShowValue_clicked();
    void on_addActionSetTimer_clicked();
    void on_channelConfiguration_clicked();
    void editActionDoubleClicked(QListWidgetItem* item);
    void editEvent();
    void editAction();
    void moveActionUp();
    void moveActionDown();
    void moveAction();
    void on_deleteAction_clicked();
    void on_addActionToEvent_clicked();
    void on_reset_clicked();
    void on_deleteEvent_clicked();
    void on_deleteActionFromEvent_clicked();
    void on_exitApp_clicked();
    void on_addKeyEvent_clicked();
    void on_addTimerEvent_clicked();
    void on_addInitEvent_clicked();
    void on_fieldSeparator_textChanged(QString text);
    void on_actionSeparator_textChanged(QString text);
    void closeWindow(QDialog* dialog);
    void checkFlashingResult(FlasherErrorCodes error);
    void cleanEvent();
    void checkGui();
    void checkConfig();
    void highLightEventActions();
    void highLightActions();
    void highLightEvents();
    void unhighlight();
    void saveCSV();
    void loadCSV();
    void transferCSV();
    void transferHex();
    void compileCSV();

    // --- The event tree: event entries, assigning actions, action references, highlighting
    // (evententries.cpp, eventtreetexts.cpp, eventactions.cpp, eventfilters.cpp,
    // actionreferences.cpp, highlighting.cpp). The container changes first; the tree follows
    // only what the container accepted, so that each event item's children are that event's
    // action list.
public:
    // The tree label and the event key of an event object (a key, a timer, the initial event).
    static QString getEventLabel(Event* event);
    static QString getEventId(Event* event);
    // Appends the item of an event of the container and its references; the references from
    // position highlightFrom on (none for -1 or beyond the list) and the event are highlighted.
    void addEventItem(Event* event, int highlightFrom);
    void addKeyEvent(const QString& keyName, const QString& stateText, int keyState);
    void addTimerEvent(const QString& timerName);
    // Makes actionIds, exactly as given, the action list of the event of eventItem, and marks
    // the configuration modified when that list changed.
    void setEventActions(QTreeWidgetItem* eventItem, const QStringList& actionIds);

    QList<QTreeWidgetItem*> filterKeyEventItems(const QList<QTreeWidgetItem*>& items) const;
    QList<QTreeWidgetItem*> filterTimerEventItems(const QList<QTreeWidgetItem*>& items) const;
    QList<QTreeWidgetItem*> filterInitEventItems(const QList<QTreeWidgetItem*>& items) const;
    QList<QTreeWidgetItem*> filterKeyActionItems(const QList<QTreeWidgetItem*>& items) const;
    QList<QTreeWidgetItem*> filterTimerActionItems(const QList<QTreeWidgetItem*>& items) const;
    QList<QTreeWidgetItem*> filterInitActionItems(const QList<QTreeWidgetItem*>& items) const;
    void appendActionsToKeyEvents(QList<QTreeWidgetItem*>& items);
    void appendActionsToTimerEvents(QList<QTreeWidgetItem*>& items);
    void appendActionsToInitEvent(QList<QTreeWidgetItem*>& items);
    void insertActionsIntoKeyEvent(QList<QTreeWidgetItem*>& items);
    void insertActionsIntoTimerEvent(QList<QTreeWidgetItem*>& items);
    void insertActionsIntoInitEvent(QList<QTreeWidgetItem*>& items);
    void appendActionsToSelectedEvents(QList<QTreeWidgetItem*> items);
    void insertActionsIntoSelectedEvents(QList<QTreeWidgetItem*> items);
    static QStringList getItemIds(const QList<QListWidgetItem*>& items);
    static void joinStrings(QString& text, const QStringList& parts);

    void moveActionReference(int row);
    void renameActionReferences(QList<QTreeWidgetItem*> refs, QListWidgetItem* actionItem, const QString& text,
                                const QString& id);
    void removeActionReferenceItems(QList<QTreeWidgetItem*> items);

    // Every reference whose user-role text is id (exact), events top to bottom.
    QList<QTreeWidgetItem*> findActionReferences(const QString& id) const;
    void highlightActionReferences(const QList<QListWidgetItem*>& list);
    void clearActionHighlight();
    void clearEventHighlight();

private:
    enum class EventKind { Key, Timer, Init, Other };
    static EventKind eventKindOf(const QTreeWidgetItem* eventItem);
    // The top-level item whose event key is key, or null.
    QTreeWidgetItem* findEventItem(const QString& key) const;
    void appendSelectedActions(const QList<QTreeWidgetItem*>& events, EventKind kind);
    void insertSelectedActions(EventKind kind);
    void cleanEvents(const QList<QTreeWidgetItem*>& events, EventKind kind);
    void editKeyEvent(QTreeWidgetItem* item);
    void editTimerEvent(QTreeWidgetItem* item);
    bool deleteEventItem(QTreeWidgetItem* item, EventKind kind);
    void setRemoveHighlightEnabled(bool enabled);
    // --- end of the event tree's members

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // windowstate.cpp
    bool configurationHoldsData() const;
    void updateEventControls();
    void updatePortBox();
    void updateCounters();
    // windowclose.cpp: asks whether to save the changed configuration. True when the window
    // may go (saved, or not to be saved), false when it stays open.
    bool mayClose(const char* caller);
    bool saveBeforeClose();
    // fileflows.cpp
    void applySeparators();
    void rememberFileName(const QString& path);

    std::unique_ptr<Ui_TrelonClient> ui;
    QString savedFileName;
    QString currentFileName;
    ActionBox* actionBox = nullptr;
    EventBox* eventBox = nullptr;
    QString csvDirectory;
    QString firmwareDirectory;
    std::unique_ptr<TrelonClientModel> model;
    std::unique_ptr<configGUIparser> parser;
    bool firmwareLoaded = false;
    bool downloadRunning = false;
    QColor actionHighlightColor;
    QColor eventHighlightColor;
    int lastEventCount = -1;
    int lastActionCount = -1;
};
