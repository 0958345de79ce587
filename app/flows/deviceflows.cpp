// The flows that end at the device: transfer the compiled configuration, the firmware update,
// and the start of a download.
#include "app/window/trelonclient.h"

#include "app/flows/failuretext.h"
#include "app/flows/statustime.h"
#include "app/flows/transferfiles.h"
#include "app/flows/untitledfolder.h"
#include "app/model/trelonclientmodel.h"
#include "common/resultcodes.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "device/firmwareflasher.h"
#include "device/serialconnection.h"

#include "ui_trelonclient.h"

#include <QDir>
#include <QFileInfo>

namespace {

enum PrepareAnswer { PrepareProceed, PrepareAbort };

} // namespace

void TrelonClient::transferCSV()
{
    if (downloadRunning) {
        userdialogs::information(this, tr("Download running"), QString::fromLatin1(errorCodeText(result::DownloadRunning)));
        return;
    }
    setEnabled(false);
    // A configuration without a file of its own (untitled, or after a reset) compiles into a
    // folder private to this process, never to names others can foresee or plant.
    const bool unnamed = currentFileName.isEmpty() || currentFileName == QLatin1String("Untitled");
    const transferfiles::CompiledFiles files =
        transferfiles::forConfiguration(currentFileName, unnamed ? untitledfolder::path() : QString());
    if (files.image.isEmpty()) {
        ui->statusBar->showMessage(tr("Compiler failed"), StatusMs);
        userdialogs::critical(nullptr, tr("Error"), tr("No private folder can be made for the compiled files."));
        setEnabled(true);
        return;
    }
    trace::line(QStringLiteral("transferCSV: writing files to ") + QFileInfo(files.image).absolutePath());

    const int result = compile(files.blocks, files.image);
    trace::line(QStringLiteral("transferCSV: Compiler is %1").arg(result));
    if (result < 0) {
        ui->statusBar->showMessage(tr("Compiler failed"), StatusMs);
        userdialogs::critical(nullptr, tr("Error"), compileMessage(result));
    } else {
        uploadCSVFile(files.image);
    }
    setEnabled(true);
}

int TrelonClient::uploadCSVFile(const QString& hexFile)
{
    if (!askToPrepareDevice())
        return 0;
    ui->statusBar->showMessage(tr("Uploading hex file to Trelon"));
    QString refusal;
    const int result = loadHexFile(QFileInfo(hexFile).canonicalFilePath(), &refusal);
    if (result < 0) {
        ui->statusBar->showMessage(tr("Error loading hex file"));
        userdialogs::critical(nullptr, tr("Error"), failuretext::withReason(tr("Error loading HEX file"), refusal));
        setEnabled(true);
        return result;
    }
    return startDownload();
}

void TrelonClient::on_flash_clicked()
{
    if (!askToPrepareDevice())
        return;
    startDownload();
}

bool TrelonClient::askToPrepareDevice()
{
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::Warning;
    box.title = tr("Prepare Trelon");
    box.text = tr("Please switch on the Trelon, connect the device to your computer and press 'S' and right "
                  "'DOWN' buttons.");
    box.buttons = QStringList{tr("Proceed"), QStringLiteral("Abort")};
    box.roles = {userdialogs::ButtonRole::Accept};
    box.defaultButton = PrepareProceed;
    box.escapeButton = PrepareAbort;
    box.parent = this;
    if (userdialogs::ask(box) == PrepareProceed)
        return true;
    ui->statusBar->showMessage(tr("Aborted transfer to Trelon"));
    return false;
}

int TrelonClient::startDownload()
{
    SerialConnection* connection = model->getSerialConnection();
    FirmwareFlasher* flasher = model->getFlasher();

    // From here until its result the port belongs to the download: no second transfer, no
    // other configuration loaded, and the window stays open. The download checks the device
    // on its own thread first, so the window answers all along; the status line says what
    // runs until the result.
    setDownloadRunning(true);
    ui->loadCSV->setEnabled(false);
    ui->progressBar->setRange(0, 0);
    ui->progressBar->setEnabled(true);
    connection->setResult(0);
    if (flasher)
        flasher->setError(FLASHER_OK);
    // The box shows the port's name; the download opens its system location, unchanged.
    showDownloadStatus(tr("Flashing on ") + ui->port->currentText());

    const int result = model->uploadHexFile(portLocation(), ui->progressBar);
    if (result == 0)
        return 0;

    endDownload();
    QString message;
    const int cause = connection->getResult();
    if (cause == result::DeviceNotTurnedOn || cause == result::CannotOpenComPort || cause == result::DownloadRunning)
        message = QString::fromLatin1(errorCodeText(cause));
    else
        message = QString::fromLatin1(errorCodeText(result::TransmissionFailed));
    resetProgressBar();
    ui->statusBar->showMessage(message, StatusMs);
    userdialogs::critical(this, tr("Error"), message);
    return result;
}

void TrelonClient::transferHex()
{
    if (downloadRunning) {
        userdialogs::information(this, tr("Download running"), QString::fromLatin1(errorCodeText(result::DownloadRunning)));
        return;
    }
    model->getSerialConnection()->setResult(0);
    setEnabled(false);
    if (loadFirmwareFile() == 0)
        on_flash_clicked();
    setEnabled(true);
}

int TrelonClient::loadFirmwareFile()
{
    const QString file = userdialogs::openFileName(this, tr("Load hex file"), firmwareDirectory, tr("Hex file(*.hex)"));
    if (file.isEmpty())
        return -1;
    ui->progressBar->setRange(0, 0);
    ui->progressBar->setEnabled(true);
    firmwareDirectory = QFileInfo(file).absolutePath();

    QString refusal;
    if (loadHexFile(file, &refusal) == 0) {
        ui->statusBar->showMessage(tr("Firmware loaded."));
        if (model->getFlasher() && model->getFlasher()->getError() == FLASHER_OK)
            firmwareLoaded = true;
        return 0;
    }
    // Nothing has been sent: the file is refused before the device is prepared for it.
    const QString message = tr("Error loading hex file!");
    userdialogs::critical(nullptr, tr("Error"), failuretext::withReason(message, refusal));
    ui->statusBar->showMessage(message, StatusMs);
    resetProgressBar();
    return -2;
}

int TrelonClient::loadHexFile(const QString& file, QString* refusal)
{
    ui->progressBar->setRange(0, 0);
    ui->progressBar->setEnabled(true);
    int result = -1;
    if (!file.isEmpty()) {
        ui->statusBar->showMessage(tr("Read data from ") + file);
        result = model->load(file, ui->port->currentText(), refusal);
    }
    resetProgressBar();
    return result;
}
