/*
 * Builds the digital output action block: the base's head() supplies the action number and inhibit
 * index, this adds the output and state bytes, and assemble wraps the payload with type 0x55.
 */
#include "compiler/encoders/dormant/actiondigitaloutcompiler.h"

#include "model/items/dormant/actiondigitalout.h"

namespace {
constexpr uint8_t DigitalOutBlock = 0x55;
}

ActionDigitalOutCompiler::ActionDigitalOutCompiler(const ActionDigitalOut& action)
    : ActionCompiler(action.getIdNumber(), action.isActive() ? 1 : 0, action.getInhibitIndex())
    , output(outputCode(action.getPort()))
    , state(action.getState())
{
    QByteArray payload = head();
    payload.append(char(output));
    payload.append(char(state));
    assemble(DigitalOutBlock, payload);
}

uint8_t ActionDigitalOutCompiler::outputCode(int port)
{
    // Only ports 8 and 9 map to outputs: port 9 gives 2, while port 3 gives 0xFF.
    switch (port) {
    case 8: return 1;
    case 9: return 2;
    default: return 0xFF;
    }
}
