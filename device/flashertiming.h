#pragma once

// Pauses and time-outs of the boot-loader client, in milliseconds at their default length.
// One process-wide scale shortens (or lengthens) all of them at once: tests of failure cases
// set it below 1 so that a silent or slow device is given up in seconds. The scale is read
// at every wait; set it before a download starts.
namespace flashertiming {

// Pauses between sending a command frame and waiting for its answer.
constexpr int UpdateModePause = 20;
constexpr int SetMarkPause = 300;
constexpr int ErasePause = 300;
constexpr int WaitForDevicePause = 10;
constexpr int ChecksumPause = 200;
constexpr int ResetPause = 100;
constexpr int VersionPause = 200;       // read memory, version
constexpr int SerialNumberPause = 100;
constexpr int RecordPauseMicroseconds = 10;

// Acknowledge time-outs.
constexpr int UpdateModeTimeout = 25000;
constexpr int SetMarkTimeout = 14000;
constexpr int EraseTimeout = 15000;
constexpr int WaitForDeviceTimeout = 15000;
constexpr int RecordTimeout = 10000;
constexpr int ChecksumTimeout = 35000;
constexpr int ResetTimeout = 15000;

// Waiting for the device after erasing and after the data.
constexpr int DeviceReadyLimit = 10000;
constexpr int AfterEraseSleep = 500;
constexpr int AfterEraseRetrySleep = 200;
constexpr int AfterDataRetrySleep = 100;

// Replies: the first byte of a reply, each further byte, the quiet time that tells a reply
// has ended (CHIP-ID's two forms and draining late bytes) and a frame write.
constexpr int ReplyFirstByteTimeout = 1000;
constexpr int ReplyByteTimeout = 1000;
constexpr int ChipIdTimeout = 2000;
constexpr int ReplyQuietTime = 100;
constexpr int WriteTimeout = 5000;

// After a stop: how long the acknowledgement of the frame that left last may still be waited for.
constexpr int StopGrace = 500;

void setScale(double factor);
double scale();

// A default length in milliseconds under the current scale; never below 1 for a non-zero length.
int ms(int defaultMilliseconds);
// The same for a length in microseconds.
unsigned long us(int defaultMicroseconds);

} // namespace flashertiming
