/*
 * Turns the configuration data into the device's block stream and then, depending on the
 * constructor, writes it as a block file, builds an image and writes both files, or builds the
 * image in memory only. Each constructor runs compile, which clears the previous code, numbers the
 * actions, timers and variables on the items, and then has one encoder per item append its block
 * to the list of that item's kind. blockFile joins the lists in a fixed order, each block after
 * the marker byte. The code lists, number maps, error text and result are shared state: compile
 * must run before blockFile, sendDataToFile, makeHexFile or compileImage.
 */
#include "compiler/compiler.h"

#include "compiler/encoders/actioncopycansignalcompiler.h"
#include "compiler/encoders/actiondisplaytextcompiler.h"
#include "compiler/encoders/actionmodifycansignalcompiler.h"
#include "compiler/encoders/actionsendcanmessagecompiler.h"
#include "compiler/encoders/actionsetcanmessagecompiler.h"
#include "compiler/encoders/actionshowvaluecompiler.h"
#include "compiler/encoders/actiontimercompiler.h"
#include "compiler/image/binarycompile.h"
#include "compiler/blockformat.h"
#include "compiler/encoders/canchannelcompiler.h"
#include "compiler/encoders/confignamecompiler.h"
#include "compiler/image/imagecompiler.h"
#include "common/resultcodes.h"
#include "compiler/encoders/initeventcompiler.h"
#include "compiler/encoders/keycompiler.h"
#include "compiler/encoders/formatversion.h"
#include "compiler/encoders/timercompiler.h"
#include "common/latin1.h"
#include "common/savefile.h"
#include "common/tracef.h"
#include "model/items/actionkinds.h"
#include "model/items/actionranges.h"
#include "model/items/channelword.h"
#include "common/trace.h"
#include "model/trelondata.h"


#include <algorithm>
#include <cstdio>

namespace {

// The failure on standard error, as the compiler has always reported it, and as a trace line.
void report(const QString& text)
{
    // The text goes out as UTF-8 bytes, so characters outside ASCII reach standard error intact.
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    trace::line(QStringLiteral("Compiler: ") + text);
}

// A file's failure, the system's reason a sentence of its own, and what became of the files.
QString writeFailure(const QString& failure, const QString& files)
{
    // A reason that already ends a sentence gets only a space. "Disk full" becomes "Disk full. "
    // followed by the files' text; "Access denied." becomes "Access denied. " followed by it.
    const bool ended = failure.endsWith(QLatin1Char('.')) || failure.endsWith(QLatin1Char('!'));
    return failure + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + files;
}

QString compileFailure(int rc)
{
    // For a result code of -7 this reads "...cannot be compiled: <the code's text> (result code
    // -7)."
    return QStringLiteral("The configuration cannot be compiled: %1 (result code %2).")
        .arg(QString::fromLatin1(errorCodeText(rc)))
        .arg(rc);
}

// Appends an encoder's block to a list, or reports its failure.
template <typename Encoder>
int take(const Encoder& encoder, QList<QByteArray>& list, const char* what, const QString& id)
{
    // A negative encoder result is the failure. It is traced with the item's id and returned, and
    // the list is left without a block for that item.
    if (encoder.getResult() < 0) {
        trace::line(QStringLiteral("%1: cannot encode %2 - %3")
                        .arg(QLatin1String(what), id, QString::number(encoder.getResult())));
        return encoder.getResult();
    }
    list.append(encoder.getCode());
    return 0;
}

} // namespace

Compiler::Compiler(TrelonData& data, const QString& dataPath, const QString& hexPath)
    : dataPath(dataPath), hexPath(hexPath)
{
    trace::line("Compiler::Compiler");
    // The result stays Failed on success until makeHexFile stores its own code.
    result = result::Failed;
    const int rc = compile(data);
    if (rc < 0) {
        result = rc;
        return;
    }
    makeHexFile();
}

Compiler::Compiler(TrelonData& data, const QString& dataPath)
    : dataPath(dataPath)
{
    trace::line("Compiler::Compiler");
    result = result::Failed;
    const int rc = compile(data);
    // Only the block file is written. The result is compile's failure code or sendDataToFile's 0
    // or Failed.
    result = rc < 0 ? rc : sendDataToFile();
}

Compiler::Compiler(TrelonData& data, InMemory)
{
    trace::line("Compiler::Compiler");
    // Nothing is written to disk here. The result is compile's code, then compileImage's.
    result = compile(data);
    if (result < 0)
        return;
    ImageCompiler image(ImageSegment);
    // The image reads the same marked stream a block file would hold; false keeps the per-list
    // trace lines out.
    result = compileImage(image, blockFile(false));
}

Compiler::~Compiler()
{
    trace::line("Compiler::~Compiler");
}

void Compiler::clearCode()
{
    // Every list, map and note is emptied so that a second compile on the same object starts from
    // nothing and reports nothing of the one before.
    FormatVersionCode.clear();
    ConfigNameCode.clear();
    InitEventCode.clear();
    for (QList<QByteArray>* list :
         {&AnalogInCodeList, &digitalInCodeList, &canChannelCodeList, &digitalOutCodeList, &Key_CodeList,
          &canMessageEventList, &timerEvent_CodeList, &actionDispTextCodeList, &actionShowValueCodeList,
          &actionCANMsgCodeList, &actionCANSetCodeList, &actionCANSendCodeList,
          &actionCANModifySignalCodeList, &actionCANCopySignalCodeList, &actionTimerCodeList,
          &actionDigOutCodeList, &actionShiftIndexList})
        list->clear();
    actionNumbers.clear();
    timerNumbers.clear();
    variableNumbers.clear();
    unheldText.clear();
    refusedValue.clear();
}

void Compiler::noteUnheldText(const QString& item, const QString& text)
{
    const QString unheld = latin1::firstUnheldCharacter(text);
    // Only the first unheld character of a compile is kept. Later ones leave the note as it is.
    if (!unheld.isEmpty() && unheldText.isEmpty())
        unheldText = item + QLatin1String(" holds ") + latin1::shown(unheld)
            + QLatin1String(", which the device cannot hold.");
}

void Compiler::noteRefusedValue(const Action& action)
{
    // A new call replaces the note. setActionCodeList calls this only for the action that failed
    // and then stops, so the note names that action.
    if (const std::optional<actionranges::Outside> outside = actionranges::firstOutside(action))
        refusedValue = QLatin1String("Action ") + LineFindings::quotedField(action.getId()) + QLatin1String(": ")
            + actionranges::refusal(*outside) + QLatin1Char('.');
}

int Compiler::compile(TrelonData& data)
{
    result = result::Failed;
    // The items' numbers are set before any encoder is built from them, so every encoder sees the
    // numbers of this compile.
    clearCode();
    int rc = 0;
    const int highest = numberItems(data);
    if (highest > MaxNumber) {
        // The image's action, timer and variable numbers are 16 bits wide: a larger number
        // would name another item (action 65537 would run action 1).
        trace::line(QStringLiteral("compile: %1 needs numbers up to %2; the image holds %3 at most")
                        .arg(data.getConfigName().getName()).arg(highest).arg(MaxNumber));
        // From here on, every step guarded by rc >= 0 is skipped, and compile ends with
        // ImageTooLarge.
        rc = result::ImageTooLarge;
    }

    if (rc >= 0)
        rc = setConfigNameCode(data.getConfigName().getName());
    // This runs even after a failure, so FormatVersionCode always holds a block.
    setFormatVersionCode();
    if (rc >= 0)
        rc = setCANChannelCodeList(data);
    if (rc >= 0)
        rc = setIniteventCode(data.getInitEvent());
    if (rc >= 0)
        rc = setKeyEventCodeList(data.getKeyMap());
    if (rc >= 0)
        rc = setTimerEventCodeList(data.getTimerMap());
    if (rc >= 0)
        rc = setActionCodeList(data.getActionMap());
    // The error is the general sentence, followed by the unheld-text and refused-value notes when
    // a step left them.
    error = rc < 0 ? compileFailure(rc) : QString();
    if (rc < 0 && !unheldText.isEmpty())
        error += QLatin1Char(' ') + unheldText;
    if (rc < 0 && !refusedValue.isEmpty())
        error += QLatin1Char(' ') + refusedValue;
    return rc < 0 ? rc : 0;
}

int Compiler::numberItems(TrelonData& data)
{
    const QStringList actionIds = data.getActionIdList();
    // Numbers start at 1, in list order: ids "a", "b", "c" get 1, 2, 3. A lookup of an unknown id
    // yields 0.
    for (int i = 0; i < actionIds.size(); ++i)
        actionNumbers[actionIds[i]] = i + 1;
    const QStringList timerIds = data.getTimerIdList();
    for (int i = 0; i < timerIds.size(); ++i)
        timerNumbers[timerIds[i]] = i + 1;

    int variableCounter = 0;
    // Variables are numbered by first use across the actions, so two actions on the same variable
    // name share one number.
    auto variableNumber = [&](const QString& name) {
        auto it = variableNumbers.find(name);
        if (it == variableNumbers.end())
            it = variableNumbers.insert(name, ++variableCounter);
        return it.value();
    };
    for (Action* action : data.getActionMap()) {
        if (!action)
            continue;
        // An action missing from the id list gets 0.
        action->setIdNumber(actionNumbers.value(action->getId(), 0));
        if (auto* timerAction = actionkind::as<ActionTimer>(action))
            timerAction->setTimerId(timerNumbers.value(timerAction->getTimerName(), 0));
        else if (auto* show = actionkind::as<ActionShowValue>(action))
            show->setVariableId(variableNumber(show->getVariableName()));
        else if (auto* copy = actionkind::as<ActionCopyCANSignal>(action))
            copy->setVariableId(variableNumber(copy->getVariableName()));
    }

    for (Timer* timer : data.getTimerMap()) {
        if (!timer)
            continue;
        timer->setTimerId(timerNumbers.value(timer->getId(), 0));
        // Timers, keys and the init event get the numbers of their actions in place of the ids. An
        // id with no action becomes 0.
        timer->setActionIndexList(toActionIndexList(timer->getActionList()));
    }
    for (Key* key : data.getKeyMap()) {
        if (key)
            key->setActionIndexList(toActionIndexList(key->getActionList()));
    }
    data.setInitEventActionIndexList(toActionIndexList(data.getInitEvent().getActionList()));
    // The largest number handed out: with 3 actions, 5 timers and 2 variables this is 5.
    return std::max({int(actionIds.size()), int(timerIds.size()), variableCounter});
}

QList<int> Compiler::toActionIndexList(const QStringList& identifiers) const
{
    QList<int> numbers;
    numbers.reserve(identifiers.size());
    for (const QString& id : identifiers)
        numbers.append(actionNumbers.value(id, 0));
    return numbers;
}

int Compiler::setConfigNameCode(const QString& name)
{
    // An empty name produces no block, and blockFile then leaves it out.
    if (name.isEmpty())
        return 0;
    const ConfigNameCompiler encoder(name);
    if (encoder.getResult() < 0) {
        noteUnheldText(QStringLiteral("The configuration name"), name);
        return encoder.getResult();
    }
    ConfigNameCode = encoder.getCode();
    return 0;
}

void Compiler::setFormatVersionCode()
{
    FormatVersionCode = formatVersionBlock(CurrentFormatVersion);
}

int Compiler::setCANChannelCodeList(TrelonData& data)
{
    trace::line("void Compiler::setCANChannelCodeList(TrelonData&)");
    canChannelCodeList.clear();
    // Both channels, 0 and 1, are always encoded. The first failure stops the loop.
    for (int index = 0; index < 2; ++index) {
        const CAN channel = data.getCANChannel(index);
        const int rc = take(CANChannelCompiler(channel), canChannelCodeList, "setCANChannelCodeList",
                            QString::number(index));
        if (rc < 0) {
            // The channel's name is checked for characters the device cannot hold, to give the
            // error a likely reason.
            noteUnheldText(channelWord(index), channel.getName());
            return rc;
        }
    }
    return 0;
}

int Compiler::setIniteventCode(const InitEvent& event)
{
    trace::line("Function setIniteventCode()");
    // An init event without actions produces no block.
    if (event.getActionList().isEmpty())
        return 0;
    const InitEventCompiler encoder(event);
    if (encoder.getResult() < 0)
        return encoder.getResult();
    InitEventCode = encoder.getCode();
    return 0;
}

int Compiler::setKeyEventCodeList(const QMap<QString, Key*>& keys)
{
    trace::line("void Compiler::setKeyEventCodeList(const QMap<QString, Key*>&)");
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        // An empty entry is traced and skipped rather than failing the compile.
        if (!it.value()) {
            trace::line("setKeyEventCodeList: unknown event");
            continue;
        }
        const int rc = take(KeyCompiler(*it.value()), Key_CodeList, "setKeyEventCodeList", it.key());
        if (rc < 0)
            return rc;
    }
    return 0;
}

int Compiler::setTimerEventCodeList(const QMap<QString, Timer*>& timers)
{
    trace::line("void Compiler::setTimerEventCodeList(QMap<QString, Timer*>&)");
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (!it.value()) {
            trace::line("setTimerEventCodeList: unknown event");
            continue;
        }
        // Timer blocks are appended in the map's key order, like the key blocks.
        const int rc = take(TimerCompiler(*it.value()), timerEvent_CodeList, "setTimerEventCodeList", it.key());
        if (rc < 0)
            return rc;
    }
    return 0;
}

int Compiler::setActionCodeList(const QMap<QString, Action*>& actions)
{
    trace::line("void Compiler::setActionCodeList(QMap<QString, Action*>&)");
    const char* where = "setActionCodeList";
    for (const Action* action : actions) {
        if (!action)
            continue;
        const int type = action->getType();
        const QString id = action->getId();
        int rc = 0;
        // visit reports whether any visitor matched. When none does, rc stays 0 and the action
        // adds no block.
        const bool known = actionkind::visit(*action, actionkind::Overloaded{
            [&](const ActionDisplayText& a) {
                rc = take(ActionDisplayTextCompiler(a), actionDispTextCodeList, where, id);
                if (rc < 0)
                    noteUnheldText(QLatin1String("Action ") + latin1::quotedText(id), a.getText());
            },
            [&](const ActionShowValue& a) { rc = take(ActionShowValueCompiler(a), actionShowValueCodeList, where, id); },
            [&](const ActionTimer& a) { rc = take(ActionTimerCompiler(a), actionTimerCodeList, where, id); },
            [&](const ActionSendCANMessage& a) {
                rc = take(ActionSendCANMessageCompiler(a), actionCANSendCodeList, where, id);
            },
            [&](const ActionModifyCANSignal& a) {
                rc = take(ActionModifyCANSignalCompiler(a), actionCANModifySignalCodeList, where, id);
            },
            [&](const ActionCopyCANSignal& a) {
                rc = take(ActionCopyCANSignalCompiler(a), actionCANCopySignalCodeList, where, id);
            },
            [&](const ActionSetCANMessage& a) { rc = take(ActionSetCANMessageCompiler(a), actionCANSetCodeList, where, id); },
        });
        // Any encoder failure checks the action's values against their ranges for a reason to
        // report.
        if (rc < 0)
            noteRefusedValue(*action);
        // An unmatched action is only traced, never failed. The first message is for a type that
        // actionkind::names knows as live, the second for a type it does not.
        if (!known && actionkind::names(type, actionkind::Live{}))
            trace::line(QStringLiteral("setActionCodeList: error in data type %1 - %2").arg(type).arg(action->getName()));
        else if (!known)
            trace::line(QStringLiteral("setActionCodeList: unknown function type: %1 - %2").arg(type).arg(action->getName()));
        // The first failing action ends the compile with its code.
        if (rc < 0)
            return rc;
    }
    return 0;
}

QByteArray Compiler::getBlockFile() const
{
    return blockFile(false);
}

QByteArray Compiler::blockFile(bool traced) const
{
    // traced changes only the trace lines, never the bytes produced.
    auto note = [traced](const QString& text) {
        if (traced)
            trace::line(text);
    };
    QByteArray out;
    auto put = [&out](const QByteArray& code) {
        // Every block, the format version included, is preceded by the marker byte.
        out.append(char(block::Marker));
        out.append(code);
    };
    auto putList = [&](const QList<QByteArray>& list, const char* name) {
        if (list.isEmpty())
            return;
        note(QStringLiteral("Write %1 to file").arg(QLatin1String(name)));
        for (const QByteArray& code : list)
            put(code);
    };

    note("Write FormatVersionCode to file");
    // The format version block always comes first in the stream.
    put(FormatVersionCode);
    if (!ConfigNameCode.isEmpty()) {
        note("Write ConfigNameCode to file");
        put(ConfigNameCode);
    }
    if (!InitEventCode.isEmpty()) {
        note("Write InitEventCode to file");
        put(InitEventCode);
    }
    putList(canChannelCodeList, "canChannelCodeList");
    putList(canMessageEventList, "canMessageEventList");
    putList(Key_CodeList, "Key_CodeList");
    putList(timerEvent_CodeList, "timerEvent_CodeList");
    if (!actionDispTextCodeList.isEmpty())
        note(QStringLiteral("QByte array has %1elements").arg(actionDispTextCodeList.first().size()));
    putList(actionDispTextCodeList, "actionDispTextCodeList");
    if (!actionShowValueCodeList.isEmpty()) {
        note(QStringLiteral("QByte array has %1elements").arg(actionShowValueCodeList.size()));
        for (const QByteArray& code : actionShowValueCodeList)
            note(QStringLiteral("ShowValueCodeBlock: %1").arg(code.size()));
    }
    putList(actionShowValueCodeList, "actionShowValueCodeList");
    for (const QByteArray& code : actionTimerCodeList)
        note(QStringLiteral("actionTimerCodeBlock: %1").arg(code.size()));
    putList(actionTimerCodeList, "actionTimerCodeList");
    putList(actionDigOutCodeList, "actionDigOutCodeList");
    if (actionCANMsgCodeList.isEmpty())
        note("sendDataToFile: no CAN send actions");
    putList(actionCANMsgCodeList, "actionCANMsgCodeList");
    putList(actionCANSetCodeList, "actionCANSetCodeList");
    putList(actionCANModifySignalCodeList, "actionCANModifySignalCodeList");
    putList(actionCANCopySignalCodeList, "actionCANCopySignalCodeList");
    putList(actionCANSendCodeList, "actionCANSendCodeList");
    putList(actionShiftIndexList, "actionShiftIndexList");
    return out;
}

int Compiler::sendDataToFile()
{
    trace::line(QStringLiteral("Function sendDataToFile(), path=") + dataPath);
    // writeUserFile returns an empty text on success, otherwise the reason, which becomes this
    // compile's error.
    error = writeUserFile(dataPath, blockFile(true));
    if (!error.isEmpty()) {
        report(error);
        return result::Failed;
    }
    return 0;
}

int Compiler::compileImage(ImageCompiler& image, const QByteArray& blocks)
{
    const int rc = image.compile(blocks);
    if (rc < 0)
        error = compileFailure(rc);
    return rc;
}

int Compiler::makeHexFile()
{
    // Without a given path, the HEX file takes the default name.
    const QString hexName = hexPath.isEmpty() ? QString::fromLatin1(DefaultHexName) : hexPath;
    trace::line(QStringLiteral("Function sendDataToFile(), path=") + dataPath);
    const QByteArray blocks = blockFile(true);
    // An error left by the compile step does not survive into the write step.
    error.clear();

    // The image compiler reads the blocks in memory; the two files are written only after it
    // has succeeded, as a pair: both prepared, then both committed.
    ImageCompiler image(ImageSegment);
    // The image is built before any file is touched, so an image failure leaves both files as they
    // were.
    int rc = compileImage(image, blocks);
    if (rc >= 0) {
        UserFileWriter dat(dataPath);
        UserFileWriter hex(hexName);
        const QString bothOld = QStringLiteral("The block file and the HEX file are left as they were.");
        // Both writers prepare before either commits, so a failure in either prepare leaves both
        // files unchanged.
        if (!dat.prepare(blocks)) {
            error = writeFailure(dat.errorText(), bothOld);
        } else if (!hex.prepare(imageHexText(image))) {
            error = writeFailure(hex.errorText(), bothOld);
        } else if (!dat.commit()) {
            error = writeFailure(dat.errorText(), bothOld);
        } else if (!hex.commit()) {
            // Only here do the files disagree: the block file is new while the HEX file is from an
            // earlier compile.
            error = writeFailure(hex.errorText(),
                                 QStringLiteral("The block file %1 is the new one, the HEX file %2 the one of an "
                                                "earlier compile: compile again before sending it.")
                                     .arg(dataPath, hexName));
        }
        if (!error.isEmpty()) {
            report(error);
            tracef("writing to hex file failed: rc=%d", result::Failed);
            // Any write failure turns the image's success into Failed.
            rc = result::Failed;
        }
    }
    tracef("BinaryCompilerResult %d. Hex file is stored in %s", rc, qUtf8Printable(hexName));
    // The result becomes the image's code or Failed, even when the earlier result was Failed.
    result = rc;
    return rc;
}
