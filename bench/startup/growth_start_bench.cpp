// Whether a later start grows with the user's data: from exec to the first frame on the screen
// (first_frame.h), Velmiro, the program users run, on a program folder holding the factory's
// data and on one holding a thousand times as much, alternately first:
//   - the chosen event scheme with its 49 events a thousand times over (49,000),
//   - 1,500 contacts (ten times the 150 the book holds),
//   - a diary entry on every day of 100 years around this one (the ten-year file, the 2010 file
//     and a file for each other year), each of 120 to 255 characters, one in three of several
//     lines, some with letters beyond ASCII.
// With VELMIRO_OTHER_PROGRAM naming another build of the program (the last release's, say),
// its starts on folders of its own join each round, so that both are timed under the same load;
// its factory folder is VELMIRO_OTHER_FACTORY, or the one beside its build's src/.
// The counters give the medians in milliseconds and the medians of the paired ratios:
//   growth           Velmiro at 1000x over Velmiro at 1x in the same round (1 is no growth)
//   other_growth     the same for the other program
//   ratio_1x, ratio_1000x  Velmiro over the other program on the same data (below 1 is faster)
// bench/startup/peer --growth runs this under xvfb-run with openbox.
#include "first_frame.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace {

using startbench::median;

constexpr int kTimes = 1000;
constexpr int kContacts = 1500;
constexpr int kDiaryYears = 100;

bool writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size();
}

// The scheme file's version and count, then its events of twelve lines each, a thousand times.
bool manyEvents(const QString &scheme)
{
    QFile file(scheme);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int count = lines.value(1).toInt();
    if (count <= 0 || lines.size() < 3 + count * 12 - 1)
        return false;
    QStringList events = lines.mid(3, count * 12);
    while (events.size() < count * 12)
        events << QString();
    QStringList out{lines[0], QString::number(count * kTimes), QString()};
    out.reserve(3 + count * 12 * kTimes);
    for (int i = 0; i < kTimes; ++i)
        out += events;
    return writeLines(scheme, out);
}

QString contactField(int k, int field)
{
    static const std::array<const char *, 8> names{"Smith",  "Jones",  "Müller", "García",
                                                   "Nguyen", "O'Neil", "Dubois", "Kowalski"};
    const QString name = QString::fromUtf8(names[std::size_t(k % 8)]);
    switch (field) {
    case 0: return k % 2 ? QStringLiteral("Mr") : QStringLiteral("Ms");
    case 1: return name + QString::number(k);
    case 2: return QStringLiteral("Alex");
    case 3: return QStringLiteral("Company %1 Ltd").arg(k);
    case 4: return QStringLiteral("Engineer");
    case 5: return QStringLiteral("https://example.org/%1").arg(k);
    case 12:
    case 13:
    case 14:
    case 16: return QStringLiteral("+44 20 7946 %1").arg(k % 10000, 4, 10, QLatin1Char('0'));
    case 15: return QString::number(k % 1000);
    case 17:
    case 18: return QStringLiteral("alex.%1@example.org").arg(k);
    case 19: return QStringLiteral("Met at the conference\u2028Call back in spring");
    case 20: return QString::number(k % 2);
    default: return QStringLiteral("%1 High Street line %2").arg(k).arg(field - 5);
    }
}

bool manyContacts(const QString &path)
{
    QStringList lines{QString::number(kContacts), QString()};
    for (int k = 1; k <= kContacts; ++k) {
        for (int field = 0; field < 21; ++field)
            lines << contactField(k, field);
        lines << QString();
    }
    return writeLines(path, lines);
}

// A day's entry of 120 to 255 characters; one in three of several lines, one in five with
// letters beyond ASCII.
QString diaryEntry(int year, int slot)
{
    const int n = year * 400 + slot;
    QString text = QStringLiteral("Day %1 of %2: ").arg(slot).arg(year);
    const int length = 120 + (n * 37) % 136;
    const QString words = n % 5 == 0 ? QStringLiteral("Café in Zürich with Renée, then the museum. ")
                                     : QStringLiteral("Walked to the market, wrote letters, read a book. ");
    while (text.size() < length)
        text += words;
    text.truncate(length);
    if (n % 3 == 0)
        text[length / 2] = QChar(0x2028);
    return text;
}

bool manyDiaries(const QString &data)
{
    const int first = QDate::currentDate().year() - kDiaryYears / 2;
    QStringList tenYears;
    for (int slot = 1; slot <= 366; ++slot)
        for (int year = 2000; year <= 2009; ++year)
            tenYears << diaryEntry(year, slot);
    if (!writeLines(data + QStringLiteral("/DIARY.TXT"), tenYears))
        return false;
    for (int year = first; year < first + kDiaryYears; ++year) {
        if (year >= 2000 && year <= 2009)
            continue;
        QStringList lines;
        for (int slot = 1; slot <= 366; ++slot)
            lines << diaryEntry(year, slot);
        const QString path = year == 2010 ? data + QStringLiteral("/DIARY_2010.TXT")
                                          : data + QStringLiteral("/DIARIES/DIARY_%1.TXT").arg(year);
        if (!writeLines(path, lines))
            return false;
    }
    return true;
}

struct Program {
    QString path, factory, name;
    struct Folder {
        QString path;
        std::vector<double> ms;
    };
    Folder one, many;  // the factory's data, a thousand times as much
    QStringList arguments(const Folder &f) const
    {
        return {QStringLiteral("--appdir"), f.path, QStringLiteral("--factory"), factory};
    }
};

void Growth(benchmark::State &state)
{
    startbench::FirstFrameClock clock;
    QTemporaryDir temporary;
    QString why;
    if (!clock.open(&why) || !temporary.isValid()) {
        state.SkipWithError(why.isEmpty() ? "no temporary folder" : qPrintable(why));
        return;
    }
    const QString home = temporary.filePath(QStringLiteral("home"));
    std::vector<Program> programs{
        {QStringLiteral(VELMIRO_PROGRAM), QStringLiteral(VELMIRO_FACTORY_DIR), QStringLiteral("velmiro"), {}, {}}};
    if (const QString other = qEnvironmentVariable("VELMIRO_OTHER_PROGRAM"); !other.isEmpty()) {
        QString factory = qEnvironmentVariable("VELMIRO_OTHER_FACTORY");
        if (factory.isEmpty())
            factory = QFileInfo(other).absolutePath() + QStringLiteral("/../factory");
        programs.push_back({other, QDir(factory).absolutePath(), QStringLiteral("other"), {}, {}});
    }
    for (Program &p : programs) {
        p.one.path = temporary.filePath(p.name + QStringLiteral("-1x"));
        p.many.path = temporary.filePath(p.name + QStringLiteral("-1000x"));
        for (Program::Folder *f : {&p.one, &p.many}) {
            // The first start seeds the folder; the data is put in after it, then one more
            // start reads it before the timed ones.
            if (clock.time(home, p.path, p.arguments(*f), startbench::seededFolder(f->path)).frameMs < 0 ||
                !startbench::startedBefore(f->path)) {
                state.SkipWithError(qPrintable(QStringLiteral("no first start of ") + p.path));
                return;
            }
            if (f == &p.many && !(manyEvents(f->path + QStringLiteral("/Data/Scheme601.TXT")) &&
                                  manyContacts(f->path + QStringLiteral("/Data/CONTACTS.TXT")) &&
                                  manyDiaries(f->path + QStringLiteral("/Data")))) {
                state.SkipWithError("the data could not be written");
                return;
            }
            clock.time(home, p.path, p.arguments(*f));
        }
    }
    std::vector<std::pair<const Program *, Program::Folder *>> order;
    for (Program &p : programs)
        order.insert(order.end(), {{&p, &p.one}, {&p, &p.many}});
    int round = 0;
    for (auto _ : state) {
        // Each round starts with another of the folders, in turn.
        double total = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto [p, f] = order[(i + std::size_t(round)) % order.size()];
            const double ms = clock.time(home, p->path, p->arguments(*f)).frameMs;
            if (ms < 0) {
                state.SkipWithError("a start showed no drawn window");
                return;
            }
            f->ms.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000.0);
        ++round;
    }
    const auto ratios = [](const std::vector<double> &a, const std::vector<double> &b) {
        std::vector<double> r;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            r.push_back(a[i] / b[i]);
        return r;
    };
    const Program &ours = programs[0];
    startbench::setMedians(state, {{"velmiro_1x_ms", ours.one.ms},
                                   {"velmiro_1000x_ms", ours.many.ms},
                                   {"growth", ratios(ours.many.ms, ours.one.ms)}});
    if (programs.size() > 1) {
        const Program &other = programs[1];
        startbench::setMedians(state, {{"other_1x_ms", other.one.ms},
                                       {"other_1000x_ms", other.many.ms},
                                       {"other_growth", ratios(other.many.ms, other.one.ms)},
                                       {"ratio_1x", ratios(ours.one.ms, other.one.ms)},
                                       {"ratio_1000x", ratios(ours.many.ms, other.many.ms)}});
    }
}

}  // namespace

// Nine rounds a run.
BENCHMARK(Growth)->Apply([](benchmark::internal::Benchmark *b) {
    startbench::inRounds(b, 9, benchmark::kMillisecond);
});
