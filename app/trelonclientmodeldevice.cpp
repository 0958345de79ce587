// The application model's part of a download: the HEX file's flasher and its start on the port.
#include "app/trelonclientmodel.h"

#include "common/trace.h"
#include "device/firmwareflasher.h"
#include "device/portsettings.h"
#include "device/progresstarget.h"
#include "device/serialconnection.h"

#include <QFileInfo>
#include <QWidget>

int TrelonClientModel::load(const QString& hexFile, const QString& port)
{
    trace::line(QStringLiteral("load: file: ") + hexFile + QStringLiteral(" on ") + port);
    const QFileInfo info(hexFile);
    // A file that cannot be read returns before the flasher is touched, so the previous flasher
    // stays current.
    if (hexFile.isEmpty() || !info.isFile() || !info.isReadable()) {
        trace::line(QStringLiteral("load: cannot read ") + hexFile);
        return -1;
    }
    if (flasher && flasher->isFlashing()) {
        // Its download runs on; the flasher goes once the download has ended.
        FirmwareFlasher* running = flasher.release();
        // deleteLater rather than delete, since the flasher emits the signal itself; with running
        // as context the connection ends with it.
        QObject::connect(running, &FirmwareFlasher::finishedFlashing, running, &QObject::deleteLater);
    }
    // A flasher that is not downloading is destroyed here by the unique_ptr assignment.
    flasher = std::make_unique<FirmwareFlasher>(hexFile);
    return 0;
}

int TrelonClientModel::uploadHexFile(const QString& portDevice, QObject* progressBar)
{
    // The connection gets the current flasher, which may be null, by pointer; the model keeps
    // owning it.
    serialConnection->setFirmwareFlasher(flasher.get());
    const PortSettings settings{19200, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop,
                                QSerialPort::NoFlowControl, 10};
    const int result = serialConnection->transferFirmwareData(portDevice, settings, progressBar);
    if (result < 0) {
        // qobject_cast lets a target that is not a widget get only the range reset.
        if (auto* widget = qobject_cast<QWidget*>(progressBar))
            widget->setEnabled(false);
        progresstarget::setRange(progressBar, 0, 0);
    }
    return result;
}
