#include "compiler/trialcompile.h"

#include "compiler/compiler.h"
#include "model/items/actionkinds.h"
#include "model/trelondata.h"

#include <memory>
#include <type_traits>

namespace {

// An action as the compile reads it: a kind the compile encodes as its own class; any other
// (a dormant kind, an action of another class than its type code names) as the base class,
// which the compile numbers and passes by with the same trace line.
std::unique_ptr<Action> compiledCopy(const Action& action)
{
    std::unique_ptr<Action> copy;
    actionkind::visit(action, [&copy](const auto& kind) {
        copy = std::make_unique<std::decay_t<decltype(kind)>>(kind);
    });
    return copy ? std::move(copy) : std::make_unique<Action>(action);
}

// Everything of the configuration that the compile reads, under the same keys.
std::unique_ptr<TrelonData> compiledPart(const TrelonData& data)
{
    auto copy = std::make_unique<TrelonData>();
    const auto& actions = data.getActionMap();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        if (it.value())
            copy->insertAction(it.key(), compiledCopy(*it.value()));
    }
    const auto& keys = data.getKeyMap();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (it.value())
            copy->insertKey(it.key(), std::make_unique<Key>(*it.value()));
    }
    const auto& timers = data.getTimerMap();
    for (auto it = timers.cbegin(); it != timers.cend(); ++it) {
        if (it.value())
            copy->insertTimer(it.key(), std::make_unique<Timer>(*it.value()));
    }
    copy->setInitEvent(data.getInitEvent());
    copy->setConfigName(data.getConfigName());
    copy->setConfigVersion(data.getConfigVersion());
    for (int index = 0; index < 2; ++index)
        copy->setCANChannel(data.getCANChannel(index));
    return copy;
}

} // namespace

TrialCompile trialCompile(const TrelonData& data)
{
    const std::unique_ptr<TrelonData> copy = compiledPart(data);
    const Compiler compiler(*copy, Compiler::InMemory{});
    return {compiler.getResult(), compiler.errorText()};
}
