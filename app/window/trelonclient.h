#pragma once

#include "device/flashererrorcodes.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Action;
class ActionBox;
struct MergedEventStarts;
class Event;
class EventBox;
class QCloseEvent;
class QDialog;
class QListWidgetItem;
class QTreeWidgetItem;
class TrelonClientModel;
class TrelonData;
class Ui_TrelonClient;
class configGUIparser;

// The main window: the action list and the event tree of the current configuration, and the
// buttons of every flow. The window owns its form, both list widgets, the model and the parser.
//
// The members are spread over one source file per job, in a folder of app/ per kind of job:
//   window/   the window and its state
//     trelonclient.cpp        construction, destruction, title, small accessors
//     windowstate.cpp         checkGui: enabled controls, counters, port box
//     windowclose.cpp         close and exit
//     configurationreset.cpp  reset and clearConfiguration
//     channelsettings.cpp     the CAN channel settings dialog
//     separatorwarnings.cpp   the warnings when a CSV separator is edited
//   flows/    the file and device flows
//     fileflows.cpp           load, save and check of CSV files; listrefill.cpp the lists after a load
//     unsavedchanges.cpp      the question to save changes before they would be dropped
//     compileflow.cpp         compiling, for a transfer or into a chosen HEX file
//     deviceflows.cpp         transfer and firmware update; downloadresult.cpp their end
//   lists/    the action list and the event tree
//     actionlist.cpp          adding actions; actioncreate.cpp the editor run,
//                             actionedit.cpp editing and renaming, actiondelete.cpp deleting
//     evententries.cpp        adding, editing and deleting events; eventtreetexts.cpp their labels
//     eventactions.cpp        assigning actions to events, clearing an event; eventfilters.cpp
//     actionreferences.cpp    moving and removing action references in events
//     highlighting.cpp        highlighting of actions and events
//   model/    the application model (trelonclientmodel.h) and the merge (configurationmerge.cpp)
class TrelonClient : public QMainWindow
{
    Q_OBJECT

public:
    explicit TrelonClient(QWidget* parent = nullptr);
    ~TrelonClient() override;

    // Where the program shows the window at its start: the window's top-left corner at (100, 100),
    // with the window manager's frame (the title bar) around it, or up and left of it as far as
    // the free area of a small screen needs.
    void moveToStartPosition();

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
    // that the serial connection reports as active counts as well. It updates the controls
    // but leaves the window disabled or enabled as it is.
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

    // Every reference whose user-role text is id (exact), events top to bottom. An operation on
    // many actions gathers their references at once (EventBox::referencesById).
    QList<QTreeWidgetItem*> findActionReferences(const QString& id) const;
    // Tints the references of the actions of these list items, and their events.
    void highlightActionReferences(const QList<QListWidgetItem*>& list);
    void clearActionHighlight();
    void clearEventHighlight();

private:
    // The kind of an event item, told by the item's type, never by its texts (Other for an
    // action reference or no item).
    enum class EventKind { Key, Timer, Init, Other };
    static EventKind eventKindOf(const QTreeWidgetItem* eventItem);
    // A new event item for an event object: its label, its event key and its kind.
    static QTreeWidgetItem* newEventItem(Event* event);
    // The top-level event item of this kind whose event key is key, or null.
    QTreeWidgetItem* findEventItem(EventKind kind, const QString& key) const;
    void appendSelectedActions(const QList<QTreeWidgetItem*>& events, EventKind kind);
    void insertSelectedActions(EventKind kind);
    void cleanEvents(const QList<QTreeWidgetItem*>& events, EventKind kind);
    void editKeyEvent(QTreeWidgetItem* item);
    void editTimerEvent(QTreeWidgetItem* item);
    bool deleteEventItem(QTreeWidgetItem* item, EventKind kind);
    // Removes the reference at position from the event, in the container and then the tree;
    // false, and the reference stays, when the container kept its entry.
    bool removeReferenceAt(QTreeWidgetItem* eventItem, int position);
    void setRemoveHighlightEnabled(bool enabled);
    // --- end of the event tree's members

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- the action list: adding, editing and deleting actions (actionlist.cpp,
    // actioncreate.cpp, actionedit.cpp, actiondelete.cpp)
public:
    // Where the editor's keyboard focus starts: in the first field of the action's page, or in
    // the name field when the editor opens again because the name was taken.
    enum class EditorFocus { Page, Name };
    // Runs the action editor on a copy of the action. The edited copy, the caller's, or null
    // when the dialog was cancelled, confirmed without a change, or the action's kind has no
    // page. The action given is never changed.
    std::unique_ptr<Action> createAction(const Action& action, EditorFocus focus = EditorFocus::Page);
    // Asks what to do with a new action whose identifier is taken: true for "Change name",
    // false for "Abort".
    bool askChangeActionName(const QString& id);

private:
    enum class OverwriteAnswer { Yes, No, Abort };
    // The editor preset from preset: the confirmed copy when it differs from original, else
    // null (cancelled, unchanged, or a kind without a page).
    // *confirmed (when given) tells whether the user pressed OK, also when nothing changed.
    std::unique_ptr<Action> changedCopy(const Action& preset, const Action& original,
                                        EditorFocus focus = EditorFocus::Page, bool* confirmed = nullptr);
    // The add flow of every action kind, from its template.
    void addNewAction(std::unique_ptr<Action> templateAction, bool clearsStatusBar);
    // Stores a new action under its identifier, which is free, and appends its list item.
    void insertNewAction(std::unique_ptr<Action> action);
    // Whether the edited action overwrites the one stored under its new identifier.
    OverwriteAnswer askOverwriteAction(const QString& id);
    // The edited action takes the place of the one under oldId; its list item and references
    // follow when the identifier changed. An action displaced under its new identifier goes,
    // with its list item, and its references stand for the edited action afterwards.
    void storeEditedAction(QListWidgetItem* item, const QString& oldId, std::unique_ptr<Action> edited);
    // Removes every reference of these actions from the events, in the container and the tree.
    void removeAllActionReferences(const QSet<QString>& ids);

private:
    // trelonclient.cpp
    void keepFocusAfterListOperations();
    // windowstate.cpp
    bool configurationHoldsData() const;
    // checkGui without enabling the window: the controls, the port box, the title and the
    // counters, and the status line cleared.
    void updateControls();
    // The controls of the event group as the tree's current item and the action list's
    // selection allow. The one place they are set: checkGui runs it, and so does every change
    // of the tree's current item, selection or items.
    void updateEventControls();
    // The port list as the model has it (WhenDue), or scanned now for a box about to open.
    enum class PortScan { WhenDue, Now };
    void updatePortBox(PortScan scan);
    // The system location of the port chosen in the port box, which a download opens.
    QString portLocation() const;
    void updateCounters();
    // windowclose.cpp: true when the window may go: no download runs, and the changed
    // configuration was saved or is not to be saved. False when it stays open.
    bool mayClose(const char* caller);
    // unsavedchanges.cpp (with the file flows): whether the configuration holds changes not
    // yet saved.
    bool hasUnsavedChanges() const;
    // Asks the question (Yes, No, Abort) when there are unsaved changes: Yes saves through the
    // save flow, and savedFile, when given, receives the file written (else it is emptied).
    // True when the step may go on (nothing unsaved, saved, or No); false on Abort, Escape or a
    // save that was cancelled or failed.
    bool mayDropUnsavedChanges(const QString& question, QString* savedFile = nullptr);
    // fileflows.cpp: the save-file dialog, then the save; the file written, or empty when
    // nothing was.
    QString saveToChosenFile();
    // fileflows.cpp
    void applySeparators();
    // The configuration the file holds, read with the separators of the two line edits; null,
    // after a box that says why, when it cannot be read (or is too large to be a
    // configuration), or after the findings window, when it is not a configuration file.
    std::unique_ptr<TrelonData> readConfigurationFile(const QString& file);
    void rememberFileName(const QString& path);

    // --- File and device flows (fileflows.cpp, listrefill.cpp, deviceflows.cpp,
    // compileflow.cpp, downloadresult.cpp)
public:
    // Reads the file and replaces or merges the configuration; false when nothing was taken over.
    bool readCSV(const QString& file);
    // The compile with its status texts: 0, or the negative result code.
    int compile(const QString& datFile, const QString& hexFile);
    int compileTo(const QString& hexFile);
    int uploadCSVFile(const QString& hexFile);
    bool askToPrepareDevice();
    // Makes the model's flasher for the file: 0, or negative with the reader's reason in refusal.
    int loadHexFile(const QString& file, QString* refusal = nullptr);
    int loadFirmwareFile();
    void resetProgressBar();
    void notifyReadyForNewFile();
public slots:
    void checkFlashingResult(FlasherErrorCodes error);
private:
    // The preparation question, then the download of the HEX file already loaded.
    void on_flash_clicked();
    // The download of the loaded HEX file; 0 when it started, else the model's result.
    int startDownload();
    // Ends the download's state and closes the boxes that wait for it.
    void endDownload();
    // What the running download does, for the status line until its result: whatever empties
    // the line meanwhile (a message that times out, checkGui), it says this again.
    void showDownloadStatus(const QString& text);
    void restoreDownloadStatus(const QString& message);
    // The dismissKey of the boxes that say a download is still running: they close when it ends.
    static QString downloadWaitKey();
    QString compileMessage(int result) const;
    // Fills the action list and the event tree from the model's configuration; the events of
    // eventStarts get their references from that position on highlighted, the actions of
    // newActionNames are highlighted together with their references.
    void refillLists(const MergedEventStarts& eventStarts, const QStringList& newActionNames);
    bool mayReplaceWithoutAsking() const;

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
    QString downloadStatus;
    QColor actionHighlightColor;
    QColor eventHighlightColor;
    int lastEventCount = -1;
    int lastActionCount = -1;
};
