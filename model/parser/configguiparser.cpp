#include "model/parser/configguiparser.h"

#include "model/csv/configcheck.h"
#include "model/csv/csvformat.h"
#include "model/csv/csvreader.h"
#include "model/csv/csvwriter.h"
#include "model/csv/spreadsheetrows.h"
#include "model/items/hexbytes.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "common/widgets/screenfit.h"
#include "model/trelondata.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

configGUIparser::configGUIparser()
    : QWidget(nullptr)
{
    setGeometry(50, 50, 500, 500);
    setFixedSize(500, 500);
    setWindowTitle(QStringLiteral("Errors in configuration"));
    errorList = new QListWidget(this);
    // The list covers the window at whatever size a small screen gives it.
    auto* cover = new QVBoxLayout(this);
    cover->setContentsMargins(0, 0, 0, 0);
    cover->addWidget(errorList);
    errorList->setWordWrap(true);
    errorList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    errorList->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    screenfit::keepInside(*this);
}

configGUIparser::~configGUIparser() = default;

void configGUIparser::setData(TrelonData* newData)
{
    if (!newData || newData == data.get())
        return;
    data.reset(newData);
}

TrelonData* configGUIparser::takeData()
{
    return data.release();
}

bool configGUIparser::isHex(const QString& text) const
{
    return ::isHex(text);
}

namespace {

// Why a file of this size is no configuration file: it names the file and its size. Sizes are
// counted in bytes, grouped as English writes numbers, whatever the locale: the text is English.
QString tooLarge(const QString& fileName, qint64 size)
{
    static_assert(csvformat::MaxFileBytes % (1024 * 1024) == 0);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Cannot read %1: it is %2 bytes; a configuration file is at most %3 bytes (%4 MiB; the "
                          "device holds 64 KiB of configuration)")
        .arg(fileName, english.toString(size), english.toString(csvformat::MaxFileBytes),
             QString::number(csvformat::MaxFileBytes / (1024 * 1024)));
}

// Why a file whose fields seem to be parted by another separator than the window's is not
// read, and where the window sets its separator.
QString otherSeparator(const QString& fileName, const spreadsheetrows::SeemingSeparator& seeming, QChar fieldSep)
{
    const QString fileUses = spreadsheetrows::separatorName(seeming.separator);
    return QStringLiteral("\"%1\" was not loaded: its line %2 holds no field separator %3 but %4, which seems to "
                          "separate its fields. Set the field separator (main window, \"CSV seperators\", "
                          "\"Field\") to %4 and load it again, or save it as CSV with %3 as the separator.")
        .arg(fileName, QString::number(seeming.lineNumber), spreadsheetrows::separatorName(fieldSep), fileUses);
}

} // namespace

int configGUIparser::readFile(const QString& fileName)
{
    const QString problem = csvformat::separatorProblem(fieldSep, actionSep);
    if (!problem.isEmpty()) {
        lastErrorText = problem;
        return -1;
    }
    // Only a regular file: a device or a pipe could block the read or never end.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        qDebug() << "Error on opening File";
        lastErrorText = QLatin1String("Cannot open ") + fileName + QLatin1String(": it is not a regular file");
        return -1;
    }
    // A file far too large to be a configuration is refused before a byte of it is read: read
    // and parsed, it would hold the window for many seconds and take gigabytes.
    if (info.size() > csvformat::MaxFileBytes) {
        lastErrorText = tooLarge(fileName, info.size());
        return -1;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Error on opening File";
        lastErrorText = QLatin1String("Cannot open ") + fileName + QLatin1String(": ") + file.errorString();
        return -1;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qDebug() << "Error on opening File";
        lastErrorText = QLatin1String("Cannot read ") + fileName + QLatin1String(": ") + file.errorString();
        return -1;
    }
    file.close();
    const csvformat::FileText text = csvformat::decode(bytes);
    if (!text.refusedEncoding.isEmpty()) {
        // Not a configuration file: one finding that says what it is, and nothing else changes.
        lastErrorText = QLatin1Char('"') + info.fileName() + QLatin1String("\" was not loaded: it is ")
            + text.refusedEncoding
            + QLatin1String(", and a configuration file is UTF-8 or Latin-1 text. Save it as CSV in UTF-8 and load it "
                            "again.");
        startFindings();
        errorList->addItem(lastErrorText);
        return NotAConfiguration;
    }
    const spreadsheetrows::SeemingSeparator seeming = spreadsheetrows::seemingFieldSeparator(text.lines, fieldSep);
    if (!seeming.separator.isNull()) {
        // Read with the window's separator, every line would give findings that hide the cause.
        lastErrorText = otherSeparator(info.fileName(), seeming, fieldSep);
        startFindings();
        errorList->addItem(lastErrorText);
        return NotAConfiguration;
    }
    read(text.lines, text.bytesNotUtf8);
    return 0;
}

int configGUIparser::parse(const QStringList& lines)
{
    return read(lines, {});
}

int configGUIparser::read(const QStringList& lines, const QMap<qsizetype, uchar>& bytesNotUtf8)
{
    const QString problem = csvformat::separatorProblem(fieldSep, actionSep);
    if (!problem.isEmpty()) {
        lastErrorText = problem;
        return -1;
    }
    lastErrorText.clear();
    parsedLines = lines;
    startFindings();
    if (!data)
        data = std::make_unique<TrelonData>();
    parseFindings = CsvReader(fieldSep, actionSep).read(lines, *data, bytesNotUtf8);
    listParseFindings();
    return 0;
}

void configGUIparser::nameFileOfParse(const QString& file)
{
    for (LineFindings::Finding& finding : parseFindings)
        finding.file = file;
    startFindings();
    listParseFindings();
}

void configGUIparser::listParseFindings()
{
    QStringList texts;
    texts.reserve(parseFindings.size());
    for (const LineFindings::Finding& finding : std::as_const(parseFindings))
        texts.append(finding.lineText());
    errorList->addItems(texts);
}

int configGUIparser::parseWithSeparators(const QStringList& lines, const QChar& fieldSeparator,
                                         const QChar& actionSeparator)
{
    setFieldSeparator(fieldSeparator);
    setActionSeparator(actionSeparator);
    return parse(lines);
}

int configGUIparser::writeConfig(const QString& fileName)
{
    if (!data) {
        lastErrorText = QStringLiteral("No configuration to write");
        return -1;
    }
    const QString problem = csvformat::saveSeparatorProblem(fieldSep, actionSep);
    if (!problem.isEmpty()) {
        lastErrorText = problem;
        return -1;
    }
    const CsvWriter writer(fieldSep, actionSep);
    const QStringList problems = writer.problems(*data);
    if (!problems.isEmpty()) {
        lastErrorText = QLatin1String("The configuration was not saved, since it would not read back as written:\n")
            + problems.join(QLatin1Char('\n'));
        trace::line(QLatin1String("writeConfig: ") + problems.join(QLatin1String("; ")));
        return -1;
    }
    const QStringList lines =
        writer.lines(*data, [](const QString& key) {
            userdialogs::warning(nullptr, QStringLiteral("Save configuration"), QLatin1String("Action not set: ") + key);
        });
    QString error;
    const std::optional<QByteArray> bytes = csvformat::joinLines(lines, &error);
    if (!bytes || !CsvWriter::writeFile(fileName, *bytes, &error)) {
        lastErrorText = error;
        return -1;
    }
    // What the load said of lines that made no item is not in the file any more.
    data->forgetFindingsWithoutItem();
    lastErrorText.clear();
    return 0;
}

int configGUIparser::checkConfiguration()
{
    startFindings();
    if (!data)
        return 0;
    const QList<ConfigCheck::Finding> findings = ConfigCheck::run(*data);
    QStringList texts;
    texts.reserve(findings.size());
    for (const ConfigCheck::Finding& finding : findings)
        texts.append(finding.text());
    errorList->addItems(texts);
    return ConfigCheck::result(findings);
}

void configGUIparser::addFinding(const QString& text)
{
    errorList->addItem(text);
}

QStringList configGUIparser::getFindings() const
{
    QStringList texts;
    texts.reserve(errorList->count());
    for (int row = 0; row < errorList->count(); ++row)
        texts.append(errorList->item(row)->text());
    return texts;
}

void configGUIparser::showNoErrorsMessage()
{
    userdialogs::information(nullptr, QStringLiteral("Check configuration"),
                             QStringLiteral("Configuration has not shown errors and can be sent to Trelon!"));
}

void configGUIparser::showResult(bool confirmIfClean)
{
    if (errorList->count() > 0)
        show();
    else if (confirmIfClean)
        showNoErrorsMessage();
}

void configGUIparser::startFindings()
{
    hide();
    errorList->clear();
}
