#pragma once

#include <QString>

class TrelonData;

// Whether the device would take the configuration, found by a compile that changes nothing: it
// compiles a copy of the configuration in memory (Compiler::InMemory). The configuration keeps
// its items as they are (a compile writes its numbers into the items it compiles) and no file
// is written.
struct TrialCompile
{
    // 0, or the compile's negative result code.
    int result = 0;
    // The compile's own explanation of a failure, as a compile to files gives it; else empty.
    QString errorText;
};

TrialCompile trialCompile(const TrelonData& data);
