// The alarm clocks on a window left running over the new year: the one-second tick is driven
// fast by the fake clock from 30 December to 2 January, and each alarm box stays open for a
// while, during which time passes and the timer fires as it would under a real modal box.
// Qt does not fire a timer again while its own handler is still running, so a box opened inside
// the tick would hold every clock; the test keeps to that rule.
#include "support/form_fixture.h"

#include "organiser/core/alarm_builder.h"

#include "support/qt_print.h"
#include "ui/date_controls.h"
#include "ui/label.h"
#include "ui/timer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using organiser::TAlarmClock;

namespace {

struct Rang {
    QString note;
    QDateTime at;
    bool clockRanUnderTheBox = false;  // the Calendar page's clock followed the time meanwhile
    int openBoxes = 0;                 // alarm boxes open when this one opened (itself included)
};

class RunningWindow {
public:
    testsupport::FormFixture f{false};
    QVector<Rang> rang;
    int boxSeconds = 30;  // how long the user takes to answer a box

    RunningWindow(const QDateTime &start)
    {
        f->Timer1->setEnabled(false);
        f->EventSchemeFile = f->AppPath(f->SchemeFileName(1));
        f->Use24HourClock = true;
        f.fake->net->online = false;  // the internet task stays quiet
        at(start);
        f->PrevTickTime = start;
        f.fake->dialogs->whileShown = [this](const testsupport::ShownMessage &box) { underTheBox(box); };
    }
    TForm1 *operator->() { return f.form.get(); }
    QDateTime now() const { return f.fake->clock->current; }
    void at(const QDateTime &t) { f.fake->clock->current = t; }

    // One wake of the timer, then what the event loop runs once the handler has returned.
    void wake()
    {
        if (inTimer_)
            return;  // the timer does not fire again inside its own handler
        inTimer_ = true;
        f->Timer1Fired();
        inTimer_ = false;
        QCoreApplication::sendPostedEvents(f.form.get(), QEvent::MetaCall);
    }
    // Runs the clock on to `until`, one tick every `step` seconds.
    void runTo(const QDateTime &until, int step)
    {
        while (now() < until) {
            at(std::min(now().addSecs(step), until));
            wake();
        }
    }
    QString clockLabel() { return f->Label489 ? f->Label489->Caption() : QString(); }

    TAlarmClock &set(int k, bool onDate, bool onTime, QDate date, QTime time, const char *note)
    {
        TAlarmClock &a = f->AlarmClocks[k];
        a = organiser::testing::Alarm(onDate, onTime, date, time);
        a.Sound = organiser::SoundNone;
        a.Note = QLatin1String(note);
        return a;
    }

private:
    bool inTimer_ = false;
    int open_ = 0;

    // The box stays open for boxSeconds of the clock while the timer keeps its rhythm; then
    // it is answered "Cancel" (or OK when that is its only button).
    void underTheBox(const testsupport::ShownMessage &box)
    {
        const auto index = rang.size();
        rang.push_back({box.text, now(), false, ++open_});
        for (int s = 0; s < boxSeconds; ++s) {
            at(now().addSecs(1));
            wake();
        }
        rang[index].clockRanUnderTheBox = clockLabel().contains(now().time().toString(QStringLiteral("HH:mm:ss")));
        --open_;
        f.fake->dialogs->answers.push_front((box.buttons & platform::BtnAbort) ? platform::BtnAbort : platform::BtnOk);
    }
};

QDateTime when(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

}  // namespace

TEST(AlarmsLongRun, AcrossTheNewYearEveryAlarmRingsOnItsRealDayAndTheClocksRunOn)
{
    RunningWindow w(when(2026, 12, 30, 12, 0, 0));
    ASSERT_NE(w->Label489, nullptr);
    // Before midnight every day; after midnight on New Year's Day, due while the box of the one
    // before midnight is open; a dinner on the 30th; and one for the 15th of January, the day
    // the calendar is made to show (as "+M" does) until midnight.
    w.set(1, false, true, QDate(2000, 1, 1), QTime(23, 59, 50), "Nearly midnight");
    w.set(2, true, true, QDate(2027, 1, 1), QTime(0, 0, 20), "Fireworks");
    w.set(3, true, false, QDate(2027, 1, 15), QTime(0, 0, 0), "Pay the rent");
    w.set(4, true, true, QDate(2026, 12, 30), QTime(18, 0, 0), "Dinner");
    w->DateTimePicker1->setDate(QDate(2027, 1, 15));

    // Fast outside the minutes around the alarms (13 s, so every second of the minute comes
    // round), second by second near them.
    const struct {
        QDateTime until;
        int step;
    } legs[] = {
        {when(2026, 12, 30, 17, 58, 0), 13}, {when(2026, 12, 30, 18, 2, 0), 1},   {when(2026, 12, 30, 23, 58, 0), 13},
        {when(2026, 12, 31, 0, 2, 0), 1},    {when(2026, 12, 31, 23, 58, 0), 13}, {when(2027, 1, 1, 0, 5, 0), 1},
        {when(2027, 1, 1, 23, 58, 0), 13},   {when(2027, 1, 2, 0, 2, 0), 1},      {when(2027, 1, 2, 12, 0, 0), 13},
    };
    for (const auto &leg : legs) {
        w.runTo(leg.until, leg.step);
        // Once the dinner has rung, alarm 4 becomes New Year's Day's, which switches itself off.
        if (leg.until == when(2026, 12, 30, 18, 2, 0)) {
            EXPECT_EQ(w->DateTimePicker1->Date(), QDate(2027, 1, 15));
            w.set(4, true, false, QDate(2027, 1, 1), QTime(0, 0, 0), "Happy New Year");
        }
    }

    struct Expected {
        const char *note;
        QDateTime at;
        int openBoxes;
    };
    const Expected expected[] = {
        {"Dinner", when(2026, 12, 30, 18, 0, 0), 1},
        {"Nearly midnight", when(2026, 12, 30, 23, 59, 50), 1},
        {"Nearly midnight", when(2026, 12, 31, 23, 59, 50), 1},
        // Due while the box before midnight is open, each opens over it.
        {"Happy New Year", when(2027, 1, 1, 0, 0, 0), 2},
        {"Fireworks", when(2027, 1, 1, 0, 0, 20), 3},
        {"Nearly midnight", when(2027, 1, 1, 23, 59, 50), 1},
    };
    ASSERT_EQ(w.rang.size(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < w.rang.size(); ++i) {
        const Expected &e = expected[i];
        EXPECT_EQ(w.rang[i].note.toStdString(), e.note) << i;
        EXPECT_EQ(w.rang[i].at.toString(Qt::ISODate).toStdString(), e.at.toString(Qt::ISODate).toStdString()) << i;
        EXPECT_EQ(w.rang[i].openBoxes, e.openBoxes) << i;
        EXPECT_TRUE(w.rang[i].clockRanUnderTheBox) << i << ": the clock stood still under the box";
    }
    // The alarm of the 15th waits for its day; New Year's Day's is off; the others stay on.
    EXPECT_TRUE(w->AlarmClocks[3].AlarmOn);
    EXPECT_FALSE(w->AlarmClocks[4].AlarmOn);
    EXPECT_TRUE(w->AlarmClocks[1].AlarmOn);
    EXPECT_TRUE(w->AlarmClocks[2].AlarmOn);
    // The calendar is back on today, and its clock on the last tick.
    EXPECT_EQ(w->DateTimePicker1->Date(), QDate(2027, 1, 2));
    EXPECT_TRUE(w.clockLabel().contains(QStringLiteral("12:00:00"))) << w.clockLabel().toStdString();
}
