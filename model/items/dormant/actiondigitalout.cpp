/*
 * Builds the SET_D_OUT action and writes its line: the head from Action, then the port word and
 * the state.
 */
#include "model/items/dormant/actiondigitalout.h"

ActionDigitalOut::ActionDigitalOut(const QString& id, const QString& name, bool active, int port,
                                   uint8_t inhibitIndex, uint8_t state)
    : Action(id, name, active, SET_D_OUT, inhibitIndex), port(port), state(state)
{
}

ActionDigitalOut::ActionDigitalOut(const ActionDigitalOut& other) = default;
ActionDigitalOut& ActionDigitalOut::operator=(const ActionDigitalOut& other) = default;
ActionDigitalOut::~ActionDigitalOut() = default;

QString ActionDigitalOut::getPortString() const
{
    switch (port) {
    case 8: return QStringLiteral("D1_OUT");
    case 9: return QStringLiteral("D2_OUT");
    default: return QStringLiteral("???");
    }
}

QString ActionDigitalOut::getCSVLine(const QChar& sep) const
{
    // The state is cast to uint so that the uint8_t prints as a decimal number rather than as a
    // character.
    return headLine(QStringLiteral("SET_D_OUT"), sep) + sep + getPortString() + sep
        + QString::number(uint(state));
}
