// The event schemes the program ships: they read cleanly, and their rules give the dates that
// independent references give (tests/data/organiser, made by tools/organiser_reference).
#include "organiser/core/year_events.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QStringList>

#include <map>
#include <set>

using namespace organiser;

namespace {

using testsupport::kFactoryData;
const QString kTestData = QStringLiteral(VELMIRO_TEST_DATA_DIR "/organiser/");

struct Scheme {
    QString file;
    TEventTable table{};
    int count = 0;
};

Scheme LoadScheme(const QString &file)
{
    Scheme s;
    s.file = file;
    const SchemeReadResult r = ReadSchemeFile(kFactoryData + file, s.table, s.count);
    EXPECT_TRUE(r.Opened) << file.toStdString();
    EXPECT_TRUE(r.Problems.isEmpty()) << DescribeProblems(file, r.Problems).toStdString();
    EXPECT_EQ(r.Version, CurrentSchemeVersion);
    return s;
}

const QStringList kSchemeFiles{"Scheme601.TXT", "Scheme602.TXT", "Scheme603.TXT", "Scheme604.TXT", "Scheme605.TXT"};

// The checks of every year leave the season starts out: the library has its own tests.
SeasonClock NoSeasons(SeasonKind, int, int, double, int) { return {1, 0, 0}; }

// The dates of the active events of a scheme in a year, by name.
std::multimap<QString, QDate> Place(const Scheme &s, int year, YearPlacement *out = nullptr,
                                    SeasonSource seasons = NoSeasons)
{
    TEventTable table = s.table;
    TYearEvents ye{};
    const YearPlacement p = PlaceYearEvents(table, s.count, YearContext{year, 51.5, 0, 0, seasons}, ye);
    if (out)
        *out = p;
    std::multimap<QString, QDate> dates;
    for (int i = 1; i <= p.ActiveEventCount; ++i) {
        const TYearEventRec &e = ye[static_cast<std::size_t>(i)];
        if (e.Day <= 31)
            dates.emplace(e.Name, QDate(year, e.Month, e.Day));
    }
    return dates;
}

std::string Iso(const QDate &d) { return d.toString(Qt::ISODate).toStdString(); }

QStringList DataLines(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines;
    for (const QByteArray &l : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(l).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

}  // namespace

TEST(FactorySchemes, ReadCleanlyAndPlaceEveryYear)
{
    for (const QString &file : kSchemeFiles) {
        const Scheme s = LoadScheme(file);
        EXPECT_GT(s.count, 0);
        for (int i = 1; i < s.count; ++i)  // stored in name order
            EXPECT_LT(s.table[static_cast<std::size_t>(i)].Name, s.table[static_cast<std::size_t>(i + 1)].Name);
        // Every calculated code once, so the user can switch each on.
        std::set<int> codes;
        for (int i = 1; i <= s.count; ++i)
            if (s.table[static_cast<std::size_t>(i)].Calculated == QLatin1String("True"))
                codes.insert(FieldNumber(s.table[static_cast<std::size_t>(i)].Day));
        for (int code = 33; code <= 53; ++code)
            EXPECT_TRUE(codes.count(code)) << file.toStdString() << " code " << code;
        for (int year : {1753, 1900, 2000, 2024, 2025, 2100, 2150}) {
            YearPlacement p;
            Place(s, year, &p, SeasonStartLocal);
            EXPECT_TRUE(p.Problems.isEmpty()) << file.toStdString() << " " << year;
            EXPECT_LE(p.ActiveEventCount, MaxActiveEvents);
        }
    }
}

TEST(FactorySchemes, ExtraEventsFileHoldsTheTwentyOneCalculatedRows)
{
    QFile f(kFactoryData + "v6 Extra Events.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString());  // the file ends with a line end
    ASSERT_EQ(lines.size(), ExtraEventCount * LinesPerEvent);
    std::set<int> codes;
    for (int i = 0; i < ExtraEventCount; ++i) {
        const QStringList block = lines.mid(i * LinesPerEvent, LinesPerEvent);
        EXPECT_EQ(block[7], "True");
        EXPECT_EQ(block[11], "");
        codes.insert(block[1].toInt());
    }
    EXPECT_EQ(codes.size(), 21u);
    EXPECT_EQ(*codes.begin(), 33);
    EXPECT_EQ(*codes.rbegin(), 53);
}

TEST(FactorySchemes, EasterFeastsFollowAnIndependentComputus)
{
    // tools/organiser_reference/christian_feasts.py: Oudin's algorithm, checked against Gauss.
    struct Feast {
        const char *name;
        int column;
    };
    const Feast feasts[] = {
        {"Good Friday", 0}, {"Easter Sunday", 1}, {"Ascension Day", 2}, {"Pentecost (Whit Sunday)", 3}};
    std::vector<Scheme> schemes;
    for (const QString &file : kSchemeFiles)
        schemes.push_back(LoadScheme(file));

    const QStringList reference = DataLines(kTestData + "christian_feasts.txt");
    ASSERT_EQ(reference.size(), 2150 - 1753 + 1);
    std::map<QString, int> checked;
    for (const QString &line : reference) {
        const QStringList f = line.split(QLatin1Char(' '));
        const int year = f[0].toInt();
        for (const Scheme &s : schemes) {
            const auto dates = Place(s, year);
            for (const Feast &feast : feasts) {
                const QDate expected(year, f[1 + 2 * feast.column].toInt(), f[2 + 2 * feast.column].toInt());
                const auto [from, to] = dates.equal_range(QLatin1String(feast.name));
                for (auto it = from; it != to; ++it) {
                    EXPECT_EQ(it->second, expected) << s.file.toStdString() << " " << feast.name;
                    ++checked[QLatin1String(feast.name)];
                }
            }
        }
    }
    // Each feast is active in at least one scheme for every year.
    for (const Feast &feast : feasts)
        EXPECT_GE(checked[QLatin1String(feast.name)], 2150 - 1753 + 1) << feast.name;
}

// Days that a perpetual rule cannot give: holidays proclaimed for one year only, a holiday that
// did not exist yet, and an observed day that falls in the year before (a move never leaves the
// year, so the rule keeps the holiday on its own Saturday).
struct Exception {
    const char *region;
    QDate published;  // published, not given by the rules
    QDate byRule;     // given by the rules, not published
};
const Exception kExceptions[] = {
    {"UK", QDate(2020, 5, 8), QDate(2020, 5, 4)},    // early May holiday moved to VE day
    {"UK", QDate(2022, 6, 2), QDate(2022, 5, 30)},   // spring holiday moved for the Platinum Jubilee
    {"UK", QDate(2022, 6, 3), QDate()},              // Platinum Jubilee
    {"UK", QDate(2022, 9, 19), QDate()},             // state funeral of Queen Elizabeth II
    {"UK", QDate(2023, 5, 8), QDate()},              // coronation of King Charles III
    {"US", QDate(), QDate(2020, 6, 19)},             // Juneteenth became a holiday in 2021
    {"US", QDate(2021, 12, 31), QDate(2022, 1, 1)},  // New Year's Day 2022 observed in 2021
    {"US", QDate(2027, 12, 31), QDate(2028, 1, 1)},  // New Year's Day 2028 observed in 2027
};

TEST(FactorySchemes, PublicHolidaysOfTheUkAndTheUs)
{
    // tools/organiser_reference/public_holidays.js: gov.uk bank holidays of England and Wales,
    // the federal holidays of OPM.
    struct Region {
        const char *code;
        QString file;
    };
    const Region regions[] = {{"UK", "Scheme601.TXT"}, {"US", "Scheme602.TXT"}};
    const QStringList reference = DataLines(kTestData + "public_holidays_2020_2030.txt");
    for (const Region &region : regions) {
        const Scheme s = LoadScheme(region.file);
        for (int year = 2020; year <= 2030; ++year) {
            std::multiset<std::string> expected;
            for (const QString &line : reference) {
                const QStringList f = line.split(QLatin1Char(' '));
                if (f[0] == QLatin1String(region.code) && f[1].toInt() == year)
                    expected.insert(Iso(QDate(year, f[2].toInt(), f[3].toInt())));
            }
            ASSERT_FALSE(expected.empty());
            for (const Exception &e : kExceptions) {
                if (QLatin1String(e.region) != QLatin1String(region.code))
                    continue;
                if (e.published.year() == year)
                    expected.erase(expected.find(Iso(e.published)));
                if (e.byRule.year() == year)
                    expected.insert(Iso(e.byRule));
            }

            // The public holidays of the scheme, without the other nations' own days.
            TEventTable table = s.table;
            TYearEvents ye{};
            const YearPlacement p = PlaceYearEvents(table, s.count, YearContext{year, 51.5, 0, 0, NoSeasons}, ye);
            std::multiset<std::string> placed;
            for (int i = 1; i <= p.ActiveEventCount; ++i) {
                const TYearEventRec &e = ye[static_cast<std::size_t>(i)];
                if (e.Category == 14 && !e.Name.contains(QLatin1String("(Scotland)")) &&
                    !e.Name.contains(QLatin1String("(Northern Ireland)")))
                    placed.insert(Iso(QDate(year, e.Month, e.Day)));
            }
            EXPECT_EQ(placed, expected) << region.code << " " << year;
        }
    }
}
