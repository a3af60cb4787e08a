// Cost of reading an event scheme and placing its events in a year: what every date change
// pays (the events are re-read for the shown year each time); and of reading a scheme file made
// elsewhere that holds far more events than the 200 kept, which should cost what a file of 200
// costs.
#include "organiser/core/day_lines.h"
#include "organiser/core/year_events.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

using namespace organiser;

namespace {

// The largest factory scheme by number of events.
QString LargestScheme()
{
    QString best;
    int most = -1;
    const QDir data(QStringLiteral(VELMIRO_FACTORY_DIR "/Data"));
    for (const QFileInfo &fi : data.entryInfoList({QStringLiteral("Scheme6*.TXT")}, QDir::Files)) {
        TEventTable table{};
        int count = 0;
        ReadSchemeFile(fi.filePath(), table, count);
        if (count > most) {
            most = count;
            best = fi.filePath();
        }
    }
    return best;
}

// Argument 1: a new year every time (the season starts are searched anew); 0: the same year
// again, as at a date change within the shown year.
void BM_ReadEventsAndPlaceYear(benchmark::State &state)
{
    const QString path = LargestScheme();
    const bool newYearEachTime = state.range(0) == 1;
    TEventTable table{};
    TYearEvents year{};
    int count = 0;
    int y = 2025;
    for (auto _ : state) {
        const ReadEventsResult r = ReadEvents(path, table, count, YearContext{y, 51.5, 0, 0}, year);
        SortYearEventsByDate(year);
        benchmark::DoNotOptimize(r.Year.ActiveEventCount);
        if (newYearEachTime)
            y = y == 2150 ? 1753 : y + 1;
    }
    state.SetLabel(QFileInfo(path).fileName().toStdString() + ", " + std::to_string(count) + " events");
}
BENCHMARK(BM_ReadEventsAndPlaceYear)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Every calculated code switched on: Chinese New Year and Passover are the costly ones.
void BM_PlaceYearAllCalculatedCodes(benchmark::State &state)
{
    TEventTable table{};
    int count = 0;
    for (int code = 33; code <= 54; ++code)
        table[static_cast<std::size_t>(++count)] = {QStringLiteral("c%1").arg(code),
                                                    QString::number(code),
                                                    "7",
                                                    "0",
                                                    "0",
                                                    "0",
                                                    "True",
                                                    "True",
                                                    "3",
                                                    "False",
                                                    "2002"};
    TYearEvents year{};
    int y = 1753;
    for (auto _ : state) {
        TEventTable copy = table;
        benchmark::DoNotOptimize(PlaceYearEvents(copy, count, YearContext{y, 51.5, 0, 0}, year).ActiveEventCount);
        y = y == 2150 ? 1753 : y + 1;
    }
}
BENCHMARK(BM_PlaceYearAllCalculatedCodes)->Unit(benchmark::kMicrosecond);

// A "7.00" scheme file of n events (one in three a weekday rule), made once per size.
QString SchemeOfEvents(int n)
{
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    if (const auto found = made.find(n); found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("Scheme%1.TXT").arg(n));
    QByteArray bytes = "7.00\r\n" + QByteArray::number(n) + "\r\n\r\n";
    for (int i = 1; i <= n; ++i)
        bytes += "Event number " + QByteArray::number(i) + "\r\n" + QByteArray::number(1 + i % 28) + "\r\n" +
                 (i % 3 ? "7" : "2") + "\r\n" + QByteArray::number(i % 12) +
                 "\r\n0\r\n0\r\nTrue\r\nFalse\r\n11\r\nFalse\r\n2002\r\n\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
    return made[n] = path;
}

// Argument: the events the file holds; the table keeps 200 of them.
void BM_ReadSchemeFileOfManyEvents(benchmark::State &state)
{
    const QString path = SchemeOfEvents(int(state.range(0)));
    TEventTable table{};
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSchemeFile(path, table, count).Opened);
    state.SetLabel(std::to_string(QFileInfo(path).size()) + " bytes, " + std::to_string(count) + " events kept");
}
BENCHMARK(BM_ReadSchemeFileOfManyEvents)->Arg(200)->Arg(49000)->Unit(benchmark::kMicrosecond);

}  // namespace
