// The flows that end at the device: compile and transfer the configuration, the firmware
// update, and the result of a download.
#include "app/trelonclient.h"

#include "common/trace.h"

void TrelonClient::transferCSV()
{
    trace::line("transferCSV: not available yet");
}

void TrelonClient::transferHex()
{
    trace::line("transferHex: not available yet");
}

void TrelonClient::compileCSV()
{
    trace::line("compileCSV: not available yet");
}

void TrelonClient::checkFlashingResult(FlasherErrorCodes error)
{
    trace::line(QStringLiteral("checkFlashingResult: error=%1").arg(int(error)));
    // The download has ended: transfers and closing are possible again.
    setDownloadRunning(false);
}
