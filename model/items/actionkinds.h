#pragma once

#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/items/dormant/actiondigitalout.h"

#include <QLatin1String>
#include <QString>

#include <memory>
#include <type_traits>
#include <utility>

// The one mapping from an action's type code to its class, used by the reader, the writer,
// the check, the compiler and the container.
//
// Type code 10: two classes carry it, ActionSetCANMessage (the class configurations use) and
// the dormant ActionSetCAN (model/items/dormant/actionsetcan.h), and both write the keyword
// "SET_CAN". The table below names ActionSetCANMessage for type 10; an ActionSetCAN is handled
// by no flow: the reader makes none, the writer gives it no line, the check and the compiler
// pass it by. So the type code alone never tells the class: every lookup here tests the class
// as well (dynamic_cast), and an action of another class than its type code names counts as
// none of the table's kinds.
namespace actionkind {

// Of<Class>::type is the type code of an action class; readPrefix is what the reader takes a
// line for that class by (the line's keyword begins with it), or null for a class it does not
// read.
template <typename Class> struct Of;
template <> struct Of<ActionDisplayText>
{
    static constexpr int type = Action::SET_TEXT;
    static constexpr const char* readPrefix = "SET_TEXT";
};
template <> struct Of<ActionShowValue>
{
    static constexpr int type = Action::SHOW_VALUE;
    static constexpr const char* readPrefix = "SHOW_VALUE";
};
template <> struct Of<ActionTimer>
{
    static constexpr int type = Action::SET_TIMER;
    static constexpr const char* readPrefix = "SET_TIMER";
};
template <> struct Of<ActionDigitalOut>
{
    static constexpr int type = Action::SET_D_OUT;
    static constexpr const char* readPrefix = nullptr; // dormant: written, never read
};
template <> struct Of<ActionSendCANMessage>
{
    static constexpr int type = Action::SEND_CAN;
    static constexpr const char* readPrefix = "SEND_CAN";
};
template <> struct Of<ActionModifyCANSignal>
{
    static constexpr int type = Action::MODIFY_CAN_SIG;
    static constexpr const char* readPrefix = "MODIFY_CAN"; // written as MODIFY_CAN_SIG
};
template <> struct Of<ActionCopyCANSignal>
{
    static constexpr int type = Action::COPY_CAN_SIGNAL;
    static constexpr const char* readPrefix = "COPY_CAN_SIGNAL";
};
template <> struct Of<ActionSetCANMessage>
{
    static constexpr int type = Action::SET_CAN;
    static constexpr const char* readPrefix = "SET_CAN";
};

template <typename... Classes> struct List {};

// The kinds a configuration uses: read, written, checked and compiled.
using Live = List<ActionDisplayText, ActionShowValue, ActionTimer, ActionSendCANMessage, ActionModifyCANSignal,
                  ActionCopyCANSignal, ActionSetCANMessage>;
// The kinds the writer writes: the live ones and the dormant digital output.
using Written = List<ActionDisplayText, ActionShowValue, ActionTimer, ActionDigitalOut, ActionSendCANMessage,
                     ActionModifyCANSignal, ActionCopyCANSignal, ActionSetCANMessage>;

// The action as Class when its type code is Class's and it is of that class, else null.
template <typename Class> const Class* as(const Action* action)
{
    return action && action->getType() == Of<Class>::type ? dynamic_cast<const Class*>(action) : nullptr;
}
template <typename Class> Class* as(Action* action)
{
    return action && action->getType() == Of<Class>::type ? dynamic_cast<Class*>(action) : nullptr;
}

// Whether a type code names one of the kinds.
template <typename... Classes> bool names(int type, List<Classes...> = {})
{
    return ((type == Of<Classes>::type) || ...);
}

// Calls visitor(Class&) (const Class& for a const action) with the action as the kind of the
// list that its type code names. False, and the visitor not called, when its type code names
// none of them or the action is of another class than its code names.
template <typename... Classes, typename A, typename Visitor> bool visit(A& action, Visitor&& visitor, List<Classes...>)
{
    static_assert(std::is_base_of_v<Action, std::remove_const_t<A>>);
    bool done = false;
    auto tryOne = [&](auto* item) {
        if (!done && item) {
            visitor(*item);
            done = true;
        }
    };
    (tryOne(as<Classes>(&action)), ...);
    return done;
}
template <typename A, typename Visitor> bool visit(A& action, Visitor&& visitor)
{
    return visit(action, std::forward<Visitor>(visitor), Live{});
}

// A visitor made of lambdas, one per class (a lambda taking const Action& catches the rest).
template <typename... Fs> struct Overloaded : Fs...
{
    using Fs::operator()...;
};
template <typename... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// The action that a CSV line makes: the live kind whose readPrefix the keyword begins with,
// read from the line. Null when the keyword names no live kind.
template <typename... Classes>
std::unique_ptr<Action> fromLine(const QString& keyword, const QString& line, QChar sep, List<Classes...>)
{
    std::unique_ptr<Action> made;
    auto tryOne = [&](auto tag) {
        using Class = typename decltype(tag)::type;
        if (!made && Of<Class>::readPrefix && keyword.startsWith(QLatin1String(Of<Class>::readPrefix)))
            made = std::make_unique<Class>(line, sep);
    };
    (tryOne(std::common_type<Classes>{}), ...);
    return made;
}
inline std::unique_ptr<Action> fromLine(const QString& keyword, const QString& line, QChar sep)
{
    return fromLine(keyword, line, sep, Live{});
}

} // namespace actionkind
