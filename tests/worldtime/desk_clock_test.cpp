// The desk clock: its settings file, the weekday label and its shifts, the compact strips and
// their places on the screen, the world clocks it copies, dragging and "Save".
#include "app/app_module.h"
#include "base/ini_file.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"
#include "support/unreadable_file.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/timer.h"
#include "ui/user_actions.h"
#include "worldtime/core/desk_clock.h"
#include "worldtime/desk_clock_form.h"

#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <gtest/gtest.h>

using namespace worldtime;

// The weekday is its whole three-letter English name ("Wed", never a cut "We"), as the C
// locale writes it.
QString englishDay(int sundayFirst)
{
    return QLocale::c().dayName(sundayFirst == 1 ? 7 : sundayFirst - 1, QLocale::ShortFormat);
}

TEST(DeskClockRules, AbbreviationsAndShifts)
{
    const int shifts[] = {-5, -1, -4, -4, -4, 1, -3};
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(DeskClockDayAbbrev(d), englishDay(d)) << d;
        EXPECT_EQ(WeekdayLabelShift(d), shifts[d - 1]);
    }
    EXPECT_EQ(DeskClockDayAbbrev(4), QStringLiteral("Wed"));
    EXPECT_EQ(DeskClockMonthAbbrev(1), QStringLiteral("Jan"));
    EXPECT_EQ(DeskClockMonthAbbrev(12), QStringLiteral("Dec"));
    EXPECT_TRUE(DeskClockMonthAbbrev(13).isEmpty());
    EXPECT_TRUE(DeskClockDayAbbrev(0).isEmpty());
    // Qt's Sunday is 7, the clock's 1; Monday 1 and 2.
    EXPECT_EQ(SundayFirstWeekday(7), 1);
    EXPECT_EQ(SundayFirstWeekday(1), 2);
}

TEST(DeskClockRules, CompactStripHeight)
{
    EXPECT_EQ(CompactStripHeight(40), 28);
    EXPECT_EQ(CompactStripHeight(31), 28);
    EXPECT_EQ(CompactStripHeight(30), 28);
    EXPECT_EQ(CompactStripHeight(26), 24);
    // No panel to measure: the full strip.
    EXPECT_EQ(CompactStripHeight(0), 28);
}

TEST(DeskClockRules, Places)
{
    // A 195 x 28 strip on a 1024 x 768 screen: at the screen's edges, never a column past them.
    struct Case {
        int code;
        bool autoHide;
        std::optional<QPoint> at;
    };
    const Case cases[] = {
        {0, false, QPoint(0, 0)},     {1, false, QPoint(829, 0)},   {2, false, QPoint(414, 0)},
        {3, false, QPoint(414, 740)}, {4, false, QPoint(0, 740)},   {5, false, QPoint(829, 740)},
        {5, true, QPoint(829, 738)},  {6, false, QPoint(300, 200)}, {7, false, std::nullopt},
        {-1, false, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeskClockPlace(c.code, 195, 28, 1024, 768, c.autoHide, QPoint(300, 200)), c.at) << c.code;
    const QRect screen(0, 0, 1024, 768);
    EXPECT_EQ(TaskbarRect(screen, QRect(0, 0, 1024, 728), PanelEdge::Bottom), QRect(0, 728, 1024, 40));
    EXPECT_EQ(TaskbarRect(screen, QRect(0, 26, 1024, 742), PanelEdge::Top), QRect(0, 0, 1024, 26));
    EXPECT_TRUE(TaskbarRect(screen, screen, PanelEdge::Unknown).isEmpty());
}

TEST(DeskClockRules, SettingsFile)
{
    const DeskClockSettings none = ReadDeskClockSettings(base::IniFile::parse(""));
    EXPECT_EQ(none.ClockSize, 0);
    EXPECT_EQ(none.PositionCode, 0);
    EXPECT_EQ(none.ForegroundColour, 0);
    EXPECT_EQ(none.BackgroundColour, 0);
    // A mode or a position outside its range selects none.
    const DeskClockSettings odd =
        ReadDeskClockSettings(base::IniFile::parse("[Settings]\nClock Size: =9\nPosition: =7\nForeground: =-4\n"));
    EXPECT_EQ(odd.ClockSize, -1);
    EXPECT_EQ(odd.PositionCode, -1);
    EXPECT_EQ(odd.ForegroundColour, 0);

    DeskClockSettings s;
    s.ClockSize = 5;
    s.PosX = -12;
    s.PosY = 700;
    s.OnTop = true;
    s.FontName = QStringLiteral("DejaVu Sans");
    s.FontSize = 20;
    s.PositionCode = 6;
    s.ForegroundColour = 0xFFFFFF;
    s.BackgroundColour = 0x800000;
    s.OpenedAtStart = true;
    base::IniFile ini;
    WriteDeskClockSettings(ini, s);
    EXPECT_EQ(ini.serialize(), QByteArray("[Settings]\r\nClock Size: =5\r\nX: =-12\r\nY: =700\r\nOn Top: =1\r\n"
                                          "Font Name: =DejaVu Sans\r\nFont Size: =20\r\nPosition: =6\r\n"
                                          "Foreground: =16777215\r\nBackground: =8388608\r\nOpened: =1\r\n"));
    const DeskClockSettings back = ReadDeskClockSettings(ini);
    EXPECT_EQ(back.PosX, -12);
    EXPECT_EQ(back.FontName, s.FontName);
    EXPECT_TRUE(back.OpenedAtStart);
}

TEST(DeskClockRules, RecentFonts)
{
    struct Case {
        QStringList before;
        const char *chosen;
        QStringList after;
    };
    const Case cases[] = {
        {{}, "Serif", {"Serif"}},
        {{"Serif"}, "Sans", {"Sans", "Serif"}},
        // The fourth pushes the oldest out.
        {{"C", "B", "A"}, "D", {"D", "C", "B"}},
        // One already there moves to the front, whatever its case.
        {{"C", "B", "A"}, "a", {"a", "C", "B"}},
        {{"C", "B", "A"}, "C", {"C", "B", "A"}},
        // No font chosen.
        {{"C", "B"}, "", {"C", "B"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecentFontsAfterChoice(c.before, QLatin1String(c.chosen)), c.after) << c.chosen;
}

namespace {

class DeskClockTest : public ::testing::Test {
protected:
    DeskClockTest()
    {
        testsupport::ensureQtApp();
        // The clock's labels are drawn in the program's own fonts, which a start registers once
        // per process: registered here too, so that a test measures the same texts whether it
        // runs alone or after a test that started the main window.
        AppModule::RegisterProgramFonts(QStringLiteral(VELMIRO_FACTORY_DIR "/Windows/FONTS"));
        // Sunday 13 December 2026.
        fake.clock->current = QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7), Qt::UTC);
        fake.screen->work = QRect(0, 0, 1024, 728);  // a 40-pixel panel at the bottom
        for (int n = 1; n <= 8; ++n)
            rows[n] = {QStringLiteral("City %1").arg(n), QStringLiteral("%1:00").arg(n), 0x000080 + n, 0xFFFFFF};
    }
    void writeClockIni(const QByteArray &text)
    {
        QFile f(fake.file(QStringLiteral("VLCLOCK.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    TForm6 &open(const QByteArray &ini)
    {
        writeClockIni(ini);
        TForm6::Links links;
        links.clockRow = [this](int slot) { return rows[std::size_t(slot)]; };
        links.homeSlot = [] { return 3; };
        links.favouriteNames = [] {
            QStringList names;
            for (int n = 1; n <= 8; ++n)
                names << QStringLiteral("Place %1").arg(n);
            return names;
        };
        links.hour24Checked = [] { return true; };
        links.use24HourClock = [] { return true; };
        links.closed = [this] { closed = true; };
        form = std::make_unique<TForm6>(nullptr, fake.get(), fake.appDir(), holidaySlot, std::move(links));
        form->Image1Click(form->Image1);
        return *form;
    }
    static QByteArray mode(int clockSize, int position = 0)
    {
        return "[Settings]\r\nClock Size: =" + QByteArray::number(clockSize) +
               "\r\nPosition: =" + QByteArray::number(position) + "\r\nX: =300\r\nY: =200\r\n";
    }

    testsupport::FakePlatform fake;
    std::array<TForm6::ClockRow, 9> rows;
    int holidaySlot = 2;
    bool closed = false;
    std::unique_ptr<TForm6> form;
};

}  // namespace

TEST_F(DeskClockTest, SmallModeWeekdayLabel)
{
    TForm6 &f = open(mode(dcSmall));
    ASSERT_TRUE(f.RadioButton4->Checked());
    f.Image2Click(f.Image2);
    struct Case {
        QDate day;
        const char *text;
        int shift;
    };
    // Compact: the label stands at the expand picture's left + shift - 5, or, where the window's
    // right edge leaves less room than the name needs, ends a pixel short of that edge.
    const Case cases[] = {
        {QDate(2026, 12, 13), "Sun", -5},
        {QDate(2026, 12, 14), "Mon", -1},
        {QDate(2026, 12, 18), "Fri", 1},
    };
    for (const Case &c : cases) {
        fake.clock->current = QDateTime(c.day, QTime(9, 5, 7), Qt::UTC);
        f.Timer1Timer(f.Timer1);
        EXPECT_EQ(f.Label22->Caption(), QLatin1String(c.text));
        const int placed = f.Image1->Left() + c.shift - 5;
        if (f.Label22->Left() != placed) {
            EXPECT_LT(f.Label22->Left(), placed) << c.text;
            EXPECT_EQ(f.Label22->Left() + f.Label22->Width(), f.width() - 1) << c.text;
        }
    }
    EXPECT_EQ(f.Label1->Caption(), QStringLiteral("09:05:07"));
    EXPECT_EQ(f.Label3->Caption(), QStringLiteral("Dec"));
    EXPECT_EQ(f.Label4->Caption(), QStringLiteral("18"));
}

// Whatever the size and the day, expanded or compact, the weekday shows its whole name inside
// the window and clear of the expand picture.
TEST_F(DeskClockTest, TheWeekdayShowsWholeAndClearOfTheExpandPicture)
{
    for (int m : {dcSmall, dcMedium, dcLarge}) {
        for (bool compact : {false, true}) {
            // 13 to 19 December 2026: Sunday to Saturday.
            for (int d = 1; d <= 7; ++d) {
                fake.clock->current = QDateTime(QDate(2026, 12, 12 + d), QTime(9, 5, 7), Qt::UTC);
                TForm6 &f = open(mode(m));
                if (compact)
                    f.Image2Click(f.Image2);
                f.Timer1Timer(f.Timer1);
                const QString name = englishDay(d);
                const std::string at = std::to_string(m) + (compact ? " compact " : " expanded ") + name.toStdString();
                EXPECT_EQ(f.Label22->Caption().trimmed(), name) << at;
                const QRect day = f.Label22->geometry();
                EXPECT_TRUE(f.Label22->isVisibleTo(&f)) << at;
                // The name as the right-aligned label draws it: whole, and inside the window.
                const int letters = QFontMetrics(f.Label22->font()).horizontalAdvance(name);
                EXPECT_GE(day.width(), letters) << at;
                EXPECT_GE(day.right() + 1 - letters, 0) << at;
                EXPECT_LE(day.right(), f.width() - 1) << at;
                EXPECT_FALSE(day.intersects(f.Image1->geometry())) << at;
            }
        }
    }
}

TEST_F(DeskClockTest, CompactHeightsFollowThePanel)
{
    struct Case {
        int panel;
        int expected;
    };
    for (const Case &c : {Case{40, 28}, Case{26, 24}}) {
        fake.screen->work = QRect(0, 0, 1024, 768 - c.panel);
        TForm6 &f = open(mode(dcSmall, 5));
        f.Image2Click(f.Image2);
        EXPECT_EQ(f.height(), c.expected) << c.panel;
        EXPECT_EQ(f.width(), 195);
        // Bottom right, over the panel's strip.
        EXPECT_EQ(f.pos(), QPoint(1024 - 195, 768 - c.expected)) << c.panel;
    }
    fake.screen->work = QRect(0, 0, 1024, 728);
    TForm6 &f = open(mode(dcDateTime));
    f.Image2Click(f.Image2);
    // At least the designed 172 pixels, and as wide as the widest long date needs, with the
    // expand picture at its right end.
    EXPECT_EQ(f.height(), 28);
    EXPECT_GE(f.width(), 172);
    const int widest = QFontMetrics(f.Label3->font()).horizontalAdvance(QStringLiteral("Wednesday, 30 September 2026"));
    EXPECT_GE(f.Label3->Width(), widest);
    EXPECT_LE(f.Label3->Left() + f.Label3->Width(), f.width());
    EXPECT_EQ(f.Image1->Left() + f.Image1->Width(), f.width());
    EXPECT_FALSE(f.Label22->isVisibleTo(&f));
}

TEST_F(DeskClockTest, LargeAndMediumStrips)
{
    for (auto [m, h] : {std::pair{dcLarge, 49}, std::pair{dcMedium, 42}}) {
        TForm6 &f = open(mode(m));
        f.Image2Click(f.Image2);
        EXPECT_EQ(f.size(), QSize(233, h));
        EXPECT_EQ(f.Image1->Left(), 223);
        EXPECT_EQ(f.Image1->Top(), h - 12);
        // Top left.
        EXPECT_EQ(f.pos(), QPoint(0, 0));
    }
}

TEST_F(DeskClockTest, EightClocksStrip)
{
    TForm6 &f = open(mode(dcEightClocks, 2));
    f.Image2Click(f.Image2);
    EXPECT_EQ(f.size(), QSize(636, 26));
    EXPECT_EQ(f.pos(), QPoint((1024 - 636) / 2, 0));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(f.ClockPanels[n]->isVisibleTo(&f)) << n;
        EXPECT_EQ(f.ClockPanels[n]->geometry(), QRect((n - 1) * 78, 0, 78, 26)) << n;
        EXPECT_EQ(f.ClockCityLabels[n]->Caption(), QStringLiteral("City %1").arg(n));
        EXPECT_EQ(f.ClockTimeLabels[n]->Caption(), QStringLiteral("%1:00").arg(n));
    }
    // Night falls at the fourth place: its panel follows at the next second.
    rows[4].BandColour = 0x000000;
    rows[4].TextColour = 0x00FFFF;
    f.Timer1Timer(f.Timer1);
    EXPECT_EQ(f.ClockPanels[4]->Color(), 0x000000);
    EXPECT_EQ(f.ClockTimeLabels[4]->FontColor(), 0x00FFFF);
}

TEST_F(DeskClockTest, TwoClocksHomeAndHolidayPlace)
{
    TForm6 &f = open(mode(dcTwoClocks));
    EXPECT_TRUE(f.HolidayComboBox->isEnabled());
    // The home place (3) and the saved favourite (2).
    EXPECT_EQ(f.ClockCityLabels[1]->Caption(), QStringLiteral("City 3"));
    EXPECT_EQ(f.ClockCityLabels[2]->Caption(), QStringLiteral("City 2"));
    ui::userChoose(f.HolidayComboBox, 6);
    EXPECT_EQ(holidaySlot, 7);
    EXPECT_EQ(f.ClockCityLabels[2]->Caption(), QStringLiteral("City 7"));
    ui::userClick(f.Button6);
    base::IniFile location;
    ASSERT_TRUE(location.load(fake.file(QStringLiteral("VL2004.INI"))));
    EXPECT_EQ(location.readInteger(QStringLiteral("Location"), QStringLiteral("Holiday: "), 0), 7);
    base::IniFile clock;
    ASSERT_TRUE(clock.load(fake.file(QStringLiteral("VLCLOCK.INI"))));
    EXPECT_EQ(clock.readInteger(QStringLiteral("Settings"), QStringLiteral("Clock Size: "), -1), 4);
    EXPECT_TRUE(fake.dialogs->shown.isEmpty());
    f.Image2Click(f.Image2);
    EXPECT_EQ(f.size(), QSize(168, 26));
    EXPECT_EQ(f.ClockPanels[2]->Left(), 78);
}

TEST_F(DeskClockTest, DraggingRemembersThePlace)
{
    TForm6 &f = open(mode(dcSmall, 0));
    ui::userMouseDown(f.Label1, ui::mbLeft);
    EXPECT_TRUE(f.Moving);
    f.move(321, 123);
    f.TrackMouseMove(f.Label1, Qt::NoModifier, 5, 5);
    EXPECT_EQ(f.Label2->Caption(), QStringLiteral("X:321, Y:123"));
    ui::userMouseUp(f.Label1, ui::mbLeft);
    EXPECT_FALSE(f.Moving);
    // The saved-position button, then compact: the remembered place.
    ui::userClick(f.PositionButtons[6]);
    EXPECT_EQ(f.Settings.PositionCode, 6);
    f.move(10, 10);
    f.Image2Click(f.Image2);
    EXPECT_EQ(f.pos(), QPoint(321, 123));
}

// The middle button drags the window for as long as it is held: the window system's move follows
// the left button alone, and one started for another button would go on after it is up.
TEST_F(DeskClockTest, TheMiddleButtonDragsTheWindowOnlyWhileItIsHeld)
{
    TForm6 &f = open(mode(dcSmall, 0));
    f.move(300, 200);
    ui::userMouseDown(f.Label1, ui::mbMiddle, Qt::NoModifier, QPoint(5, 5));
    ui::userMouseMove(f.Label1, QPoint(35, 25), Qt::MiddleButton);
    EXPECT_EQ(f.pos(), QPoint(330, 220));
    ui::userMouseUp(f.Label1, ui::mbMiddle, Qt::NoModifier, QPoint(5, 5));
    ui::userMouseMove(f.Label1, QPoint(45, 45));
    EXPECT_EQ(f.pos(), QPoint(330, 220));

    // A release the clock never saw (a box or another window had the mouse): the first move
    // without the button ends the drag.
    ui::userMouseDown(f.Label1, ui::mbMiddle, Qt::NoModifier, QPoint(5, 5));
    ui::userMouseMove(f.Label1, QPoint(15, 5));
    ui::userMouseMove(f.Label1, QPoint(25, 15), Qt::MiddleButton);
    EXPECT_EQ(f.pos(), QPoint(330, 220));
}

// A place saved on a larger screen that would leave the compact clock's time or its expand arrow
// off this one brings the clock back inside the screen, the least way; a place that shows both
// stays, even with the clock partly off the screen. The file keeps the saved place, for the
// larger screen, until the clock is moved.
TEST_F(DeskClockTest, ASavedPlaceOffASmallerScreenComesBackInside)
{
    struct Case {
        QPoint saved, shown;
    };
    // The 195 x 28 strip of "Small" on a 1024 x 768 screen.
    const Case cases[] = {
        {{1400, 300}, {829, 300}},  // saved on a 1600-wide screen's right
        {{1000, 300}, {829, 300}},  // the time and the arrow off its right edge
        {{840, 300}, {829, 300}},   // the arrow's right column off
        {{-300, 300}, {0, 300}},    // the time off the left edge
        {{300, 900}, {300, 740}},   // below the screen
        {{300, 760}, {300, 740}},   // the time's foot off the screen
        {{300, -40}, {300, 0}},     // above it
        {{1400, 900}, {829, 740}},  // off a corner
        {{-20, 300}, {-20, 300}},   // the time and the arrow on the screen: kept
        {{829, 740}, {829, 740}},   // the corner itself
    };
    for (const Case &c : cases) {
        const QByteArray at = "X: =" + QByteArray::number(c.saved.x()) + "\r\nY: =" + QByteArray::number(c.saved.y());
        TForm6 &f = open("[Settings]\r\nClock Size: =0\r\nPosition: =6\r\n" + at + "\r\n");
        f.Image2Click(f.Image2);
        EXPECT_EQ(f.size(), QSize(195, 28));
        EXPECT_EQ(f.pos(), c.shown) << c.saved.x() << "," << c.saved.y();
        // Expanded and compact again, and saved: the place saved stays in the file.
        f.Image1Click(f.Image1);
        ui::userClick(f.Button6);
        f.Image2Click(f.Image2);
        EXPECT_EQ(f.pos(), c.shown) << c.saved.x() << "," << c.saved.y();
        base::IniFile clock;
        ASSERT_TRUE(clock.load(fake.file(QStringLiteral("VLCLOCK.INI"))));
        EXPECT_EQ(clock.readInteger(QStringLiteral("Settings"), QStringLiteral("X: "), 0), c.saved.x());
        EXPECT_EQ(clock.readInteger(QStringLiteral("Settings"), QStringLiteral("Y: "), 0), c.saved.y());
    }
    // On the larger screen the place saved there.
    fake.screen->screen = QRect(0, 0, 1600, 1000);
    fake.screen->work = QRect(0, 0, 1600, 960);
    TForm6 &f = open("[Settings]\r\nClock Size: =0\r\nPosition: =6\r\nX: =1400\r\nY: =300\r\n");
    f.Image2Click(f.Image2);
    EXPECT_EQ(f.pos(), QPoint(1400, 300));
}

TEST_F(DeskClockTest, NoPositionLeavesTheWindowWhereItIs)
{
    TForm6 &f = open(mode(dcSmall, 9));
    f.move(50, 60);
    f.Image2Click(f.Image2);
    EXPECT_EQ(f.pos(), QPoint(50, 60));
}

TEST_F(DeskClockTest, SaveNeverReplacesAnUnreadableFile)
{
    TForm6 &f = open(mode(dcLarge));
    const QString path = fake.file(QStringLiteral("VLCLOCK.INI"));
    ASSERT_TRUE(testsupport::MakeUnreadable(path));
    {
        testsupport::ScopedNoFileOverride asUser;
        ui::userClick(f.Button6);
    }
    ASSERT_EQ(fake.dialogs->shown.size(), 1);
    EXPECT_TRUE(fake.dialogs->shown[0].text.contains(QStringLiteral("VLCLOCK.INI")));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    base::IniFile kept;
    ASSERT_TRUE(kept.load(path));
    EXPECT_FALSE(kept.hasKey(QStringLiteral("Settings"), QStringLiteral("On Top: ")));
}

// The font chooser lists the three fonts chosen last, newest first, above every font; the
// saved font heads them when the window is made.
TEST_F(DeskClockTest, TheFontChooserKeepsTheThreeFontsChosenLast)
{
    TForm6 &f = open(mode(dcSmall));
    ui::TComboBox *fonts = f.dxfFontNameComboBox1;
    const QStringList all = fonts->Items();
    ASSERT_GE(all.size(), 4);
    EXPECT_TRUE(f.RecentFonts.isEmpty());
    // The k-th font of the full list, below the recent ones.
    const auto choose = [&](int k) {
        ui::userChoose(fonts, int(f.RecentFonts.size()) + k);
        return fonts->Text();
    };
    const QString a = choose(0), b = choose(1), c = choose(2);
    EXPECT_EQ(f.RecentFonts, QStringList({c, b, a}));
    EXPECT_EQ(fonts->Items().mid(0, 3), QStringList({c, b, a}));
    EXPECT_EQ(fonts->Items().mid(3), all);
    EXPECT_EQ(fonts->ItemIndex(), 0);
    EXPECT_EQ(f.Label1->font().family(), c);
    // A recent font chosen again moves to the front; a fourth pushes the oldest out.
    ui::userChoose(fonts, 2);
    EXPECT_EQ(f.RecentFonts, QStringList({a, c, b}));
    const QString d = choose(3);
    EXPECT_EQ(f.RecentFonts, QStringList({d, a, c}));
    EXPECT_EQ(fonts->Count(), all.size() + 3);

    // "Save" keeps the font; the next window starts with it as the one recent font, chosen.
    ui::userClick(f.Button6);
    base::IniFile clock;
    ASSERT_TRUE(clock.load(fake.file(QStringLiteral("VLCLOCK.INI"))));
    const QString saved = clock.readString(QStringLiteral("Settings"), QStringLiteral("Font Name: "), QString());
    ASSERT_FALSE(saved.isEmpty());
    TForm6 &again = open(mode(dcSmall) + "Font Name: =" + saved.toUtf8() + "\r\n");
    ASSERT_EQ(again.RecentFonts.size(), 1);
    EXPECT_EQ(again.RecentFonts[0].compare(saved, Qt::CaseInsensitive), 0);
    EXPECT_EQ(again.dxfFontNameComboBox1->ItemIndex(), 0);
}

TEST_F(DeskClockTest, CloseOnlyHides)
{
    TForm6 &f = open(mode(dcSmall));
    f.show();
    ui::userClick(f.Button5);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(closed);
}
