// The Options page on a started main window: the options that change the window, the start-up
// that runs their handlers, the nature packs, the calendar's appearance schemes and colours,
// and the page pictures with their brightness.
#include "base/text_file_io.h"
#include "support/form_fixture.h"
#include "support/full_disk.h"
#include "support/ini_keys.h"
#include "support/test_files.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "ui/user_actions.h"
#include "ui/win_color.h"
#include "worldtime/atomic_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A picture as a thumbnail shows it: drawn smoothly over the thumbnail's whole size.
QImage drawnAt(const QImage &picture, QSize size)
{
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter p(&shown);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shown.rect(), picture);
    return shown;
}

// The bytes of a picture as 24 bits per pixel, row by row.
QByteArray pixelsOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    return out;
}

class OptionsPage : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    QString file(const QString &relative) const { return f.fake->file(relative); }
    void setKey(const QString &relative, const QString &section, const QString &key, const QString &value)
    {
        testsupport::SetIniKey(file(relative), section, key, value);
    }
    QString key(const QString &relative, const QString &section, const QString &key) const
    {
        return testsupport::IniKey(file(relative), section, key);
    }
    // The whole start-up, then the window shown on the Options page.
    void start()
    {
        f.start();
        ui::userSelectTab(f->PageControl1, pgOptions);
        QApplication::processEvents();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
};

// ---- Options that change the window ---------------------------------------------------------

TEST_F(OptionsPage, HidingTheTitleBarShortensTheWindowByOneCaptionHeight)
{
    start();
    // The caption bar's height as the style gives it for a window's title bar.
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    ASSERT_GT(caption, 0);
    const int height = f->WindowHeight(), client = f->height();
    ui::userToggle(f->CheckBox19);
    EXPECT_TRUE(f->HideTitleBar);
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->WindowHeight(), height - caption);
    EXPECT_EQ(f->height(), client);  // the pages keep their room
    ui::userToggle(f->CheckBox19);
    EXPECT_FALSE(f->HideTitleBar);
    EXPECT_FALSE(f->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f->WindowHeight(), height);
    EXPECT_EQ(f->height(), client);
}

TEST_F(OptionsPage, AStoredHiddenTitleBarIsHiddenByTheStartUp)
{
    // The fixture's window is never started here: its tick stays off while the first starts
    // below run their events before their messages.
    f->Timer1->setEnabled(false);
    for (const char *stored : {"1", "0"}) {
        testsupport::FormFixture g{false};
        testsupport::SetIniKey(g.fake->file("VL600.INI"), "Settings", "Hide Title Bar: ", QLatin1String(stored));
        int runs = 0;
        ui::TCheckBox *box = g->CheckBox19;
        box->OnClick = [&runs, &g](QObject *s) {
            ++runs;
            g->CheckBox19Click(s);
        };
        g->FormCreate(g.form.get());
        const bool hidden = QLatin1String(stored) == QLatin1String("1");
        // The start applies the setting itself and shows it on the box without its click.
        EXPECT_EQ(runs, 0) << stored;
        EXPECT_EQ(box->Checked(), hidden) << stored;
        EXPECT_EQ(bool(g->windowFlags() & Qt::FramelessWindowHint), hidden) << stored;
        EXPECT_EQ(g->HideTitleBar, hidden) << stored;
    }
}

TEST_F(OptionsPage, TheStartUpSetsEveryOptionBoxOnAndItsHandlersRunSafely)
{
    struct Stored {
        const char *file, *section, *key;
    };
    const Stored on[] = {
        {"VL600.INI", "Settings", "Always On Top: "},
        {"VL600.INI", "Settings", "Hide Title Bar: "},
        {"VL600.INI", "Settings", "Run At Startup: "},
        {"VL600.INI", "Settings", "Show At Startup: "},
        {"VL600.INI", "Settings", "Disable Sundial: "},
        {"VL600.INI", "Settings", "One Click: "},
        {"VL600.INI", "Settings", "Auto Centre: "},
        {"VL600.INI", "Settings", "24 Hour Clock: "},
        {"VL600.INI", "Settings", "Sunday Monday: "},
        {"VL2003.INI", "Prefs 2003", "Big Sundial: "},
        {"VL2003.INI", "Prefs 2003", "Solar Event: "},
        {"VL2003.INI", "Prefs 2003", "Night-Day Icon: "},
        {"VL2003.INI", "Prefs 2003", "Restart Prompt: "},
        {"VL2003.INI", "Prefs 2003", "Show Quotes: "},
        {"VL2003.INI", "Prefs 2003", "Real Time Astronomy: "},
        {"CONTRAST.INI", "Contrast", "AutoBrightness: "},
        {"VL2002.INI", "Saints", "Show Saints: "},
        {"VL2003.INI", "Prefs 2003", "Win 95 Compatibility: "},
    };
    for (const Stored &s : on)
        setKey(QLatin1String(s.file), QLatin1String(s.section), QLatin1String(s.key), "1");
    start();
    ASSERT_EQ(f->Terminating, 0);
    TForm1 &w = *f;
    for (ui::TCheckBox *box : std::initializer_list<ui::TCheckBox *>{
             w.OnTopCheckBox, w.CheckBox19, w.CheckBox4, w.CheckBox3, w.CheckBox13, w.CheckBox6, w.CheckBox10,
             w.Hour24CheckBox, w.SunMonCheckBox, w.CheckBox14, w.CheckBox15, w.CheckBox21, w.CheckBox2, w.CheckBox17,
             w.CheckBox20, w.CheckBox11, w.CheckBox16, w.CheckBox5})
        EXPECT_TRUE(box->Checked()) << box->objectName().toStdString();
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Velmiro 2009 - ") + w.HomePlaceText);
    // The brightness value labels are made with their pages.
    for (PageIndex page : {pgEvents, pgMoonPhases, pgAstronomy})
        w.BuildPage(page);
    for (ui::TLabel *value : std::initializer_list<ui::TLabel *>{w.dxfLabel15, w.dxfLabel16, w.dxfLabel17})
        EXPECT_TRUE(value->Visible()) << value->objectName().toStdString();
    EXPECT_EQ(w.PreviewHeaderLabels[0]->Caption(), QLocale().dayName(7, QLocale::ShortFormat).left(2));
}

TEST_F(OptionsPage, RightClicksSwitchTheAutostartCaptionAndLeftClicksTheCheck)
{
    start();
    ui::TCheckBox *box = f->CheckBox4;
    const bool checked = box->Checked();
    EXPECT_EQ(box->Caption(), QStringLiteral("Run at Startup"));
    ui::userMouseDown(box, ui::mbRight);
    ui::userMouseUp(box, ui::mbRight);
    EXPECT_EQ(box->Caption(), QStringLiteral("Run Once at Startup"));
    EXPECT_EQ(box->Checked(), checked);
    ui::userMouseDown(box, ui::mbRight);
    ui::userMouseUp(box, ui::mbRight);
    EXPECT_EQ(box->Caption(), QStringLiteral("Run at Startup"));
    ui::userToggle(box);
    EXPECT_EQ(box->Caption(), QStringLiteral("Run at Startup"));
    EXPECT_EQ(box->Checked(), !checked);
    EXPECT_EQ(f->RunAtStartup, !checked);
}

TEST_F(OptionsPage, SavingWithRunOnceMakesOnlyTheRunOnceEntry)
{
    start();
    if (!f->CheckBox4->Checked())
        ui::userToggle(f->CheckBox4);
    ui::userMouseDown(f->CheckBox4, ui::mbRight);
    ui::userClick(f->BitBtnApply);
    EXPECT_TRUE(f.fake->autostart->runOnce);
    EXPECT_FALSE(f.fake->autostart->permanent);
    EXPECT_EQ(key("VL600.INI", "Settings", "Run At Startup: "), "1");
}

// "Synchronize PC Clock" follows its key at the start, sets the scheduled synchronisation and
// reaches the file only through "&Save Settings".
TEST_F(OptionsPage, SynchronizePcClockComesFromItsKeyAndIsSavedWithTheSettings)
{
    setKey("VL2006.INI", "Atomic Clock", "Synchro:", "1");
    start();
    ASSERT_EQ(f->SynchCheckBox->Caption(), QStringLiteral("Synchronize PC Clock"));
    EXPECT_TRUE(f->SynchCheckBox->Checked());
    EXPECT_TRUE(f->SynchroniseClock);
    ui::userToggle(f->SynchCheckBox);
    EXPECT_FALSE(f->SynchroniseClock);
    EXPECT_EQ(key("VL2006.INI", "Atomic Clock", "Synchro:"), "1");
    ui::userClick(f->BitBtnApply);
    EXPECT_EQ(key("VL2006.INI", "Atomic Clock", "Synchro:"), "0");
    ui::userToggle(f->SynchCheckBox);
    EXPECT_TRUE(f->SynchroniseClock);
}

// The "Atomic Clock" button opens the synchronisation window, but not while the scheduled
// synchronisation is using it.
TEST_F(OptionsPage, TheAtomicClockButtonOpensTheSynchronisationWindowWhenNoSyncRuns)
{
    start();
    EXPECT_EQ(f->BitBtn56->Hint(), QStringLiteral("Atomic Clock"));
    f->SyncIdle = false;
    ui::userClick(f->BitBtn56);
    EXPECT_FALSE(f->AtomicForm().isVisible());
    f->SyncIdle = true;
    ui::userClick(f->BitBtn56);
    EXPECT_TRUE(f->AtomicForm().isVisible());
    EXPECT_EQ(f->AtomicForm().windowTitle(), QStringLiteral("Atomic Clock Synchronization"));
}

TEST_F(OptionsPage, SimpleOptionsSetTheirVariableAndPickersTheirChoice)
{
    start();
    struct Box {
        ui::TCheckBox *box;
        std::function<bool()> variable;
    };
    TForm1 &w = *f;
    const Box boxes[] = {
        {w.CheckBox16, [&w] { return w.ShowSaints; }},          {w.CheckBox17, [&w] { return w.ShowQuotations; }},
        {w.CheckBox15, [&w] { return w.CountdownSolarEvent; }}, {w.CheckBox21, [&w] { return w.NightDayIcon; }},
        {w.CheckBox2, [&w] { return w.PromptOnRestart; }},      {w.CheckBox3, [&w] { return w.ShowAtStartup; }},
        {w.CheckBox5, [&w] { return w.FullScreenBrowser; }},    {w.CheckBox6, [&w] { return w.OneClickOpen; }},
        {w.CheckBox10, [&w] { return w.AutoCentre; }},          {w.CheckBox13, [&w] { return w.DisableSundial; }},
        {w.Hour24CheckBox, [&w] { return w.Use24HourClock; }},
    };
    for (const Box &b : boxes) {
        for (int i = 0; i < 2; ++i) {
            ui::userToggle(b.box);
            EXPECT_EQ(b.variable(), b.box->Checked()) << b.box->objectName().toStdString();
        }
    }
    ui::userChoose(w.DistanceBox, 3);
    ui::userChoose(w.TwilightBox, 2);
    ui::userChoose(w.PageSelector, 12);
    EXPECT_EQ(w.DistanceUnit, 3);
    EXPECT_EQ(w.TwilightType, 2);
    EXPECT_EQ(w.StartPageIndex, 12);
    ui::userToggle(w.CheckBox22);
    EXPECT_EQ(w.JulianMonth, w.CheckBox22->Checked() ? 9 : 10);
    EXPECT_EQ(w.JulianYear, w.CheckBox22->Checked() ? 1752 : 1582);
}

TEST_F(OptionsPage, TheWeekStartRelabelsThePreviewWithTheSystemsDayNames)
{
    start();
    auto expected = [](bool sundayFirst) {
        QStringList names;
        for (int c = 0; c < 7; ++c) {
            const int qtDay = sundayFirst ? (c == 0 ? 7 : c) : c + 1;  // Qt: 1 Monday .. 7 Sunday
            names << QLocale().dayName(qtDay, QLocale::ShortFormat).left(2);
        }
        return names;
    };
    auto shown = [this] {
        QStringList names;
        for (ui::TLabel *l : f->PreviewHeaderLabels)
            names << l->Caption();
        return names;
    };
    const bool before = f->SunMonCheckBox->Checked();
    ui::userToggle(f->SunMonCheckBox);
    EXPECT_EQ(f->WeekStartsSunday, !before);
    EXPECT_EQ(shown(), expected(!before));
    ui::userToggle(f->SunMonCheckBox);
    EXPECT_EQ(shown(), expected(before));
}

TEST_F(OptionsPage, ThePreviewShowsTheMonthOfTheStartWhenThePageComesUp)
{
    // The window starts on the Calendar page; the preview is filled once the Options page shows.
    f.start();
    ASSERT_EQ(f->PageControl1->ActivePageIndex(), int(pgCalendar));
    ui::userSelectTab(f->PageControl1, pgOptions);
    // March 2009 begins on a Sunday and has 31 days; the weeks start on the day the box says.
    const int first = f->SunMonCheckBox->Checked() ? 0 : 6;
    EXPECT_EQ(f->PreviewDayLabels[std::size_t(first)]->Caption(), QStringLiteral("1"));
    EXPECT_EQ(f->PreviewDayLabels[std::size_t(first + 1)]->Caption(), QStringLiteral("2"));
    EXPECT_EQ(f->PreviewDayLabels[std::size_t(first + 30)]->Caption(), QStringLiteral("31"));
}

TEST_F(OptionsPage, RealTimeAstronomyNamesTheHomePlaceInTheCaption)
{
    start();
    if (f->CheckBox20->Checked())
        ui::userToggle(f->CheckBox20);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Velmiro 2009"));
    ui::userToggle(f->CheckBox20);
    ASSERT_FALSE(f->HomePlaceText.isEmpty());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Velmiro 2009 - ") + f->HomePlaceText);
    EXPECT_TRUE(f->RealTimeAstronomy);
    // The Calendar page's status line switches it the other way; the box follows. Switched
    // off, the Astronomy page's clock line shows the moment.
    f.fake->clock->current = QDateTime(QDate(2009, 3, 1), QTime(14, 5, 0));
    ui::userSelectTab(f->PageControl1, pgCalendar);
    ui::userMouseDown(f->Label492, ui::mbLeft);
    EXPECT_FALSE(f->RealTimeAstronomy);
    EXPECT_FALSE(f->CheckBox20->Checked());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Velmiro 2009"));
    f->BuildPage(pgAstronomy);
    EXPECT_EQ(f->AstroLabel4->Caption(), QLocale().dayName(7) + QStringLiteral(", 1 ") + QLocale().monthName(3) +
                                             QStringLiteral(" 2009 at 2:05 pm"));
}

// ---- Nature packs ---------------------------------------------------------------------------

TEST_F(OptionsPage, APackWithoutItsTemplateFallsBackToTheFirst)
{
    ASSERT_TRUE(QFile::remove(file("Seasons_Nature_03/Template.jpg")));
    start();
    f->BuildPage(pgNaturePack);  // made when first shown
    struct Case {
        int item;
        int pack;
        const char *caption, *monthPicture;
    };
    const Case cases[] = {
        {1, 2, "Nature 2", "Seasons_Nature_02/March.JPG"},
        {2, 1, "Nature 1", "Seasons_Nature_01/March.JPG"},  // no template: the first pack
    };
    for (const Case &c : cases) {
        f->UserCalendarImage = true;
        ui::userChoose(f->ComboBox6, c.item);
        EXPECT_EQ(f->NaturePack, c.pack) << c.item;
        // The Nature Pack page shows the pack's title and template picture.
        EXPECT_EQ(f->dxfLabel14->Caption(), QLatin1String(c.caption)) << c.item;
        QImage templatePicture(file(QStringLiteral("Seasons_Nature_0%1/Template.jpg").arg(c.pack)));
        ASSERT_FALSE(templatePicture.isNull()) << c.pack;
        EXPECT_EQ(pixelsOf(f->CatalogImg->Picture()), pixelsOf(templatePicture)) << c.item;
        EXPECT_FALSE(f->UserCalendarImage) << c.item;
        QImage month(file(QLatin1String(c.monthPicture)));
        ASSERT_FALSE(month.isNull()) << c.monthPicture;
        EXPECT_EQ(pixelsOf(f->StarSignImage->Picture()), pixelsOf(month)) << c.item;
        EXPECT_EQ(pixelsOf(f->ThumbNail0->Picture()), pixelsOf(month)) << c.item;
    }
}

// ---- Appearance -----------------------------------------------------------------------------

TEST_F(OptionsPage, TheElevenththSaveOverwritesTheFirstRecordAndTheSlotGoesRound)
{
    // A fresh ring: nothing saved, the next slot 1.
    for (int n = 1; n <= 11; ++n)
        setKey("VL600.INI", "Fonts", QStringLiteral("Font Size: %1").arg(n), "0");
    setKey("VL600.INI", "Fonts", "Font Size: 11", "9");
    setKey("VL600.INI", "Fonts", "Font Name: 11", "DejaVu Sans");
    setKey("VL600.INI", "Fonts", "Font Size: 12", "1");
    start();
    const char *const expectedSlots[11] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "1", "2"};
    for (int save = 1; save <= 11; ++save) {
        ui::userClick(f->Button3);
        EXPECT_EQ(key("VL600.INI", "Fonts", "Font Size: 12"), QLatin1String(expectedSlots[save - 1])) << save;
        EXPECT_EQ(key("VL600.INI", "Fonts", "Font Name: 12"), "CurrentPosition") << save;
        // The list shows every record, the one just saved chosen.
        EXPECT_EQ(f->ComboBox3->Count(), 10) << save;
        EXPECT_EQ(f->ComboBox3->ItemIndex(), save <= 10 ? save - 1 : 0) << save;
        if (save == 10)
            ui::userUpDown(f->UpDown4, ui::btNext);  // the eleventh save holds another size
    }
    EXPECT_EQ(key("VL600.INI", "Fonts", "Font Size: 1"), "10");
    EXPECT_EQ(key("VL600.INI", "Fonts", "Font Size: 2"), "9");
    EXPECT_EQ(key("VL600.INI", "Fonts", "Font Size: 11"), "10");
}

TEST_F(OptionsPage, AfterARestartOnlyTheRecordsWithASizeAreListed)
{
    // A size every face the grids may take holds in their cells.
    setKey("VL600.INI", "Fonts", "Font Name: 3", "Liberation Serif");
    setKey("VL600.INI", "Fonts", "Font Size: 3", "10");
    start();
    // The factory file holds record 1; record 2 was never saved.
    EXPECT_EQ(f->ComboBox3->Items(), (QStringList{"DejaVu Sans (9)", "Liberation Serif (10)"}));
    // Choosing the second item makes record 3 the current scheme, written at once.
    ui::userChoose(f->ComboBox3, 1);
    EXPECT_EQ(key("VL600.INI", "Fonts", "Font Name: 11"), "Liberation Serif");
    EXPECT_EQ(key("VL600.INI", "Fonts", "Font Size: 11"), "10");
    EXPECT_EQ(f->UpDown4->Position(), 10);
    EXPECT_EQ(f->CalDayLabels[0]->font().pointSize(), 10);
    EXPECT_EQ(f->CalDayLabels[0]->font().family(), QStringLiteral("Liberation Serif"));
    ui::userClick(f->Button3);
    EXPECT_EQ(f->ComboBox3->Count(), 10);
}

// Each size lays out the window's two month grids: a grid takes the size asked for where its
// cells hold it, else a smaller one (the look check sees their texts apart), the same in all its
// labels and never smaller for a larger size asked for; the grid's lines and markers sit by the
// size its labels take.
TEST_F(OptionsPage, TheFontSizeLaysOutTheGridAndSizesEveryCalendarLabel)
{
    start();
    f->BuildPage(pgMiniView);  // made when first shown
    while (f->UpDown4->Position() > 9)
        ui::userUpDown(f->UpDown4, ui::btPrev);
    // The layout by size: the line left of the week numbers, the Calendar page's markers and
    // their one pixel lower from 14 points.
    struct Layout {
        int weekLineTop, markerHeight, large;
    };
    const Layout layouts[] = {{113, 16, 0}, {113, 16, 0}, {116, 20, 0}, {116, 20, 0},
                              {116, 20, 0}, {116, 20, 1}, {116, 20, 1}};  // 9 .. 15 points
    int calendarBefore = 9, miniViewBefore = 9;
    for (int points = 10; points <= 15; ++points) {
        ui::userUpDown(f->UpDown4, ui::btNext);
        ASSERT_EQ(f->UpDown4->Position(), points);
        const std::vector<ui::TLabel *> calendar = {f->CalDayLabels[0], f->CalDayLabels[41], f->CalWeekLabels[0],
                                                    f->CalHeaderLabels[2]};
        const std::vector<ui::TLabel *> miniView = {f->MiniViewDayLabels[0], f->MiniViewDayLabels[41],
                                                    f->MiniViewWeekLabels[5], f->MiniViewHeaderLabels[6]};
        for (const auto &[grid, before] :
             {std::pair{&calendar, &calendarBefore}, std::pair{&miniView, &miniViewBefore}}) {
            const int taken = grid->front()->font().pointSize();
            EXPECT_LE(taken, points);
            EXPECT_GE(taken, *before) << points;
            // The Part's cells hold ten points.
            if (points <= 10) {
                EXPECT_EQ(taken, points);
            }
            *before = taken;
            for (ui::TLabel *l : *grid) {
                EXPECT_EQ(l->font().pointSize(), taken) << points << " " << l->objectName().toStdString();
                // Grown where the text needs it: no digit is cut off.
                const QFontMetrics m(l->font());
                EXPECT_GE(l->height(), m.height()) << points << " " << l->objectName().toStdString();
                EXPECT_GE(l->width(), m.horizontalAdvance(l->text())) << points << " " << l->objectName().toStdString();
            }
        }
        const Layout &layout = layouts[calendarBefore - 9];
        EXPECT_EQ(f->LargeCalendarFont, layout.large) << points;
        EXPECT_EQ(f->Bevel7->y(), layout.weekLineTop) << points;
        EXPECT_EQ(f->Shape9->height(), layout.markerHeight) << points;
        EXPECT_EQ(f->Bevel2->y(), miniViewBefore >= 12 ? 19 : 18) << points;
        // The preview's small cells take the size while two digits fit, else the largest that
        // fits.
        for (ui::TLabel *l : std::initializer_list<ui::TLabel *>{f->PreviewDayLabels[20], f->PreviewHeaderLabels[2]}) {
            const QFontMetrics m(l->font());
            EXPECT_LE(l->font().pointSize(), points) << points;
            EXPECT_LE(m.horizontalAdvance(l->text()), l->width()) << points << " " << l->objectName().toStdString();
            EXPECT_LE(m.ascent(), l->height()) << points;
        }
        if (points <= 10) {
            EXPECT_EQ(f->PreviewDayLabels[20]->font().pointSize(), points);
        }
    }
    ui::userUpDown(f->UpDown4, ui::btNext);  // 16 is not offered
    EXPECT_EQ(f->UpDown4->Position(), 15);
}

TEST_F(OptionsPage, PanelClicksChooseWhichColoursTheGridsChange)
{
    start();
    // With no panel chosen yet, the Mini-View's top line opens the grid of this page, whose
    // clicks change nothing.
    const int topText = f->TopTextColour, bottomText = f->BottomTextColour;
    ui::userSelectTab(f->PageControl1, pgMiniView);
    ui::userMouseDown(f->Shape45, ui::mbLeft);
    EXPECT_TRUE(f->ColorGrid2->Visible());
    // The Calendar page's grid is made when a panel of that page is first clicked.
    EXPECT_TRUE(!f->ColorGrid1 || !f->ColorGrid1->Visible());
    EXPECT_FALSE(f->Hour24CheckBox->Visible());
    ui::userSelectTab(f->PageControl1, pgOptions);
    ui::userClick(f->ColorGrid2, QPoint(2, 2));
    EXPECT_EQ(f->TopTextColour, topText);
    EXPECT_EQ(f->BottomTextColour, bottomText);
    ui::userClick(f->SaveColourButton2);
    EXPECT_FALSE(f->ColorGrid2->Visible());
    EXPECT_TRUE(f->Hour24CheckBox->Visible());
    EXPECT_TRUE(f->SunMonCheckBox->Visible());

    // The preview's bottom sample, then red from the grid (two rows of eight: red is the
    // second cell of the second row).
    ui::userMouseDown(f->Label71, ui::mbLeft);
    const QRect g = f->ColorGrid2->rect();
    ui::userClick(f->ColorGrid2, QPoint(g.width() * 3 / 16, g.height() * 3 / 4));
    EXPECT_EQ(f->BottomTextColour, ui::clRed);
    for (ui::TLabel *l : std::initializer_list<ui::TLabel *>{f->Label374, f->Label279, f->Label71})
        EXPECT_EQ(l->FontColor(), ui::clRed) << l->objectName().toStdString();
    EXPECT_EQ(f->TopTextColour, topText);

    // A Calendar-page top line opens the Calendar page's grid; the Mini-View's top line then
    // does too.
    ui::userSelectTab(f->PageControl1, pgCalendar);
    ui::userMouseDown(f->Label489, ui::mbLeft);
    EXPECT_TRUE(f->ColorGrid1->Visible());
    ui::userClick(f->SaveColourButton);
    EXPECT_FALSE(f->ColorGrid1->Visible());
    ui::userSelectTab(f->PageControl1, pgMiniView);
    ui::userMouseDown(f->Shape45, ui::mbLeft);
    EXPECT_TRUE(f->ColorGrid1->Visible());
    ui::userSelectTab(f->PageControl1, pgCalendar);
    // Blue is the thirteenth of sixteen in one row.
    const QRect g1 = f->ColorGrid1->rect();
    ui::userClick(f->ColorGrid1, QPoint(g1.width() * 25 / 32, g1.height() / 2));
    EXPECT_EQ(f->TopTextColour, ui::clBlue);
    EXPECT_EQ(f->Label489->FontColor(), ui::clBlue);
    EXPECT_EQ(f->Label70->FontColor(), ui::clBlue);
}

TEST_F(OptionsPage, SelectingASchemeAppliesItsColoursAndASaveKeepsThem)
{
    // A size every face the grids may take holds in their cells.
    setKey("VL600.INI", "Fonts", "Font Name: 2", "Liberation Mono");
    setKey("VL600.INI", "Fonts", "Font Size: 2", "10");
    for (const auto &[k, v] : {std::pair{"Top Text: 2", "255"}, std::pair{"Top Back: 2", "65280"},
                               std::pair{"Bottom Text: 2", "16711680"}, std::pair{"Bottom Back: 2", "65535"}})
        setKey("VL600.INI", "Colours", QLatin1String(k), QLatin1String(v));
    start();
    ui::userChoose(f->ComboBox3, 1);
    EXPECT_EQ(f->Panel14->Color(), 0x00FF00);
    EXPECT_EQ(f->Shape7->BrushColor(), 0x00FF00);
    EXPECT_EQ(f->Label490->FontColor(), 0x0000FF);
    EXPECT_EQ(f->Shape6->BrushColor(), 0x00FFFF);
    // The Mini-View, made after the choice, takes the scheme's colours, font and size too.
    ASSERT_FALSE(f->PageBuilt(pgMiniView));
    f->BuildPage(pgMiniView);
    EXPECT_EQ(f->Label448->FontColor(), 0xFF0000);
    EXPECT_EQ(f->Shape45->BrushColor(), 0x00FF00);
    EXPECT_EQ(f->Label447->FontColor(), 0x0000FF);
    EXPECT_EQ(f->MiniViewDayLabels[0]->font().family(), f->CalDayLabels[0]->font().family());
    EXPECT_EQ(f->MiniViewDayLabels[0]->font().pointSize(), 10);
    // Saved again: the chosen scheme's colours with the picker's font and the up-down's size.
    ui::userUpDown(f->UpDown4, ui::btNext);
    ui::userClick(f->Button3);
    const QString slot = QString::number(2);  // the factory file's next slot
    EXPECT_EQ(key("VL600.INI", "Fonts", "Font Name: " + slot), "Liberation Mono");
    EXPECT_EQ(key("VL600.INI", "Fonts", "Font Size: " + slot), "11");
    EXPECT_EQ(key("VL600.INI", "Colours", "Top Back: " + slot), "65280");
    EXPECT_EQ(key("VL600.INI", "Colours", "Bottom Text: " + slot), "16711680");
}

TEST_F(OptionsPage, ASchemeThatCannotBeWrittenIsReportedAndTheFileKept)
{
    start();
    const QByteArray before = testsupport::FileBytes(file("VL600.INI"));
    ASSERT_GT(before.size(), 200);
    f.fake->dialogs->shown.clear();
    {
        testsupport::ScopedFileSizeLimit full(before.size() / 2);
        ui::userClick(f->Button3);
    }
    EXPECT_EQ(testsupport::FileBytes(file("VL600.INI")), before);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_TRUE(messages().first().contains("VL600.INI")) << messages().first().toStdString();
    EXPECT_EQ(f->Terminating, 0);
}

// ---- Pictures and brightness ----------------------------------------------------------------

TEST_F(OptionsPage, APagePictureIsChosenOnlyWhenItIsAJpgThatDecodes)
{
    start();
    const QString dir = f.fake->appDir() + "Mine/";
    QDir().mkpath(dir);
    const QByteArray jpeg = testsupport::FileBytes(file("Backgrounds/Mars.JPG"));
    ASSERT_FALSE(jpeg.isEmpty());
    ASSERT_TRUE(base::ReplaceFile(dir + "mars.jpeg", jpeg));
    ASSERT_TRUE(base::ReplaceFile(dir + "broken.jpg", jpeg.left(40) + QByteArray(400, '\x5a')));
    ASSERT_TRUE(base::ReplaceFile(dir + "mars.jpg", jpeg));
    const QString path = f->EventsPicturePath;
    const QByteArray shown = pixelsOf(f->Thumbnail2->Picture());

    struct Case {
        const char *file;
        const char *message;  // part of it; empty: taken
    };
    const Case cases[] = {
        {"mars.jpeg", "Not a recognized file type: mars.jpeg\r"},
        {"broken.jpg", "cannot be read"},
        {"", ""},  // the dialog cancelled
    };
    for (const Case &c : cases) {
        f.fake->dialogs->shown.clear();
        f.fake->dialogs->fileAnswers = {*c.file ? dir + QLatin1String(c.file) : QString()};
        ui::userClick(f->Thumbnail2);
        EXPECT_EQ(f->EventsPicturePath, path) << c.file;
        EXPECT_EQ(pixelsOf(f->Thumbnail2->Picture()), shown) << c.file;
        if (*c.message) {
            ASSERT_EQ(messages().size(), 1) << c.file;
            EXPECT_TRUE(messages().first().contains(QLatin1String(c.message))) << messages().first().toStdString();
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
    }
    f.fake->dialogs->fileAnswers = {dir + "mars.jpg"};
    ui::userClick(f->Thumbnail2);
    EXPECT_EQ(f->EventsPicturePath, dir + "mars.jpg");
    const QImage mars(dir + "mars.jpg");
    EXPECT_EQ(pixelsOf(f->Thumbnail2->Picture()),
              pixelsOf(drawnAt(mars.convertToFormat(QImage::Format_RGB888), f->Thumbnail2->size())));
    f->BuildPage(pgEvents);
    EXPECT_EQ(pixelsOf(f->EventsImage->Picture()), pixelsOf(mars));  // at the bar's position 0
}

TEST_F(OptionsPage, TheBrightnessBarShiftsThePictureAndBackRestoresIt)
{
    start();
    const QImage source(file("Backgrounds/Seashore.JPG"));
    ASSERT_FALSE(source.isNull());
    const QByteArray original = pixelsOf(source);
    f->BuildPage(pgEvents);
    ASSERT_EQ(pixelsOf(f->EventsImage->Picture()), original);

    ui::userToggle(f->CheckBox11);
    ASSERT_TRUE(f->ShowBrightnessControls);
    ui::userSelectTab(f->PageControl1, pgEvents);
    EXPECT_TRUE(f->dxfLabel15->isVisible());
    ui::userClick(f->dxfLabel15);
    EXPECT_TRUE(f->TrackBar1->isVisible());
    for (int position : {75, -75}) {
        ui::userSlide(f->TrackBar1, position);
        EXPECT_EQ(f->dxfLabel15->Caption(), QStringLiteral("[%1]").arg(position));
        EXPECT_EQ(f->EventsBrightness, position);
        const QByteArray bright = pixelsOf(f->EventsImage->Picture());
        ASSERT_EQ(bright.size(), original.size());
        for (int i = 0; i < original.size(); i += 997) {
            const int expected = std::clamp(int(uchar(original[i])) + position, 0, 255);
            ASSERT_EQ(int(uchar(bright[i])), expected) << position << " byte " << i;
        }
    }
    ui::userSlide(f->TrackBar1, 0);
    EXPECT_EQ(f->dxfLabel15->Caption(), QStringLiteral("[0]"));
    EXPECT_EQ(pixelsOf(f->EventsImage->Picture()), original);
    // The label hides its bar again; the other labels hide with the option.
    ui::userClick(f->dxfLabel15);
    EXPECT_FALSE(f->TrackBar1->isVisible());
}

TEST_F(OptionsPage, TheCalendarThumbnailTakesAUserPictureOrTheSeasonsBack)
{
    start();
    const QString mine = f.fake->appDir() + "mine.jpg";
    ASSERT_TRUE(base::ReplaceFile(mine, testsupport::FileBytes(file("Backgrounds/Mars.JPG"))));
    f.fake->dialogs->answers = {platform::BtnYes};
    f.fake->dialogs->fileAnswers = {mine};
    ui::userClick(f->ThumbNail0);
    EXPECT_TRUE(f->UserCalendarImage);
    EXPECT_TRUE(f->UserImageCheckBox->Checked());
    EXPECT_EQ(f->UserCalendarImagePath, mine);
    EXPECT_EQ(pixelsOf(f->StarSignImage->Picture()), pixelsOf(QImage(mine)));
    // No: the seasonal picture of the month shown comes back.
    f.fake->dialogs->answers = {platform::BtnNo};
    ui::userClick(f->ThumbNail0);
    EXPECT_FALSE(f->UserCalendarImage);
    EXPECT_FALSE(f->UserImageCheckBox->Checked());
    EXPECT_EQ(pixelsOf(f->StarSignImage->Picture()),
              pixelsOf(QImage(file(QStringLiteral("Seasons_Nature_0%1/March.JPG").arg(f->NaturePack)))));
}

}  // namespace

// A settings file its owner made read-only (chmod 444): its settings are read, the start says
// once that they will not be saved, the file is never replaced, and "&Save Settings" says it
// was not written.
TEST_F(OptionsPage, AReadOnlySettingsFileIsReadNeverReplacedAndSavingSaysSo)
{
    setKey("VL600.INI", "Settings", "Times VL Used: ", "7");
    const QString vl600 = file("VL600.INI");
    ASSERT_EQ(::chmod(QFile::encodeName(vl600).constData(), 0444), 0);
    const QByteArray before = testsupport::FileBytes(vl600);
    start();
    EXPECT_EQ(f->TimesUsed, 8);  // read, and counted in memory only
    EXPECT_EQ(messages().filter("is read-only").size(), 1) << messages().join("\n").toStdString();
    EXPECT_EQ(messages().filter(vl600).size(), 1);
    EXPECT_EQ(testsupport::FileBytes(vl600), before);

    f.fake->dialogs->shown.clear();
    ui::userClick(f->BitBtnApply);
    const QStringList saved = messages().filter("VL600.INI");
    ASSERT_EQ(saved.size(), 1) << messages().join("\n").toStdString();
    EXPECT_TRUE(saved.first().contains("read-only")) << saved.first().toStdString();
    EXPECT_TRUE(saved.first().contains("The settings in these files are not saved.")) << saved.first().toStdString();
    EXPECT_EQ(testsupport::FileBytes(vl600), before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(vl600).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}
