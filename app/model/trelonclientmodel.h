#pragma once

#include "app/window/portlist.h"
#include "device/flashererrorcodes.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Action;
class Compiler;
class FirmwareFlasher;
class QProgressBar;
class SerialConnection;
class TrelonClient;
class TrelonData;

// Where the references that a merge brought into each event begin: the position of the first
// appended action identifier (0 for an event the merge added). The initial event, key events
// and timer events are kept apart, since a timer's name may read like another event's key.
struct MergedEventStarts
{
    static constexpr int None = -1;
    int initial = None;
    QHash<QString, int> keys;    // by key event key, e.g. "F1:KEY_PRESSED"
    QHash<QString, int> timers;  // by timer name

    bool operator==(const MergedEventStarts& other) const
    {
        return initial == other.initial && keys == other.keys && timers == other.timers;
    }
};

// The application model behind the main window: the current configuration and what reaches
// beyond it (the compiler of the last compile, the firmware flasher of the last HEX load, the
// serial connection and the port list). The window creates one and owns it; everything runs
// on the GUI thread. A download runs on the device link's worker thread and reports its end
// through the connection's flashingResult.
class TrelonClientModel
{
public:
    explicit TrelonClientModel(TrelonClient* parent = nullptr);
    virtual ~TrelonClientModel();

    TrelonClientModel(const TrelonClientModel&) = delete;
    TrelonClientModel& operator=(const TrelonClientModel&) = delete;

    // The current configuration; never null. It stays owned by the model.
    TrelonData* getData() const { return data.get(); }
    // Replaces the current configuration (the old one and its items are deleted) and forgets
    // the names of the last merge. Null gives an empty configuration.
    void setData(std::unique_ptr<TrelonData> newData);
    // Empties the current configuration (its items are deleted); true when it is empty.
    bool clear();

    void setFieldSeparator(const QChar& separator) { fieldSeparator = separator; }
    QChar getFieldSeparator() const { return fieldSeparator; }
    void setActionSeparator(const QChar& separator) { actionSeparator = separator; }
    QChar getActionSeparator() const { return actionSeparator; }

    // Compiles data into the block file datPath and the HEX file hexPath (an empty hexPath: the
    // compiler's default name). The compiler of the previous compile is deleted. 0, or the
    // compiler's negative result code.
    int compile(TrelonData& data, const QString& datPath, const QString& hexPath);
    int compile(TrelonData& data, const QString& datPath);
    // The compiler of the last compile, or null.
    Compiler* getCompiler() const { return compiler.get(); }

    // Makes a firmware flasher for the HEX file the next download sends; it replaces the one of
    // the last load, which is deleted as soon as no download uses it any more. The file is read
    // first as a download reads it, for what holds whatever the chip (lines, checksums,
    // records). The port text serves the trace only. 0, or -1 (no flasher made) when the file
    // cannot be read or is refused; then refusal, when given, gets the reader's reason.
    int load(const QString& hexFile, const QString& port, QString* refusal = nullptr);
    // Starts the download of the loaded HEX file on the port (a device path): 0 when it runs
    // (its end arrives through the connection's flashingResult), else negative, and the
    // progress bar is left disabled with the range 0..0.
    int uploadHexFile(const QString& portDevice, QProgressBar* progressBar);
    // Sends the last compile's parts with the request protocol. No flow of the window uses
    // it. 0 without a compile or when every part was answered, else the failed request's code.
    int transferConfiguration(const QString& port, QProgressBar* progressBar);
    // Traces a download's result; the window's own slot of this name handles it.
    void checkFlashingResult(FlasherErrorCodes error);

    // The flasher of the last load, or null; the connection the window listens to.
    FirmwareFlasher* getFlasher() const { return flasher.get(); }
    SerialConnection* getSerialConnection() const { return serialConnection.get(); }
    // Between the start of a download and its flashingResult.
    bool isDownloadActive() const;

    // The ports for the port box, sorted by name (see PortList: scanned at most once per
    // refresh interval); "no device found" alone when there is no port.
    QList<PortList::Port> getSerialPorts();
    // The same, scanned now (the port box is about to open).
    QList<PortList::Port> rescanSerialPorts();
    PortList& serialPorts() { return ports; }

    // Merges a freshly read configuration into the current one (see configurationmerge.cpp).
    // The caller keeps `appended`: the actions, key events and timer events that the merge
    // takes over are moved out of it into the current configuration, and the actions it drops
    // (equal to one already held) are deleted. Returns true when an action identifier of the
    // appended configuration was already in use, when an event was added or its action list
    // extended, or when the key-event or timer-event counts of the two configurations differ
    // afterwards. The current configuration is marked modified whenever it changed.
    // Every finding of the appended file's lines stays: with the item that moves over, or,
    // where the merge takes no item of the line over, with the current configuration as a
    // finding of a line that made no item (TrelonData::getFindingsWithoutItem).
    bool appendConfiguration(TrelonData* appended);
    // Identifiers of the actions that the last merge added, under their own or a new name.
    QStringList getNewActionNames() const { return newActionNames; }
    // For every event that the last merge added or extended: the position of the first action
    // identifier that the merge brought in (0 for an added event).
    MergedEventStarts getMergedEventStarts() const { return mergedEventStarts; }

    // Whether two actions are the same: identifier, type and the contents the kind compares.
    static bool actionsEqual(const Action* current, const Action* appended);

private:
    std::unique_ptr<TrelonData> data;
    QChar actionSeparator;
    QChar fieldSeparator;
    QStringList newActionNames;
    MergedEventStarts mergedEventStarts;
    std::unique_ptr<Compiler> compiler;
    std::unique_ptr<FirmwareFlasher> flasher;
    // Flashers of earlier loads that were still downloading when they were replaced.
    std::vector<std::unique_ptr<FirmwareFlasher>> retiredFlashers;
    std::unique_ptr<SerialConnection> serialConnection;
    PortList ports;
};
