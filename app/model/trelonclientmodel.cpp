/*
 * Holds the current configuration and the objects that act on it, each kept until it is replaced.
 * compile() builds a Compiler that transferConfiguration() later sends; load() checks a HEX file
 * and makes the FirmwareFlasher that uploadHexFile() hands to the serial connection; the port box
 * reads ports through the cached PortList. Call load() before uploadHexFile() and compile() before
 * transferConfiguration(). A flasher replaced mid-download stays alive in retiredFlashers until a
 * later load() finds it idle.
 */
#include "app/model/trelonclientmodel.h"

#include "common/trace.h"
#include "compiler/compiler.h"
#include "device/firmwareflasher.h"
#include "device/hexloader.h"
#include "device/portsettings.h"
#include "device/serialconnection.h"
#include "model/trelondata.h"

#include <QProgressBar>

#include <algorithm>

namespace {

// Eight data bits, no parity, one stop bit and no flow control at the given rate: 19200 for a
// firmware download, 115200 for configuration data.
PortSettings settingsAt(qint32 baudRate)
{
    PortSettings settings;
    settings.baudRate = baudRate;
    settings.dataBits = QSerialPort::Data8;
    settings.parity = QSerialPort::NoParity;
    settings.stopBits = QSerialPort::OneStop;
    settings.flowControl = QSerialPort::NoFlowControl;
    settings.timeoutMs = 10;
    return settings;
}

void tracePorts(const QList<PortList::Port>& ports)
{
    QStringList names;
    // A port's location is listed when it has one, else its name.
    for (const PortList::Port& port : ports)
        names.append(port.location.isEmpty() ? port.name : port.location);
    trace::line(QStringLiteral("TrelonClientModel::getSerialPorts(): ") + names.join(QLatin1Char(' ')));
}

} // namespace

TrelonClientModel::TrelonClientModel(TrelonClient* /*parent*/)
    : data(std::make_unique<TrelonData>()),
      actionSeparator(QLatin1Char(':')),
      fieldSeparator(QLatin1Char(';'))
{
    trace::line(QStringLiteral("TrelonClientModel: Konstruktor: ") + trace::address(this));
    serialConnection = std::make_unique<SerialConnection>();
}

TrelonClientModel::~TrelonClientModel()
{
    trace::line(QStringLiteral("TrelonClientModel: Destruktor: ") + trace::address(this));
    // The connection lets a running download end before its port goes.
    serialConnection.reset();
    // These go only after the connection, which was handed a raw pointer to the flasher in
    // uploadHexFile(), so that it never outlives what it points to.
    flasher.reset();
    retiredFlashers.clear();
    compiler.reset();
    data.reset();
}

void TrelonClientModel::setData(std::unique_ptr<TrelonData> newData)
{
    data = newData ? std::move(newData) : std::make_unique<TrelonData>();
    // The merge results name items of the configuration just replaced, so they are cleared with
    // it.
    newActionNames.clear();
    mergedEventStarts = {};
}

bool TrelonClientModel::clear()
{
    return data->clear();
}

int TrelonClientModel::compile(TrelonData& configuration, const QString& datPath, const QString& hexPath)
{
    // Resetting first deletes the previous compiler before the new one is built, so two never
    // exist at once.
    compiler.reset();
    compiler = std::make_unique<Compiler>(configuration, datPath, hexPath);
    return compiler->getResult();
}

int TrelonClientModel::compile(TrelonData& configuration, const QString& datPath)
{
    return compile(configuration, datPath, QString());
}

QList<PortList::Port> TrelonClientModel::getSerialPorts()
{
    // Comparing the scan count before and after shows whether ports() really scanned; the trace is
    // written only then, not for every cached answer.
    const int scansBefore = ports.scanCount();
    const QList<PortList::Port> found = ports.ports();
    if (ports.scanCount() != scansBefore)
        tracePorts(found);
    return found;
}

QList<PortList::Port> TrelonClientModel::rescanSerialPorts()
{
    const QList<PortList::Port> found = ports.rescan();
    tracePorts(found);
    return found;
}

int TrelonClientModel::load(const QString& hexFile, const QString& port, QString* refusal)
{
    // No flasher for a file that a download would refuse on any chip: the user learns why now,
    // before preparing the device for it.
    HexLoader reader;
    if (!reader.readFile(hexFile)) {
        trace::line(QStringLiteral("TrelonClientModel::load: ") + reader.errorText());
        if (refusal)
            *refusal = reader.errorText();
        return -1;
    }
    // Retired flashers whose download has ended are deleted now; those still flashing stay.
    retiredFlashers.erase(std::remove_if(retiredFlashers.begin(), retiredFlashers.end(),
                                         [](const std::unique_ptr<FirmwareFlasher>& old) { return !old->isFlashing(); }),
                          retiredFlashers.end());
    // The flasher being replaced is kept rather than deleted while its download still runs.
    if (flasher && flasher->isFlashing())
        retiredFlashers.push_back(std::move(flasher));
    flasher = std::make_unique<FirmwareFlasher>(hexFile);
    trace::line(QStringLiteral("statusBar()TrelonClientModel::load file: ") + hexFile + QStringLiteral(" on ") + port);
    return 0;
}

int TrelonClientModel::uploadHexFile(const QString& portDevice, QProgressBar* progressBar)
{
    // The connection is given the current flasher each time, so a load() between two uploads takes
    // effect on the next one.
    serialConnection->setFirmwareFlasher(flasher.get());
    const int result = serialConnection->transferFirmwareData(portDevice, settingsAt(19200), progressBar);
    if (result < 0 && progressBar) {
        progressBar->setEnabled(false);
        progressBar->setRange(0, 0);
    }
    return result;
}

int TrelonClientModel::transferConfiguration(const QString& port, QProgressBar* progressBar)
{
    if (!compiler) {
        trace::line("transferConfiguration: compiler not set");
        return 0;
    }
    return serialConnection->transferConfigData(port, settingsAt(115200), compiler.get(), progressBar);
}

void TrelonClientModel::checkFlashingResult(FlasherErrorCodes error)
{
    trace::line(QStringLiteral("checkFlashingResult: error=%1").arg(int(error)));
}

bool TrelonClientModel::isDownloadActive() const
{
    return serialConnection && serialConnection->isDownloadActive();
}
