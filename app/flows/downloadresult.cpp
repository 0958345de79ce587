// The end of a download: its result for the user, the progress bar and the window's state.
#include "app/window/trelonclient.h"

#include "app/flows/failuretext.h"
#include "app/flows/statustime.h"
#include "app/model/trelonclientmodel.h"
#include "app/window/focuskeeping.h"
#include "common/resultcodes.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "device/firmwareflasher.h"
#include "device/serialconnection.h"

#include "ui_trelonclient.h"

#include <QApplication>

QString TrelonClient::downloadWaitKey()
{
    return QStringLiteral("download running");
}

void TrelonClient::showDownloadStatus(const QString& text)
{
    downloadStatus = text;
    ui->statusBar->showMessage(text);
}

void TrelonClient::restoreDownloadStatus(const QString& message)
{
    if (message.isEmpty() && !downloadStatus.isEmpty())
        ui->statusBar->showMessage(downloadStatus);
}

void TrelonClient::endDownload()
{
    downloadStatus.clear();
    ui->statusBar->clearMessage();
    ui->loadCSV->setEnabled(true);
    setDownloadRunning(false);
    // A box asked while the download ran would otherwise stay, stale, under its result.
    userdialogs::dismiss(downloadWaitKey());
}

void TrelonClient::checkFlashingResult(FlasherErrorCodes error)
{
    trace::line(QStringLiteral("checkFlashingResult: error=%1").arg(int(error)));
    const bool barShort = ui->progressBar->value() < ui->progressBar->maximum();
    endDownload();
    // The control that started the download is on again: the keyboard goes back to it.
    focuskeeping::giveBackAfterLongOperation(this);

    QString message;
    QString reason;
    switch (error) {
    case FLASHER_OK:
        break;
    case FLASHER_NOT_IN_UPDATE_MODE:
        message = QString::fromLatin1(errorCodeText(result::NotInUpdateMode));
        break;
    case FLASHER_DOWNLOAD_FAILED:
        message = QString::fromLatin1(errorCodeText(result::TransmissionFailed));
        // A file that only the device's chip refuses (an address outside its flash).
        if (const FirmwareFlasher* flasher = model->getFlasher())
            reason = flasher->getFileError();
        break;
    case FLASHER_TIMEOUT:
        message = QString::fromLatin1(errorCodeText(result::TransmissionTimeout));
        break;
    default:
        trace::line(QStringLiteral("checkFlashingResult: unknown error: %1").arg(int(error)));
        if (barShort)
            message = QString::fromLatin1(errorCodeText(result::TransmissionFailed));
        break;
    }
    // The boot loader cannot be reached while the device is off: the device check says so.
    if (error != FLASHER_OK && model->getSerialConnection()->getResult() == result::DeviceNotTurnedOn) {
        message = QString::fromLatin1(errorCodeText(result::DeviceNotTurnedOn));
        reason.clear();
    }

    // The bar has stopped and the status line says what ended while the box is read.
    resetProgressBar();
    // A dialog the user opened while the download ran stays above the window: the box goes
    // over that dialog.
    QWidget* openDialog = QApplication::activeModalWidget();
    if (error == FLASHER_OK) {
        const QString done = tr("Flashing Trelon was successful!");
        ui->statusBar->showMessage(done, StatusMs);
        userdialogs::information(openDialog ? openDialog : this, tr("Flashing!"), done);
    } else if (!message.isEmpty()) {
        ui->statusBar->showMessage(message, StatusMs);
        userdialogs::critical(openDialog, tr("Error"), failuretext::withReason(message, reason));
    } else if (barShort) {
        trace::line("checkFlashingResult: error string clear, progress bar suspicious");
    }
}

void TrelonClient::resetProgressBar()
{
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    ui->progressBar->reset();
    ui->progressBar->setEnabled(false);
}

void TrelonClient::notifyReadyForNewFile()
{
    if (!firmwareLoaded)
        return;
    ui->statusBar->showMessage(tr("Now you can load a new file."));
    firmwareLoaded = false;
}
