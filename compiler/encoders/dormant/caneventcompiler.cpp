/*
 * Turns the CAN data shared by message and signal events into fields that the subclasses append in
 * their own order. The base gets the active flag, the second code 0 and the action numbers.
 */
#include "compiler/encoders/dormant/caneventcompiler.h"

#include "compiler/encoders/blockcode.h"
#include "model/items/candata.h"

CANEventCompiler::CANEventCompiler(const CANData& can, uint8_t active, const QList<int>& actionNumbers)
    : BasisDataCompiler(active, 0, actionNumbers)
    , extended(can.isExtended())
    , canIdCode(blockcode::number32(can.getCANId()))
    , dlc(can.getDLC())
    , channelCode(can.getCANChannel() == 0 ? 1 : 2)
{
}
