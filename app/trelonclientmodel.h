#pragma once

#include "app/portlist.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class Action;
class Compiler;
class FirmwareFlasher;
class QObject;
class SerialConnection;
class TrelonClient;
class TrelonData;

// The application model behind the main window: the current configuration and what reaches
// beyond it (the compiler of the last compile, the serial ports). The window creates one and
// owns it; everything runs on the GUI thread.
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

    // The names for the port box, sorted (see PortList: scanned at most once per refresh
    // interval); "no device found" alone when there is no port.
    QStringList getSerialPorts();
    PortList& serialPorts() { return ports; }

    // Merges a freshly read configuration into the current one (see configurationmerge.cpp).
    // The caller keeps `appended`: the actions, key events and timer events that the merge
    // takes over are moved out of it into the current configuration, and the actions it drops
    // (equal to one already held) are deleted. Returns true when an action identifier of the
    // appended configuration was already in use, when an event was added or its action list
    // extended, or when the key-event or timer-event counts of the two configurations differ
    // afterwards. The current configuration is marked modified whenever it changed.
    bool appendConfiguration(TrelonData* appended);
    // Identifiers of the actions that the last merge added, under their own or a new name.
    QStringList getNewActionNames() const { return newActionNames; }
    // For every event that the last merge added or extended, keyed by its event key
    // ("INITIALIZATION" for the initial event): the position of the first action identifier
    // that the merge brought in (0 for an added event).
    QHash<QString, int> getMergedEventStarts() const { return mergedEventStarts; }

    // Whether two actions are the same: identifier, type and the contents the kind compares.
    static bool actionsEqual(const Action* current, const Action* appended);

    // --- The device link (trelonclientmodeldevice.cpp)
    // The one connection to the serial port; its flashingResult ends every started download.
    SerialConnection* getSerialConnection() const { return serialConnection.get(); }
    // The flasher of the last load, or null.
    FirmwareFlasher* getFlasher() const { return flasher.get(); }
    // A new FirmwareFlasher for the HEX file becomes the current one; a flasher that is still
    // downloading is released once its download has ended. 0, or -1 when the file cannot be
    // read (no flasher is made then). The port only goes into the trace line.
    int load(const QString& hexFile, const QString& port);
    // Starts the download of the current flasher's file on the port (its system location,
    // passed on unchanged) at 19200 baud, 8N1: 0 when it started (one flashingResult follows),
    // negative when it did not (the connection's result and the flasher's error tell why; the
    // progress bar is then disabled with the range 0..0).
    int uploadHexFile(const QString& portDevice, QObject* progressBar);

private:
    std::unique_ptr<SerialConnection> serialConnection;
    std::unique_ptr<FirmwareFlasher> flasher;

private:
    std::unique_ptr<TrelonData> data;
    QChar actionSeparator;
    QChar fieldSeparator;
    QStringList newActionNames;
    QHash<QString, int> mergedEventStarts;
    std::unique_ptr<Compiler> compiler;
    PortList ports;
};
