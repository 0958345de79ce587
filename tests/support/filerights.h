#pragma once

// Test helper: the rights an ordinary user has on files, for a test that needs a file it may
// not read or write. A file's mode bits (QFile::setPermissions) bind an ordinary user; root
// passes over them by two capabilities (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH). While an
// OwnerRightsOnly lives, they are out of the effective set of the thread that made it, so that
// the system refuses that thread what the modes refuse ("Permission denied"), as it refuses an
// ordinary user; threads started meanwhile inherit that. Nothing changes for another process.

#include <QString>

class OwnerRightsOnly
{
public:
    OwnerRightsOnly();
    ~OwnerRightsOnly();
    OwnerRightsOnly(const OwnerRightsOnly&) = delete;
    OwnerRightsOnly& operator=(const OwnerRightsOnly&) = delete;

    // Empty when the modes bind this thread now (checked on a file it may not read); otherwise
    // why not, for the test to skip with.
    QString failure() const { return why; }

private:
    bool dropped = false;
    unsigned effective[2] = {};   // the effective set as it was, 32 capabilities a word
    QString why;
};
