/*
 * Encodes a key event. keyIndex and stateCode each return -1 for input the block cannot carry, and
 * the constructor fails with KeyEventFailed before assembling if either does. Otherwise it writes
 * the index, key byte, state code and action numbers into block 0x21.
 */
#include "compiler/encoders/keycompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/key.h"
#include "common/trace.h"

KeyCompiler::KeyCompiler(const Key& key)
    : BasisDataCompiler(key.isActive() ? 1 : 0, 0, key.getActionIndexList())
    , typeCode(block::KeyEvent)
{
    trace::line("KeyCompiler::KeyCompiler(const Key&)");
    trace::line(QStringLiteral("der zu kodierende key number ist ") + key.getId());

    const int index = keyIndex(key.getId());
    const int state = stateCode(key.getKeyState());
    // Failing here returns before assemble, so no block is built.
    if (index < 0 || state < 0) {
        fail(result::KeyEventFailed);
        return;
    }
    keyNumber = uint8_t(index + 1);
    keyByte = key.getKeyByte();
    keyStateCode = uint8_t(state);

    QByteArray payload;
    // The payload carries the zero-based index: key 5 is written as 4.
    payload.append(char(index));
    payload.append(char(keyByte));
    payload.append(char(keyStateCode));
    payload.append(actionCode);
    assemble(typeCode, payload, result::KeyEventFailed);
}

int KeyCompiler::keyIndex(const QString& id)
{
    bool ok = false;
    // Text that is not a decimal number, or is above 65535, fails toUShort. The range test then
    // rejects "0" and "25", while "24" gives 23.
    const ushort number = id.toUShort(&ok, 10);
    if (!ok || number < 1 || number > Key::KEY_COUNT)
        return -1;
    return number - 1;
}

int KeyCompiler::stateCode(int keyState)
{
    switch (keyState) {
    case Key::KEY_PRESSED: return 0;
    case Key::KEY_RELEASED: return 1;
    case Key::KEY_AUTOREPEAT: return 2;
    default: return -1;
    }
}
