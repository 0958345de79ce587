#include "model/parser/configguiparser.h"
#include "common/trace.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include "support/testfiles.h"

#include <QTest>

// Malformed configuration files: a few thousand files mutated from the fixtures go through a
// read, a check, a save and a read of the saved file. Nothing may crash or hang (the sanitizer
// build watches memory), read and check give their documented codes, and every file that a
// save accepted reads back into a byte-identical save.

namespace {



// The lines of a file without their LF (a CR stays: it is part of what is mutated).
QList<QByteArray> fixtureLines(const char* name)
{
    QList<QByteArray> lines = testfiles::read(QLatin1String(TRELON_TEST_DATA "/") + QLatin1String(name)).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Keywords with the prefixes the reader goes by, some of them extended or cut short.
const char* const Keywords[] = {
    "ACTION", "ACTIONS", "Action", "INITIALIZATION", "INIT", "INITX", "TIMER", "TIMERS", "KEY_PRESSED",
    "KEY_RELEASED", "KEY_AUTOREPEAT", "KEY_", "KEY_X", "CAN_1", "CAN_2", "CAN_0", "CAN_3", "CAN_",
    "CAN_99999999999", "CAN_-1", "SPECVERSION", "TrelonClientConfiguration", "TRELONCLIENTCONFIGURATIONX",
    "SET_TEXT", "SET_TEXTX", "SET_TIMER", "SEND_CAN", "SET_CAN", "MODIFY_CAN", "MODIFY_CAN_SIG",
    "COPY_CAN_SIGNAL", "SHOW_VALUE", "SHIFT_INDEX", "DIGITAL_OUT", "F1", "F24", "F25", "F0", "RIGHT_DOWN",
    "CAN_1:CAN_2", "start", "stop", "set_cyclic", "signed", "unsigned", "left", "right", "ADDLIMIT",
    "READCANSIGNAL", "0x", "-", "+1", "0b1", "2147483648", "-2147483649", "4294967296", "ffffffff",
    "1e9", " 1 ", "00 11 22", "FF FF FF FF FF FF FF FF FF", "#",
};

class Mutator
{
public:
    explicit Mutator(quint32 seed) : random(seed) {}

    QByteArray mutate(QList<QByteArray> lines)
    {
        const int steps = 1 + bounded(4);
        for (int i = 0; i < steps; ++i)
            step(lines);
        QByteArray bytes = lines.join('\n');
        const int end = bounded(4);
        if (end == 0)
            bytes += '\n';
        else if (end == 1)
            bytes += "\r\n";
        else if (end == 2 && !bytes.isEmpty())
            bytes.chop(bounded(int(std::min<qsizetype>(bytes.size(), 8))) + 1);
        return bytes;
    }

    int bounded(int n) { return n > 0 ? int(random.bounded(quint32(n))) : 0; }

private:
    QByteArray randomField()
    {
        switch (bounded(5)) {
        case 0: return QByteArray();
        case 1: return QByteArray(Keywords[bounded(int(std::size(Keywords)))]);
        case 2: return QByteArray::number(int(random.generate()));
        case 3: return QByteArray(1 + bounded(300), char(0x20 + bounded(0xE0)));
        default: {
            QByteArray bytes;
            for (int i = bounded(12); i > 0; --i)
                bytes += char(bounded(256));
            return bytes;
        }
        }
    }

    void step(QList<QByteArray>& lines)
    {
        if (lines.isEmpty()) {
            lines.append(randomField());
            return;
        }
        const int row = bounded(int(lines.size()));
        QByteArray& line = lines[row];
        QList<QByteArray> fields = line.split(';');
        const int col = bounded(int(fields.size()));
        switch (bounded(14)) {
        case 0:   // drop a line
            lines.removeAt(row);
            return;
        case 1:   // duplicate a line
            lines.insert(row, line);
            return;
        case 2:   // swap two lines
            lines.swapItemsAt(row, bounded(int(lines.size())));
            return;
        case 3:   // drop a field
            fields.removeAt(col);
            break;
        case 4:   // duplicate a field
            fields.insert(col, fields.at(col));
            break;
        case 5:   // swap two fields
            fields.swapItemsAt(col, bounded(int(fields.size())));
            break;
        case 6: { // replace a separator (field or action) by another character
            static const char others[] = {';', ':', ',', '\t', '\r', ' ', '\0', '"', '#'};
            QList<int> places;
            for (int i = 0; i < line.size(); ++i) {
                if (line.at(i) == ';' || line.at(i) == ':')
                    places.append(i);
            }
            if (!places.isEmpty())
                line[places.at(bounded(int(places.size())))] = others[bounded(int(sizeof others))];
            return;
        }
        case 7: { // insert random Latin-1 bytes
            QByteArray bytes;
            for (int i = 1 + bounded(6); i > 0; --i)
                bytes += char(bounded(256));
            line.insert(bounded(int(line.size()) + 1), bytes);
            return;
        }
        case 8:   // truncate the line
            line.truncate(bounded(int(line.size()) + 1));
            return;
        case 9:   // a very long field
            fields[col] = QByteArray(1000 + bounded(4000), char('A' + bounded(26)));
            break;
        case 10:  // an empty field
            fields[col].clear();
            break;
        case 11:  // a keyword or odd value in a field
            fields[col] = QByteArray(Keywords[bounded(int(std::size(Keywords)))]);
            break;
        case 12:  // a random field appended, or an action list lengthened
            if (bounded(2))
                fields.append(randomField());
            else
                fields[col] += ':' + randomField();
            break;
        default:  // a line of random fields
            lines.insert(row, randomField() + ';' + randomField() + ';' + randomField());
            return;
        }
        line = fields.join(';');
    }

    QRandomGenerator random;
};

struct Outcome {
    int read = 0;
    int check = 0;
    int write = 0;
    QString failure;   // empty when every rule held
};

// Reads, checks and saves one file, then reads the save and saves again.
Outcome exercise(const QByteArray& bytes, QChar fieldSep, QChar actionSep, const QDir& dir)
{
    Outcome out;
    const QString input = dir.filePath("input.csv");
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    QFile::remove(first);
    QFile::remove(second);
    if (!testfiles::write(input, bytes)) {
        out.failure = "cannot write the input file";
        return out;
    }

    configGUIparser parser;
    parser.setFieldSeparator(fieldSep);
    parser.setActionSeparator(actionSep);
    out.read = parser.readFile(input);
    if (out.read == configGUIparser::NotAConfiguration) {
        // A mutation gave the first line another separator: one finding names it, no more.
        if (parser.getFindings() != QStringList{parser.lastError()})
            out.failure = QStringLiteral("a file not loaded gave the findings: ") + parser.getFindings().join('|');
        out.write = -1;
        return out;
    }
    if (out.read != 0) {
        out.failure = QStringLiteral("readFile gave %1: %2").arg(out.read).arg(parser.lastError());
        return out;
    }
    out.check = parser.checkConfiguration();
    if (out.check != 0 && out.check != -1) {
        out.failure = QStringLiteral("checkConfiguration gave %1").arg(out.check);
        return out;
    }
    out.write = parser.writeConfig(first);
    if (out.write == -1) {
        if (parser.lastError().isEmpty())
            out.failure = "writeConfig failed without a reason";
        else if (QFile::exists(first))
            out.failure = "writeConfig failed but wrote a file";
        return out;
    }
    if (out.write != 0) {
        out.failure = QStringLiteral("writeConfig gave %1").arg(out.write);
        return out;
    }

    configGUIparser again;
    again.setFieldSeparator(fieldSep);
    again.setActionSeparator(actionSep);
    if (again.readFile(first) != 0) {
        out.failure = "the saved file does not read: " + again.lastError();
        return out;
    }
    const int check = again.checkConfiguration();
    if (check != 0 && check != -1) {
        out.failure = QStringLiteral("checkConfiguration of the saved file gave %1").arg(check);
        return out;
    }
    if (again.writeConfig(second) != 0) {
        out.failure = "the saved file does not save again: " + again.lastError();
        return out;
    }
    if (testfiles::read(second) != testfiles::read(first))
        out.failure = "saving the saved file gives other bytes";
    return out;
}

// The bytes of a file written with ";" and ":" carried over to other separators.
QByteArray withSeparators(QByteArray bytes, char fieldSep, char actionSep)
{
    for (char& c : bytes) {
        if (c == ';')
            c = fieldSep;
        else if (c == ':')
            c = actionSep;
    }
    return bytes;
}

} // namespace

class TestCsvRobustness : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        trace::setEnabled(false);
        // The reader's debug lines for thousands of broken files would drown the test's output.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    }
    void mutatedFixtures_data();
    void mutatedFixtures();
};

void TestCsvRobustness::mutatedFixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::newRow("all_kinds") << "all_kinds.csv" << 0x5eed0001u << 700;
    QTest::newRow("reader_faults") << "reader_faults.csv" << 0x5eed0002u << 650;
    QTest::newRow("check_rules") << "check_rules.csv" << 0x5eed0003u << 650;
}

void TestCsvRobustness::mutatedFixtures()
{
    QFETCH(QString, fixture);
    QFETCH(quint32, seed);
    QFETCH(int, count);
    const QList<QByteArray> lines = fixtureLines(qPrintable(fixture));
    QVERIFY(!lines.isEmpty());
    // Thousands of small saves: in memory where the system offers it.
    QTemporaryDir tmp(testfiles::memoryDirTemplate("tst_csvrobustness"));
    QVERIFY(tmp.isValid());
    const QDir dir(tmp.path());

    Mutator mutator(seed);
    int saved = 0;
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = mutator.mutate(lines);
        QChar fieldSep(';');
        QChar actionSep(':');
        // Every fifth file is read with other separators, carried over into its text: usual
        // ones, swapped ones, and characters that numbers, hex texts and keywords hold.
        if (i % 5 == 4) {
            static const char pairs[][2] = {{',', '|'}, {'\t', ' '}, {':', ';'}, {'\xa7', '\xb6'},
                                            {'.', ','}, {' ', '\t'}, {'0', '1'}, {'A', '_'},
                                            {'-', '+'}, {'x', '#'}, {'S', 'E'}};
            const char* pair = pairs[mutator.bounded(int(std::size(pairs)))];
            bytes = withSeparators(bytes, pair[0], pair[1]);
            fieldSep = QChar::fromLatin1(pair[0]);
            actionSep = QChar::fromLatin1(pair[1]);
        }
        const Outcome outcome = exercise(bytes, fieldSep, actionSep, dir);
        if (!outcome.failure.isEmpty()) {
            const QString kept = dir.filePath(QStringLiteral("failing.csv"));
            testfiles::write(kept, bytes);
            QFAIL(qPrintable(QStringLiteral("file %1 of %2 (seed %3): %4; the input starts with: %5")
                                 .arg(i)
                                 .arg(fixture)
                                 .arg(seed)
                                 .arg(outcome.failure, QString::fromLatin1(bytes.left(400).toPercentEncoding(" ;:")))));
        }
        (outcome.write == 0 ? saved : refused) += 1;
    }
    // The mutations leave enough files intact for the round trip to be exercised.
    QVERIFY2(saved > count / 4, qPrintable(QStringLiteral("saved %1, refused %2").arg(saved).arg(refused)));
}

QTEST_MAIN(TestCsvRobustness)
#include "tst_csvrobustness.moc"
