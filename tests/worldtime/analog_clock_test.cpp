// The analog clock face as a control: its layout, the hands it draws, the offsets it keeps and
// the events of its one-second step, on a clock the test sets.
#include "support/qt_app.h"
#include "ui/timer.h"
#include "ui/win_color.h"
#include "worldtime/analog_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPaintEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

class AnalogClock : public ::testing::Test {
protected:
    QDateTime now{QDate(2025, 6, 10), QTime(10, 0, 58)};
    std::unique_ptr<QWidget> owner;
    TVornakAnalogClock *clock = nullptr;

    void SetUp() override
    {
        testsupport::ensureQtApp();
        owner = std::make_unique<QWidget>();
        QWidget &window = *owner;
        window.resize(300, 300);
        clock = new TVornakAnalogClock(&window, QStringLiteral("Analog1"), [this] { return now; });
        clock->setGeometry(0, 0, 140, 135);
        window.show();
    }
    QColor pixel(int dx, int dy) const
    {
        const worldtime::ClockGeometry &g = clock->Geometry();
        return clock->Frame().pixelColor(g.CentreX + dx, g.CentreY + dy);
    }
};

}  // namespace

TEST_F(AnalogClock, WorldClockLayoutAndFace)
{
    clock->setColorBack(ui::clWhite);
    clock->Paint();
    const worldtime::ClockGeometry &g = clock->Geometry();
    EXPECT_EQ(g.CentreX, 70);
    EXPECT_EQ(g.CentreY, 67);
    EXPECT_EQ(g.HandRadius, 54);
    EXPECT_EQ(clock->Frame().size(), QSize(140, 135));
    EXPECT_EQ(clock->Frame().pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(AnalogClock, HiddenItLetsGoOfItsPicturesAndShownAgainDrawsTheSameFrame)
{
    clock->setColorBack(ui::clWhite);
    clock->Paint();
    const QImage before = clock->Frame().copy();
    owner->hide();
    owner->show();
    clock->repaint();
    EXPECT_TRUE(clock->Frame() == before);
}

TEST_F(AnalogClock, HourHandInTwelveAndTwentyFourHourModes)
{
    // 06:00: the hour hand points down on the 12-hour dial and right on the 24-hour dial.
    clock->setUseCurrentTime(false);
    clock->setShowSeconds(false);
    clock->setColorHour(0x0000FF);
    clock->setColorMinute(0x00FF00);
    clock->setTime(QTime(6, 0, 0));
    clock->Paint();
    EXPECT_EQ(pixel(0, 10), QColor(255, 0, 0));
    EXPECT_EQ(pixel(10, 0), ui::winColor(ui::clBtnFace));
    clock->setMode(acmHours24);
    clock->Paint();
    EXPECT_EQ(pixel(10, 0), QColor(255, 0, 0));
    EXPECT_NE(pixel(0, 10), QColor(255, 0, 0));
    // The minute hand at 00 points up in both.
    EXPECT_EQ(pixel(0, -30), QColor(0, 255, 0));
}

TEST_F(AnalogClock, OffsetShiftsTheShownTime)
{
    // 02:10 moved back three hours shows ten past eleven: the hour hand near eleven o'clock.
    clock->setUseCurrentTime(false);
    clock->setShowSeconds(false);
    clock->setColorHour(0x0000FF);
    clock->setTime(QTime(2, 10, 0));
    clock->setDifHour(-3);
    clock->Paint();
    EXPECT_EQ(pixel(-9, -17), QColor(255, 0, 0));
}

TEST_F(AnalogClock, OffsetsKeptModuloTheDial)
{
    clock->setDifHour(13);
    EXPECT_EQ(clock->DifHour(), 1);
    clock->setDifHour(-13);
    EXPECT_EQ(clock->DifHour(), -1);
    clock->setMode(acmHours24);
    clock->setDifHour(13);
    EXPECT_EQ(clock->DifHour(), 13);
    clock->setDifMinute(75);
    EXPECT_EQ(clock->DifMinute(), 15);
}

TEST_F(AnalogClock, MinuteAndHourEventsFollowTheRedraws)
{
    int seconds = 0, minutes = 0, hours = 0;
    clock->OnSecond = [&](QObject *) { ++seconds; };
    clock->OnMinute = [&](QObject *) { ++minutes; };
    clock->OnHour = [&](QObject *) { ++hours; };
    now = QDateTime(QDate(2025, 6, 10), QTime(10, 59, 58));
    clock->Paint();  // forgets the previous tick's time
    const auto tickAt = [&](int h, int m, int s) {
        now = QDateTime(QDate(2025, 6, 10), QTime(h, m, s));
        clock->TimerTick();
    };
    tickAt(10, 59, 59);
    tickAt(11, 0, 0);
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(minutes, 0);
    // Each step compares the times of the two redraws before it.
    tickAt(11, 0, 1);
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(hours, 1);
    tickAt(11, 0, 2);
    EXPECT_EQ(minutes, 1);

    // A clock that does not update fires nothing.
    clock->setUpdateDisplay(false);
    tickAt(11, 0, 3);
    EXPECT_EQ(seconds, 4);
    clock->setUpdateDisplay(true);
    clock->hide();
    tickAt(11, 0, 4);
    EXPECT_EQ(seconds, 4);
}

TEST_F(AnalogClock, ThinSecondHandIsALine)
{
    clock->setUseCurrentTime(false);
    clock->setColorSecondOutline(0x0000FF);
    clock->setTime(QTime(10, 10, 15));
    clock->Paint();
    // Second 15 points right: a one-pixel line along the centre row.
    EXPECT_EQ(pixel(40, 0), QColor(255, 0, 0));
    EXPECT_NE(pixel(40, 2), QColor(255, 0, 0));
}

TEST_F(AnalogClock, TimerRunsOnlyWhileTheClockIsOnScreen)
{
    EXPECT_TRUE(clock->Ticking());
    owner->hide();
    EXPECT_FALSE(clock->Ticking());
    owner->show();
    EXPECT_TRUE(clock->Ticking());
    clock->hide();
    EXPECT_FALSE(clock->Ticking());
}

namespace {

// The regions of the paint events a widget receives.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget *w) { w->installEventFilter(this); }
    QRegion all;
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            all += static_cast<QPaintEvent *>(e)->region();
            ++count;
        }
        return false;
    }
};

// A point of the hand at `angle` degrees clockwise from twelve, `fraction` of the hand radius
// out from the centre (70, 67) of the 140 x 135 face, whose hand radius is 54.
QPoint alongHand(double angle, double fraction)
{
    const double a = angle * std::numbers::pi / 180;
    return QPoint(int(std::lround(70 + 54 * fraction * std::sin(a))),
                  int(std::lround(67 - 54 * fraction * std::cos(a))));
}

}  // namespace

TEST_F(AnalogClock, ASecondsStepRepaintsOnlyWhereTheHandsMoved)
{
    clock->Paint();
    QCoreApplication::processEvents();
    PaintRegions painted(clock);
    struct Step {
        QTime to;
        std::vector<QPoint> repainted, kept;
    };
    // 10:00:58 -> 59: the second hand leaves 348 degrees for 354; the hour hand (300 degrees)
    // and the minute hand (0) stay. 10:00:59 -> 10:01:00: the minute hand moves 6 degrees too.
    const Step steps[] = {
        {QTime(10, 0, 59), {alongHand(348, 0.8), alongHand(354, 0.8)}, {alongHand(300, 0.5), QPoint(120, 115)}},
        {QTime(10, 1, 0), {alongHand(354, 0.8), alongHand(0, 0.8), alongHand(6, 0.8)}, {QPoint(120, 115)}},
    };
    for (const Step &s : steps) {
        painted.all = QRegion();
        now.setTime(s.to);
        clock->TimerTick();
        QCoreApplication::processEvents();
        ASSERT_GT(painted.count, 0) << s.to.toString().toStdString();
        for (const QPoint &p : s.repainted)
            EXPECT_TRUE(painted.all.contains(p)) << s.to.toString().toStdString() << " " << p.x() << "," << p.y();
        for (const QPoint &p : s.kept)
            EXPECT_FALSE(painted.all.contains(p)) << s.to.toString().toStdString() << " " << p.x() << "," << p.y();
        // What is on screen is the whole frame: the pixels repainted are the new frame's.
        EXPECT_EQ(clock->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  clock->Frame().convertToFormat(QImage::Format_RGB32));
    }
    // A new face colour repaints the whole face.
    painted.all = QRegion();
    clock->setColorFace(0x00FFFF);
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.all.contains(clock->rect()));
}
