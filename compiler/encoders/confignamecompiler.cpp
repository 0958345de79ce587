/*
 * Encodes the configuration name as a block. An empty name leaves code empty and result 0. A name
 * that text() cannot encode, or that is too long for the length field, sets ConfigNameFailed and
 * also leaves the block empty.
 */
#include "compiler/encoders/confignamecompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"

ConfigNameCompiler::ConfigNameCompiler(const QString& name)
{
    if (name.isEmpty())
        return;
    const std::optional<QByteArray> payload = blockcode::text(name);
    if (!payload || !blockcode::fitsPayload(payload->size())) {
        result = result::ConfigNameFailed;
        return;
    }
    code = blockcode::block(block::ConfigName, *payload);
}
