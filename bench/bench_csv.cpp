// Times loading, checking and saving CSV configurations of 1,000, 10,000 and 100,000 action
// lines (with timer and key events that list them) and prints the peak memory of each step.
// Usage: bench_csv [action-count ...]

#include "model/parser/configguiparser.h"
#include "common/trace.h"
#include "model/trelondata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Peak resident memory since the last reset, in KiB (Linux: VmHWM, reset through clear_refs).
long peakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The value after the six-character tag is parsed by stol, which skips the blanks and stops at
    // the unit; without such a line the result is -1.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Current resident memory, read the same way from VmRSS, taken once as the base that every peak
// includes.
long currentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void resetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    // Writing 5 to clear_refs resets the peak resident size, so each step's VmHWM covers only that
    // step, though it still includes the memory already held.
    clearRefs << "5";
}

// A clean configuration: every reference resolves, so the check finds nothing.
QByteArray generate(int actions)
{
    QByteArray out;
    out.reserve(qsizetype(actions) * 90);
    out += "TrelonClientConfiguration;Bench\nSPECVERSION;0.0.0.3\n";
    out += "CAN_1;Body;1;highspeed;500000;0000\nCAN_2;Chassis;1;lowspeed;125000;0000\n";
    // There is one timer per ten actions plus one, so 1,000 actions give 101 timers.
    const int timers = actions / 10 + 1;
    for (int i = 0; i < actions; ++i) {
        const QByteArray id = "a" + QByteArray::number(i);
        // Each group of seven consecutive lines shares a CAN id, written in hex from 0x100 over
        // 0x600 values.
        const QByteArray canId = QByteArray::number(0x100 + (i / 7) % 0x600, 16);
        switch (i % 7) {
        case 0: out += "ACTION;SET_CAN;" + id + ";set;0;CAN_1;0;" + canId + ";8;00 11 22 33 44 55 66 77;FF FF\n"; break;
        case 1: out += "ACTION;SEND_CAN;" + id + ";send;0;CAN_1;0;" + canId + ";;;0;0;0;;;;;\n"; break;
        case 2:
            out += "ACTION;MODIFY_CAN_SIG;" + id + ";mod;0;CAN_1;0;" + canId + ";ADDLIMIT;0;8;1;0;0;ff\n";
            break;
        case 3:
            out += "ACTION;COPY_CAN_SIGNAL;" + id + ";copy;0;CAN_1;0;" + canId + ";READCANSIGNAL;8;8;v"
                + QByteArray::number(i) + ";0\n";
            break;
        case 4:
            // Shows the variable written by the copy action on the line before, since the i before
            // a case 4 always falls in case 3.
            out += "ACTION;SHOW_VALUE;" + id + ";show;0;1;1;1;v" + QByteArray::number(i - 1)
                + ";0;1;5;unsigned;right\n";
            break;
        case 5: out += "ACTION;SET_TEXT;" + id + ";text;0;1;1;1;Hello\n"; break;
        default:
            out += "ACTION;SET_TIMER;" + id + ";timer;0;T" + QByteArray::number(i % timers) + ";start;100\n";
            break;
        }
    }
    out += "INITIALIZATION;a0\n";
    for (int t = 0; t < timers; ++t) {
        QByteArray list;
        // Timer t lists actions a(10t) to a(10t+9); a timer whose range lies past the last action,
        // such as T100 for 1,000 actions, lists a0 instead so that no list is empty.
        for (int i = t * 10; i < t * 10 + 10 && i < actions; ++i)
            list += (list.isEmpty() ? "" : ":") + QByteArray("a") + QByteArray::number(i);
        if (list.isEmpty())
            list = "a0";
        out += "TIMER;T" + QByteArray::number(t) + ";" + list + ";;" + QByteArray::number(t + 1) + "\n";
    }
    out += "KEY_PRESSED;F1;a1:a2:a3\nKEY_RELEASED;F2;a4\n";
    return out;
}

void run(int actions, const QString& folder)
{
    const QString input = folder + QStringLiteral("/in_%1.csv").arg(actions);
    const QString output = folder + QStringLiteral("/out_%1.csv").arg(actions);
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(generate(actions)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
            return;
        }
    }

    configGUIparser parser;
    // The separators are set before reading: ':' splits an event's action list and ';' splits
    // fields, as generate writes them.
    parser.setActionSeparator(':');
    parser.setFieldSeparator(';');
    QElapsedTimer timer;
    const long base = currentKiB();

    resetPeak();
    timer.start();
    const int loaded = parser.readFile(input);
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    const long loadPeak = peakKiB();
    // Findings are counted after loading and again after checking.
    const int findings = int(parser.getFindings().size());

    resetPeak();
    timer.restart();
    const int checked = parser.checkConfiguration();
    const double checkMs = double(timer.nsecsElapsed()) / 1e6;
    const long checkPeak = peakKiB();
    const int checkFindings = int(parser.getFindings().size());

    resetPeak();
    timer.restart();
    const int saved = parser.writeConfig(output);
    const double saveMs = double(timer.nsecsElapsed()) / 1e6;
    const long savePeak = peakKiB();

    const bool same = [&] {
        // Input and output are compared by byte count only, as the round-trip measure.
        QFile a(input), b(output);
        return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.size() == b.size();
    }();
    std::printf("%7d actions | load %9.1f ms peak %7ld KiB | check %8.1f ms peak %7ld KiB | save %8.1f ms peak %7ld "
                "KiB | base %ld KiB | results %d/%d/%d, findings %d/%d, sizes %s\n",
                actions, loadMs, loadPeak, checkMs, checkPeak, saveMs, savePeak, base, loaded, checked, saved,
                findings, checkFindings, same ? "equal" : "differ");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the benchmark run without a display unless a platform has
    // already been chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    trace::setEnabled(false);

    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000, 100000};

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    for (int actions : sizes)
        run(actions, folder.path());
    return 0;
}
