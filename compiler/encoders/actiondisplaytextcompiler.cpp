/*
 * Encodes a set-display-text action. The text is converted once into textCode.
 * setActionDisplayTextCode() then rebuilds the block from the stored fields and that text, so the
 * block can be rebuilt after setTextCode().
 */
#include "compiler/encoders/actiondisplaytextcompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "compiler/encoders/displayposition.h"
#include "model/items/actiondisplaytext.h"
#include "common/trace.h"

ActionDisplayTextCompiler::ActionDisplayTextCompiler(const ActionDisplayText& action)
    : ActionCompiler(action)
    , screen(action.getScreen())
    , x(action.getX())
    , y(action.getY())
{
    trace::line("ActionDisplayTextCompiler::ActionDisplayTextCompiler");
    setTextCode(action.getText());
    trace::line(QString::fromUtf8("text code länge ist %1").arg(textCode ? textCode->size() : 0));
    setActionDisplayTextCode();
}

void ActionDisplayTextCompiler::setTextCode(const QString& text)
{
    textCode = blockcode::text(text);
}

void ActionDisplayTextCompiler::setActionDisplayTextCode()
{
    trace::line("ActionDisplayTextCompiler::setActionDisplayTextCode");
    // Built anew from the fields each time.
    restart();
    // An empty textCode means the text held a character that Latin-1 cannot hold. The encoding
    // fails before any payload is built.
    if (!textCode) {
        fail(result::ActionFailed);
        return;
    }
    QByteArray payload = head();
    payload.append(char(display::screenCode(screen)));
    // Positions count from 1 in the model and from 0 on the device: x = 20 becomes column byte 19.
    payload.append(char(x - 1));
    payload.append(char(y - 1));
    payload.append(*textCode);
    assemble(block::ActionSetText, payload);
}
