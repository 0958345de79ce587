#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class Action;
class ImageCompiler;
class InitEvent;
class Key;
class Timer;
class TrelonData;

// One compile of a configuration: numbers its actions, timers and variables (written into the
// items), encodes every item into a block, compiles the block stream into the device image and
// writes the block file (.dat) and the image as Intel HEX (.hex). The whole job runs in the
// constructor; getResult() tells the outcome.
//
// The two files are written as a pair through the save helper (common/savefile.h), only when
// the whole compile succeeds: both prepared, then both committed. After a failure both are
// the files of an earlier compile, or errorText() says which one changed.
class Compiler
{
public:
    static constexpr uint16_t ImageSegment = 3;
    static constexpr const char* DefaultHexName = "TrelonBinaryFlashImage_s3.hex";
    // The highest action, timer and variable number the image's 16-bit fields hold; a
    // configuration that needs more fails with -1005 (ImageTooLarge).
    static constexpr int MaxNumber = 0xFFFF;

    // The whole compile; an empty hexPath gives the relative name DefaultHexName.
    Compiler(TrelonData& data, const QString& dataPath, const QString& hexPath);
    // Numbering, blocks and the block file, without the image step.
    Compiler(TrelonData& data, const QString& dataPath);
    // The whole compile in memory: numbering, blocks and the image, and no file written.
    // getResult() and errorText() are those of a compile to files, short of the files' own
    // failures.
    struct InMemory {};
    Compiler(TrelonData& data, InMemory);
    virtual ~Compiler();

    Compiler(const Compiler&) = delete;
    Compiler& operator=(const Compiler&) = delete;

    // -1 before the image step has run; 0 for success; -1 when a file cannot be written;
    // else the negative result code of the encoder or the image compiler that failed.
    int getResult() const { return result; }
    // Why the compile failed, a sentence or two fit for a message box; empty after a success.
    // A result code's failure names the code's message and number, and the item whose text
    // the device cannot hold (a character beyond Latin-1 or a control character) with it, or
    // the action with the value that lies outside its field's range.
    QString errorText() const { return error; }

    QByteArray getFormatVersionCode() const { return FormatVersionCode; }
    QByteArray getConfigNameCode() const { return ConfigNameCode; }
    QByteArray getInitEventCode() const { return InitEventCode; }
    QList<QByteArray> getCANChannelCodeList() const { return canChannelCodeList; }
    QList<QByteArray> getCANMessageEventCodeList() const { return canMessageEventList; }
    QList<QByteArray> getKeyCodeList() const { return Key_CodeList; }
    QList<QByteArray> getActionDispTextCodeList() const { return actionDispTextCodeList; }
    QList<QByteArray> getActionCANMsgCodeList() const { return actionCANMsgCodeList; }
    QList<QByteArray> getActionDigOutCodeList() const { return actionDigOutCodeList; }
    QList<QByteArray> getActionShiftIndexCodeList() const { return actionShiftIndexList; }

    // The block file's bytes: every block behind the marker byte, in file order.
    QByteArray getBlockFile() const;

    // Steps of the compile.
    // Numbers the items and builds every block; 0, -1005 when a number does not fit the
    // image's 16 bits, or the result code of the first encoder that cannot encode its item
    // (the compile then stops).
    int compile(TrelonData& data);
    QList<int> toActionIndexList(const QStringList& identifiers) const;
    // Block 0x01; nothing for an empty name. 0, or the encoder's result code.
    int setConfigNameCode(const QString& name);
    void setFormatVersionCode();
    int setCANChannelCodeList(TrelonData& data);
    int setIniteventCode(const InitEvent& event);
    int setKeyEventCodeList(const QMap<QString, Key*>& keys);
    int setTimerEventCodeList(const QMap<QString, Timer*>& timers);
    int setActionCodeList(const QMap<QString, Action*>& actions);
    // Writes the block file alone; 0, or -1 with errorText().
    int sendDataToFile();
    // Compiles the image from the blocks and writes the block file and the HEX file; the
    // result, which also goes into getResult().
    int makeHexFile();

private:
    QByteArray FormatVersionCode;
    QByteArray ConfigNameCode;
    QByteArray InitEventCode;
    QList<QByteArray> AnalogInCodeList;
    QList<QByteArray> digitalInCodeList;
    QList<QByteArray> canChannelCodeList;
    QList<QByteArray> digitalOutCodeList;
    QList<QByteArray> Key_CodeList;
    QList<QByteArray> canMessageEventList;
    QList<QByteArray> timerEvent_CodeList;
    QList<QByteArray> actionDispTextCodeList;
    QList<QByteArray> actionShowValueCodeList;
    QList<QByteArray> actionCANMsgCodeList;
    QList<QByteArray> actionCANSetCodeList;
    QList<QByteArray> actionCANSendCodeList;
    QList<QByteArray> actionCANModifySignalCodeList;
    QList<QByteArray> actionCANCopySignalCodeList;
    QList<QByteArray> actionTimerCodeList;
    QList<QByteArray> actionDigOutCodeList;
    QList<QByteArray> actionShiftIndexList;
    QHash<QString, int> actionNumbers;
    QHash<QString, int> timerNumbers;
    QHash<QString, int> variableNumbers;
    int result = -1;
    QString error;
    // The first item whose text the device cannot hold (common/latin1.h), named with that
    // character: a sentence that errorText() adds to the failure's.
    QString unheldText;
    // The first action with a value outside its field's range, named with that value.
    QString refusedValue;
    QString dataPath;
    QString hexPath;

    void clearCode();
    // Notes the item when the text holds a character that a text cannot hold.
    void noteUnheldText(const QString& item, const QString& text);
    // Notes the action when one of its values lies outside its field's range.
    void noteRefusedValue(const Action& action);
    // Compiles the image from the blocks; 0, or its result code with the failure's text.
    int compileImage(ImageCompiler& image, const QByteArray& blocks);
    // Numbers actions, timers and variables from 1; the highest number given.
    int numberItems(TrelonData& data);
    // The block stream with the block file's trace lines.
    QByteArray blockFile(bool traced) const;
};
