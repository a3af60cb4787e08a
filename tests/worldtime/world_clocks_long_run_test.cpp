// A program left running: started on 30 December 2026 and ticked minute by minute over the new
// year and around each of the 2027 clock changes of New York, London and Paris, and Sydney, on
// computers set to UTC, Asia/Tokyo and America/New_York, with the home in London or Sydney.
// Every world clock (time, date, analog face, summer-time mark, difference from home) and the
// home's own summer-time flag are checked against the time zone database at every minute.
//
// The location lists' rules change the clock at 02:00 local standard time; the database
// changes London's at 01:00 standard time. The hour either side of any change of a place is
// therefore not compared for that place (the README says so to the user).
#include "support/form_fixture.h"
#include "support/ini_keys.h"

#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/timer.h"
#include "worldtime/analog_clock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace {

struct LongRunCase {
    const char *computerZone;
    const char *home;
};

void PrintTo(const LongRunCase &c, std::ostream *os) { *os << c.computerZone << ", home " << c.home; }

// The factory favourites and their zones in the time zone database.
const std::map<QString, QByteArray> kZoneOfCity = {{QStringLiteral("Cape Town"), "Africa/Johannesburg"},
                                                   {QStringLiteral("Dubai"), "Asia/Dubai"},
                                                   {QStringLiteral("London"), "Europe/London"},
                                                   {QStringLiteral("New York"), "America/New_York"},
                                                   {QStringLiteral("Paris"), "Europe/Paris"},
                                                   {QStringLiteral("Rio de Janeiro"), "America/Sao_Paulo"},
                                                   {QStringLiteral("Sydney"), "Australia/Sydney"},
                                                   {QStringLiteral("Tokyo"), "Asia/Tokyo"}};

QDateTime utcAt(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

// Whether the database changes the zone's clock within an hour of the instant.
bool NearAChange(const QTimeZone &zone, const QDateTime &utc)
{
    const QTimeZone::OffsetData before = zone.previousTransition(utc.addSecs(1));
    const QTimeZone::OffsetData after = zone.nextTransition(utc);
    return (before.atUtc.isValid() && before.atUtc.secsTo(utc) < 3600) ||
           (after.atUtc.isValid() && utc.secsTo(after.atUtc) <= 3600);
}

// "+9 hrs 0 mins": the difference between two offsets from UTC, as the clocks' zone lines
// write it.
QString DifferenceText(int seconds)
{
    if (seconds == 0)
        return QStringLiteral("0 hrs 0 mins");
    const int minutes = std::abs(seconds) / 60;
    return QString(seconds > 0 ? QLatin1Char('+') : QLatin1Char('-')) + QString::number(minutes / 60) +
           QStringLiteral(" hrs ") + QString::number(minutes % 60) + QStringLiteral(" mins");
}

class WorldClocksLongRun : public ::testing::TestWithParam<LongRunCase> {
protected:
    testsupport::FormFixture f{false};
    std::vector<QDateTime> compared;

    void start(const QDateTime &utc)
    {
        f.fake->clock->setUtc(utc, GetParam().computerZone);
        // A later start, so that no first-start choice or prompt comes in between.
        testsupport::SetIniKey(f.fake->file(QStringLiteral("VL600.INI")), QStringLiteral("Settings"),
                               QStringLiteral("Times VL Used: "), QStringLiteral("3"));
        f->FormCreate(f.form.get());
        f->Timer1->setEnabled(false);
        f->show();
        f->PageControl1->setActivePageIndex(pgClocks);
        f->Use24HourClock = true;
        const QString home = QLatin1String(GetParam().home);
        if (f->Home.HomeRecord.City != home)
            f->SelectFavouriteAsHome(slotOf(home));
        ASSERT_EQ(f->Home.HomeRecord.City, home);
    }
    int slotOf(const QString &city)
    {
        for (int i = 1; i <= 8; ++i)
            if (f->Favourites.FavouriteCities[std::size_t(i)] == city)
                return i;
        return 0;
    }

    // One tick at a whole minute, then every clock against the database.
    void tickAt(const QDateTime &utc)
    {
        f.fake->clock->current = utc;
        f->Timer1Timer(f->Timer1);
        check(utc);
    }
    void tickEveryMinute(const QDateTime &from, const QDateTime &to)
    {
        for (QDateTime t = from; t <= to && !HasFatalFailure(); t = t.addSecs(60))
            tickAt(t);
    }

    void check(const QDateTime &utc)
    {
        const QDateTime computer = utc.toTimeZone(QTimeZone(GetParam().computerZone));
        const QTimeZone homeZone(kZoneOfCity.at(f->Home.HomeRecord.City));
        const int homeOffset = homeZone.offsetFromUtc(utc);
        bool anyCompared = false;
        if (!NearAChange(homeZone, utc)) {
            EXPECT_EQ(f->Home.DstInForceNow == 1, homeZone.isDaylightTime(utc))
                << "home's summer time at " << utc.toString(Qt::ISODate).toStdString();
        }
        for (int i = 1; i <= 8; ++i) {
            const QString city = f->Favourites.FavouriteCities[std::size_t(i)];
            const auto zoneId = kZoneOfCity.find(city);
            ASSERT_NE(zoneId, kZoneOfCity.end()) << city.toStdString();
            const QTimeZone zone(zoneId->second);
            if (NearAChange(zone, utc) || NearAChange(homeZone, utc))
                continue;
            anyCompared = true;
            const QDateTime local = utc.toTimeZone(zone);
            SCOPED_TRACE(city.toStdString() + " at " + utc.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(f->ClockTimeLabels[i]->Caption(), local.toString(QStringLiteral("hh:mm")));
            EXPECT_EQ(f->ClockDateLabels[i]->Caption(), local.toString(QStringLiteral("ddd d MMM yyyy")));
            EXPECT_EQ(f->ClockCityLabels[i]->font().underline(), zone.isDaylightTime(utc));
            EXPECT_EQ(f->ClockZoneLabels[i]->Caption(),
                      QStringLiteral("TZ: ") + f->Favourites.FavouriteZoneTexts[std::size_t(i)] + QStringLiteral("; ") +
                          DifferenceText(zone.offsetFromUtc(utc) - homeOffset));
            // The face: the computer's own clock moved on by its offset, on a 12-hour dial.
            const TVornakAnalogClock *face = f->AnalogClocks[i];
            const int shown =
                computer.time().hour() * 60 + computer.time().minute() + face->DifHour() * 60 + face->DifMinute();
            EXPECT_EQ(shown % 720, (local.time().hour() * 60 + local.time().minute()) % 720);
        }
        if (anyCompared)
            compared.push_back(utc);
    }
};

}  // namespace

TEST_P(WorldClocksLongRun, OverTheNewYearAndBothChangesOfSummerTime)
{
    start(utcAt(2026, 12, 30, 0, 0));
    ASSERT_FALSE(HasFatalFailure());
    // Minute by minute from 30 December to 2 January: every place's midnight and new year.
    tickEveryMinute(utcAt(2026, 12, 30, 0, 1), utcAt(2027, 1, 2, 0, 0));
    // Three hours either side of each change of 2027 (the clock jumps between them, as after a
    // sleep): New York 14 March, London and Paris 28 March, Sydney 4 April, Sydney 3 October,
    // London and Paris 31 October, New York 7 November.
    for (const QDateTime &change : {utcAt(2027, 3, 14, 7, 0), utcAt(2027, 3, 28, 1, 0), utcAt(2027, 4, 3, 16, 0),
                                    utcAt(2027, 10, 2, 16, 0), utcAt(2027, 10, 31, 1, 0), utcAt(2027, 11, 7, 6, 0)})
        tickEveryMinute(change.addSecs(-3 * 3600), change.addSecs(3 * 3600));
    // The comparisons did happen on both sides of every change.
    EXPECT_GT(compared.size(), std::size_t(4320 + 6 * 200));
}

INSTANTIATE_TEST_SUITE_P(ComputerZonesAndHomes, WorldClocksLongRun,
                         ::testing::Values(LongRunCase{"UTC", "London"}, LongRunCase{"UTC", "Sydney"},
                                           LongRunCase{"Asia/Tokyo", "London"}, LongRunCase{"Asia/Tokyo", "Sydney"},
                                           LongRunCase{"America/New_York", "London"},
                                           LongRunCase{"America/New_York", "Sydney"}),
                         [](const ::testing::TestParamInfo<LongRunCase> &info) {
                             QString name = QLatin1String(info.param.computerZone) + QStringLiteral("_home_") +
                                            QLatin1String(info.param.home);
                             name.replace(QLatin1Char('/'), QLatin1Char('_'));
                             return name.toStdString();
                         });
