/*
 * Encodes a show-value action. The constructor reads the fields and maps format and alignment into
 * one-byte arrays. setActionShowValueCode() then builds the block from those fields after
 * restart().
 */
#include "compiler/encoders/actionshowvaluecompiler.h"

#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "compiler/encoders/displayposition.h"
#include "model/items/actionshowvalue.h"
#include "common/trace.h"

ActionShowValueCompiler::ActionShowValueCompiler(const ActionShowValue& action)
    : ActionCompiler(action)
    , screen(action.getScreen())
    , x(action.getX())
    , y(action.getY())
    , variableNumber(action.getVariableId())
    , offset(action.getOffset())
    , scale(action.getScale())
    , fieldLength(action.getLength())
    , formatCodeBytes(1, char(formatCode(action.getFormat())))
    , alignmentCodeBytes(1, char(alignmentCode(action.getAlignment())))
{
    trace::line("ActionShowValueCompiler::ActionShowValueCompiler");
    setActionShowValueCode();
}

void ActionShowValueCompiler::setActionShowValueCode()
{
    trace::line("ActionShowValueCompiler::setActionShowValueCode");
    // Built anew from the fields each time.
    restart();
    QByteArray payload = head();
    payload.append(char(display::screenCode(screen)));
    payload.append(char(x - 1));
    payload.append(char(y - 1));
    blockcode::appendNumber16(payload, uint16_t(variableNumber));
    // Negative numbers go out in two's complement: an offset of -5 becomes FF FF FF FB, and a
    // scale of -2 becomes FF FE.
    blockcode::appendNumber32(payload, uint32_t(offset));
    blockcode::appendNumber16(payload, uint16_t(scale));
    // Only the low byte of the field length is written.
    payload.append(char(fieldLength));
    payload.append(formatCodeBytes);
    payload.append(alignmentCodeBytes);
    assemble(block::ActionShowValue, payload);
}

uint8_t ActionShowValueCompiler::formatCode(int format)
{
    // Format 2 gives byte 02, and format 7 gives 00, the same as signed.
    return (format == 1 || format == 2) ? uint8_t(format) : 0;   // UNSIGNED, HEX; else SIGNED
}

uint8_t ActionShowValueCompiler::alignmentCode(int alignment)
{
    return alignment == 1 ? 1 : 0;   // RIGHT; else LEFT
}
