#include "compiler/trialcompile.h"

#include "compiler/compiler.h"
#include "model/trelondata.h"

#include <memory>

TrialCompile trialCompile(const TrelonData& data)
{
    // The configuration's own copy: whatever of it the compile reads, the copy has.
    const std::unique_ptr<TrelonData> copy = data.clone();
    const Compiler compiler(*copy, Compiler::InMemory{});
    return {compiler.getResult(), compiler.errorText()};
}
