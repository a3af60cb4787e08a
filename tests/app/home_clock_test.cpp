// The tick runs on the home's clock whatever zone the computer is set to: a home in London on a
// computer set to Tokyo, and a home in Helsinki on a computer set to UTC. Today, the clock lines,
// the alarms and the home's sky must be those of the home's own clock. The expected readings of
// the home's clock come from the time zone database; London's sunrise and sunset from
// astronomy-engine 2.1.19 (tests/data/astronomy/lunar_dx_rise_set_2025.csv, made by
// tools/astronomy_reference).
#include "support/form_fixture.h"
#include "support/ini_keys.h"

#include "organiser/core/alarm_builder.h"
#include "support/qt_print.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/timer.h"
#include "worldtime/desk_clock_form.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QDateTime utcAt(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// The home's clock by the time zone database, written as the Calendar page's clock line is
// with the 24-hour clock.
QString ClockLine(const QDateTime &onHomeClock)
{
    return onHomeClock.toString(QStringLiteral("dddd, d MMMM yyyy 'at' HH:mm:ss"));
}

// Minutes of a day of a "HH:MM" text.
int MinutesOf(const QString &hhmm) { return hhmm.left(2).toInt() * 60 + hhmm.mid(3, 2).toInt(); }

// A main window started with the computer's clock at a universal instant in a zone.
struct StartedAt {
    testsupport::FormFixture f{false};

    // timesUsed "0" is a first start, whose home is the city of the computer's zone; a later
    // start keeps the saved home (London in the factory settings).
    StartedAt(const QDateTime &utc, const char *computerZone, const char *timesUsed = "3")
    {
        f.fake->clock->setUtc(utc, computerZone);
        f.fake->net->online = false;  // the internet task stays quiet
        testsupport::SetIniKey(f.fake->file(QStringLiteral("VL600.INI")), QStringLiteral("Settings"),
                               QStringLiteral("Times VL Used: "), QLatin1String(timesUsed));
        testsupport::SetIniKey(f.fake->file(QStringLiteral("VL600.INI")), QStringLiteral("Settings"),
                               QStringLiteral("Show At Startup: "), QStringLiteral("0"));
        if (QLatin1String(timesUsed) == QLatin1String("0"))
            f.fake->forgetInstallation();
        f->FormCreate(f.form.get());
        f->Timer1->setEnabled(false);
        f->show();
        f->Use24HourClock = true;
    }
    TForm1 *operator->() { return f.form.get(); }

    // One pass of the tick at a universal instant, then what the event loop runs after it (the
    // alarm boxes).
    void tickAt(const QDateTime &utc, bool fullRefresh = false)
    {
        f.fake->clock->current = utc;
        if (fullRefresh)
            f->NeedsFullRefresh = true;
        f->Timer1Timer(f->Timer1);
        QCoreApplication::sendPostedEvents(f.form.get(), QEvent::MetaCall);
    }
    QDate today() { return QDate(f->TodayYear, f->TodayMonth, f->TodayDay); }
    QStringList boxesShown()
    {
        QStringList texts;
        for (const auto &box : f.fake->dialogs->shown)
            texts << box.text;
        return texts;
    }
    void setAlarm(int k, bool onDate, bool onTime, QDate date, QTime time, const char *note)
    {
        organiser::TAlarmClock &a = f->AlarmClocks[k];
        a = organiser::testing::Alarm(onDate, onTime, date, time);
        a.Sound = organiser::SoundNone;
        a.Note = QLatin1String(note);
    }
    // The home's sky as the pages show it.
    QStringList skyLines()
    {
        QStringList lines;
        for (ui::TLabel *l :
             std::initializer_list<ui::TLabel *>{f->Label493, f->AstroLabel6, f->AstroLabel23, f->AstroLabel9,
                                                 f->AstroLabel16, f->RxAstroLabel22, f->AstroLabel644})
            lines << (l ? l->Caption() : QStringLiteral("<none>"));
        return lines;
    }
};

// The Calendar page's clock line, which is written while that page is shown: the page is brought
// forward (it takes the line from the clock then) and the page shown before comes back.
QString CalendarClockLine(StartedAt &w)
{
    const int shown = w->PageControl1->ActivePageIndex();
    w->PageControl1->setActivePageIndex(pgCalendar);
    const QString line = w->Label489->Caption();
    w->PageControl1->setActivePageIndex(shown);
    return line;
}

// The home's sky and clock line at a universal instant, on the window under test and on one
// whose computer is set to the home's own zone.
void ExpectTheSameSky(StartedAt &w, StartedAt &same, const QDateTime &utc)
{
    same->PageControl1->setActivePageIndex(pgAstronomy);
    same.tickAt(utc, true);
    w.tickAt(utc, true);
    EXPECT_FALSE(w.skyLines().contains(QStringLiteral("<none>")));
    EXPECT_EQ(w.skyLines(), same.skyLines());
    EXPECT_EQ(CalendarClockLine(w), CalendarClockLine(same));
}

}  // namespace

TEST(HomeClock, HomeInLondonOnAComputerSetToTokyo)
{
    // 20:00 UT on 15 July 2025: 21:00 in London (summer time), already 05:00 on 16 July in Tokyo.
    const QTimeZone london(QByteArrayLiteral("Europe/London"));
    StartedAt w(utcAt(2025, 7, 15, 19, 59), "Asia/Tokyo");
    ASSERT_EQ(w->Home.HomeRecord.City, "London");
    w->PageControl1->setActivePageIndex(pgAstronomy);
    w.setAlarm(1, true, true, QDate(2025, 7, 15), QTime(21, 0, 30), "Call home");
    w.setAlarm(2, true, false, QDate(2025, 7, 16), QTime(), "Tokyo's date");

    const QDateTime at = utcAt(2025, 7, 15, 20, 0);
    w.tickAt(at, true);
    const QDateTime onHomeClock = at.toTimeZone(london);
    ASSERT_EQ(onHomeClock.date(), QDate(2025, 7, 15));
    EXPECT_EQ(w.today(), onHomeClock.date());
    ASSERT_NE(w->Label489, nullptr);
    EXPECT_EQ(CalendarClockLine(w), ClockLine(onHomeClock));
    EXPECT_EQ(w->Home.DstInForceNow, 1);
    EXPECT_TRUE(w.boxesShown().isEmpty()) << w.boxesShown().join(QLatin1Char('|')).toStdString();

    // The alarm rings at the home's 21:00:30 on the home's date; Tokyo's date rings nothing.
    w.tickAt(at.addSecs(30));
    EXPECT_EQ(w.boxesShown(), QStringList{QStringLiteral("Call home")});

    // The desk clock shows the home's time too.
    w->Image3Click(nullptr);
    ASSERT_NE(w->Form6, nullptr);
    w->Form6->Timer1Timer(nullptr);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^(21:00:30|9:00:30 pm)$")).match(w->Form6->Label1->Caption()).hasMatch())
        << w->Form6->Label1->Caption().toStdString();

    // London's sunrise and sunset of 15 July 2025 (day 196) in seconds of standard time:
    // 14472 and 72669, shown an hour on by the summer time the database gives.
    const int summer = london.offsetFromUtc(at) - london.standardTimeOffset(at);
    ASSERT_EQ(summer, 3600);
    ASSERT_NE(w->Label493, nullptr);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Sunrise: (\\d\\d:\\d\\d), Transit: \\d\\d:\\d\\d \\(Day Length: \\d{1,2}h "
                                          "\\d\\dm\\), Sunset: (\\d\\d:\\d\\d)$"))
            .match(w->Label493->Caption());
    ASSERT_TRUE(m.hasMatch()) << w->Label493->Caption().toStdString();
    EXPECT_LE(std::abs(MinutesOf(m.captured(1)) * 60 - (14472 + summer)), 90) << m.captured(1).toStdString();
    EXPECT_LE(std::abs(MinutesOf(m.captured(2)) * 60 - (72669 + summer)), 90) << m.captured(2).toStdString();

    // The same sky as on a computer set to London's own zone.
    StartedAt same(utcAt(2025, 7, 15, 19, 59), "Europe/London");
    ExpectTheSameSky(w, same, at);
}

TEST(HomeClock, HomeInHelsinkiOnAComputerSetToUtc)
{
    // A first start on a computer set to Helsinki's zone makes Helsinki the home; the computer is
    // then set to UTC. 22:30 UT on 15 July 2025 is 01:30 on 16 July in Helsinki (summer time).
    const QTimeZone helsinki(QByteArrayLiteral("Europe/Helsinki"));
    const QDateTime start = utcAt(2025, 7, 15, 22, 29);
    StartedAt w(start, "Europe/Helsinki", "0");
    ASSERT_EQ(w->Home.HomeRecord.City, "Helsinki");
    w.f.fake->clock->zone = QTimeZone(QByteArrayLiteral("UTC"));
    w->PageControl1->setActivePageIndex(pgAstronomy);
    w.setAlarm(3, false, true, QDate(), QTime(1, 30, 30), "Night shift");
    w.f.fake->dialogs->shown.clear();

    const QDateTime at = utcAt(2025, 7, 15, 22, 30);
    w.tickAt(at, true);
    const QDateTime onHomeClock = at.toTimeZone(helsinki);
    ASSERT_EQ(onHomeClock.date(), QDate(2025, 7, 16));
    EXPECT_EQ(w.today(), onHomeClock.date());
    EXPECT_EQ(CalendarClockLine(w), ClockLine(onHomeClock));
    EXPECT_TRUE(w.boxesShown().isEmpty()) << w.boxesShown().join(QLatin1Char('|')).toStdString();

    // The time-only alarm keeps to the home's clock, not the computer's 22:30:30.
    w.tickAt(at.addSecs(30));
    EXPECT_EQ(w.boxesShown(), QStringList{QStringLiteral("Night shift")});

    // The same sky as on a computer that kept Helsinki's zone.
    StartedAt same(start, "Europe/Helsinki", "0");
    ExpectTheSameSky(w, same, at);
}
