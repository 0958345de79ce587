#pragma once

#include "model/items/linefindings.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QListWidget;
class TrelonData;

// Reads, writes and checks CSV configuration files, and is at the same time the window
// "Errors in configuration" whose list shows the findings of the last read or check.
// The reading, writing and checking themselves live in CsvReader, CsvWriter and ConfigCheck.
//
// The parser holds at most one TrelonData, in a std::unique_ptr, and owns it while it holds it.
// A load leaves the container that was read in the parser until the caller takes it; save and
// check lend the caller's container with setData and take it back with takeData.
class configGUIparser : public QWidget
{
public:
    configGUIparser();
    ~configGUIparser() override;

    void setFieldSeparator(const QChar& sep) { fieldSep = sep; }
    void setActionSeparator(const QChar& sep) { actionSep = sep; }
    QChar getFieldSeparator() const { return fieldSep; }
    QChar getActionSeparator() const { return actionSep; }

    // Null changes nothing; the container already held is kept as it is; any other
    // container replaces (and deletes) the one held so far.
    void setData(TrelonData* newData);
    TrelonData* getData() const { return data.get(); }
    // The held container or null; the parser forgets it and the caller owns it.
    TrelonData* takeData();

    // Whether a data or mask text of a CAN action is in hex format (see model/items/hexbytes.h).
    bool isHex(const QString& text) const;

    // What readFile gives for a file that is not a configuration file (UTF-16 or UTF-32, by its
    // byte-order mark), or not one with this field separator (its first line holds another
    // that CSV files commonly use: spreadsheetrows::seemingFieldSeparator): the findings list
    // holds one finding that names the file's encoding or separator, lastError() the same
    // text, and the held container is as it was.
    static constexpr int NotAConfiguration = -2;

    // Reads the file (Latin-1, or UTF-8 when the file is saved as UTF-8; LF, CR LF or CR line
    // ends: csvformat::decode) and parses it. 0 when read; NotAConfiguration; -1 when the
    // separators cannot be used, the file cannot be opened or read, or it is larger than a
    // configuration file can be (csvformat::MaxFileBytes, found before it is read): then
    // nothing changes but lastError(), which names the file (and its size).
    int readFile(const QString& fileName);
    // Rebuilds the held container (creating one when none is held) from the lines and fills
    // the findings list. 0; -1, with nothing changed but lastError(), for unusable separators.
    int parse(const QStringList& lines);
    int parseWithSeparators(const QStringList& lines, const QChar& fieldSeparator, const QChar& actionSeparator);
    // The lines that the last parse read.
    QStringList getParsedLines() const { return parsedLines; }
    // Names the file in the findings of the last parse and lists them again: the file is
    // appended to another configuration, so its findings read "appended.csv, line 3: ...".
    void nameFileOfParse(const QString& file);

    // Writes the held container to the file. 0 when written; -1 when no container is held,
    // the separators cannot be used for saving (csvformat::saveSeparatorProblem), a text
    // would not read back as written, or the file cannot be written. On -1 the file is left
    // as it was and lastError() says why.
    int writeConfig(const QString& fileName);

    // Checks the held container and lists the findings. -1 when a finding blocks sending the
    // configuration to the device, else 0 (also when no container is held).
    int checkConfiguration();

    // Why the last readFile, parse or writeConfig failed; empty after a success.
    QString lastError() const { return lastErrorText; }

    // Appends a finding made outside the parser (the check flow adds the compile's refusal).
    void addFinding(const QString& text);

    // The texts of the findings list, in order.
    QStringList getFindings() const;
    QListWidget* findingsList() const { return errorList; }

    // Every message box of the parser goes through the seam of common/userdialogs.h.
    void showNoErrorsMessage();
    // Shows the window when the findings list is not empty; else, when confirmIfClean is
    // set, the no-errors message box; else nothing.
    void showResult(bool confirmIfClean);

private:
    void startFindings();
    void listParseFindings();
    // parse, with the bytes of lines that are no UTF-8 (csvformat::FileText::bytesNotUtf8).
    int read(const QStringList& lines, const QMap<qsizetype, uchar>& bytesNotUtf8);

    QChar actionSep;
    QChar fieldSep;
    QStringList parsedLines;
    QList<LineFindings::Finding> parseFindings;
    std::unique_ptr<TrelonData> data;
    QListWidget* errorList = nullptr;
    QString lastErrorText;
};
