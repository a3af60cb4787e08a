// The view a start restores: the stored start page and globe region, the Help and About pages
// and the pages built when first shown with what the start's steps gave them, the diary years,
// the Events list, the favourites' names, the update banner and the On This Day file names.
#include "startup_fixture.h"

#include "app/core/startup_rules.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "worldtime/core/favourites.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using startuptest::readLines;
using startuptest::Start;
using startuptest::writeLines;

}  // namespace

TEST(Startup, StoredGlobeRegionChecksItsMenuItem)
{
    // Regions 0 ("Home") to 11 are the menu's positions 9 to 20; any other value checks none.
    struct Case {
        int region, item;
    };
    for (const Case &c : {Case{0, 9}, Case{10, 19}, Case{11, 20}, Case{12, -1}, Case{-1, -1}, Case{-10, -1},
                          Case{2147483647, -1}, Case{-2147483647 - 1, -1}})
        EXPECT_EQ(app::GlobeRegionMenuItem(c.region), c.item) << c.region;
}

TEST(Startup, StoredStartPage)
{
    struct Case {
        const char *stored;
        int page;
        bool multiLine;
    };
    for (const Case &c : {Case{"9", pgCalendar, true}, Case{"12", pgMiniView, false}, Case{"5", pgLocation, true}}) {
        Start s;
        s.setKey("VL600.INI", "Settings", "Page Index: ", c.stored);
        s.run();
        ASSERT_EQ(s.exitCode, -1);
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), c.page) << c.stored;
        EXPECT_EQ(s.f->PageControl1->MultiLine(), c.multiLine) << c.stored;
        // The start page's tab is in view, in the Mini-View's one row of tabs too.
        QApplication::processEvents();
        EXPECT_FALSE(s.f->PageControl1->TabRect(c.page).isEmpty())
            << c.stored << ": the tab strip starts at tab " << s.f->PageControl1->FirstVisibleTab();
    }
}

// The Help and About pages are made when first shown, which may be part-way through the start
// (the stored start page) or after it: either way they show what every step wrote for them.
TEST(Startup, TheHelpAndAboutPagesShowWhatTheStartWroteWheneverTheyAreMade)
{
    for (const bool duringStart : {true, false})
        for (const int page : {pgHelp, pgAbout}) {
            Start s;
            if (duringStart)
                s.setKey("VL600.INI", "Settings", "Page Index: ", QString::number(page));
            s.run(duringStart ? -1 : page);
            ASSERT_EQ(s.exitCode, -1);
            ASSERT_EQ(s.f->PageControl1->ActivePageIndex(), page);
            const std::string what =
                (duringStart ? "during the start, page " : "after the start, page ") + std::to_string(page);
            if (page == pgHelp) {
                EXPECT_TRUE(s.f->Help19->Caption().startsWith(QLatin1String("v1.00 (Build 1), "))) << what;
                EXPECT_TRUE(s.f->Help19->Caption().endsWith(QLatin1String(", 1st December 2008"))) << what;
                EXPECT_TRUE(s.f->Help526->Caption().startsWith(QLatin1String("Support E-Mail: "))) << what;
                for (ui::TBitBtn *b : std::initializer_list<ui::TBitBtn *>{s.f->BitBtn32, s.f->BitBtn31, s.f->BitBtn34})
                    EXPECT_FALSE(b->icon().isNull()) << what << " " << b->objectName().toStdString();
            } else {
                EXPECT_EQ(s.f->About83->Caption(), QLatin1String("v1.00 (Build 1), 1st December 2008")) << what;
                EXPECT_EQ(s.f->About83->x() + s.f->About83->width(), 565) << what;
                EXPECT_TRUE(s.f->About348->Caption().contains(QLatin1String("Uptime"))) << what;
                EXPECT_EQ(s.f->Label371->Caption(), QString::number(s.f->TimesUsed)) << what;
                EXPECT_FALSE(s.f->AboutImg->Picture().isNull()) << what;
            }
        }
}

TEST(Startup, DiaryYearsRunOnIntoTheFirstWeekOfTheNextYear)
{
    Start s;
    QStringList diary;
    for (int d = 1; d <= 366; ++d)
        for (int y = 2000; y <= 2009; ++y)
            diary << QStringLiteral("%1-%2").arg(y).arg(d);
    writeLines(s.file("Data/DIARY.TXT"), diary);
    s.run();
    ASSERT_EQ(s.exitCode, -1);
    const auto &t = s.f->Diary2000Table;
    EXPECT_EQ(t[4][367], "2005-1");  // 2004 is a leap year
    EXPECT_EQ(t[4][373], "2005-7");
    EXPECT_EQ(t[5][366], "2006-1");  // 2005 is not
    EXPECT_EQ(t[5][372], "2006-7");
    EXPECT_EQ(t[0][366], "2000-366");  // 31 December 2000 keeps its own entry
    EXPECT_EQ(t[0][367], "2001-1");
    for (int d = 366; d <= 372; ++d)
        EXPECT_TRUE(t[9][std::size_t(d)].isEmpty()) << d;
}

// The Events and On This Day pages are built when first shown: built by the start itself (the
// saved page, step 35) or after it, each has what the later steps gave it. The fake clock reads
// 1 March 2009; the brightness and the quotation editor's state come from the settings files.
TEST(Startup, APageBuiltDuringOrAfterTheStartHasWhatTheStepsGaveIt)
{
    for (const int savedPage : {int(pgEvents), int(pgOnThisDay), int(pgCalendar)}) {
        SCOPED_TRACE(savedPage);
        Start s;
        s.setKey("CONTRAST.INI", "Contrast", "Events Contrast: ", "30");
        s.setKey("VL600.INI", "Settings", "Hide Quote Editor: ", "1");
        s.setKey("VL600.INI", "Settings", "Page Index: ", QString::number(savedPage));
        s.run();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        TForm1 &f = *s.f;
        ASSERT_EQ(f.PageControl1->ActivePageIndex(), savedPage);
        EXPECT_EQ(f.PageBuilt(pgEvents), savedPage == pgEvents);
        EXPECT_EQ(f.PageBuilt(pgOnThisDay), savedPage == pgOnThisDay);
        f.PageControl1->setActivePageIndex(pgEvents);

        EXPECT_EQ(f.UpDown5->Position(), 2009);
        EXPECT_EQ(f.Label195->Caption(), "2009");
        EXPECT_FALSE(f.RXEventLabel368->Caption().isEmpty());
        EXPECT_EQ(f.RXEventLabel368->Caption(), f.Label279->Caption());
        EXPECT_EQ(f.TrackBar1->Min(), -75);
        EXPECT_EQ(f.TrackBar1->Max(), 75);
        EXPECT_EQ(f.TrackBar1->Position(), 30);
        EXPECT_EQ(f.dxfLabel15->Caption(), "[30]");
        const QObjectList onPage = f.EventsTabSheet->children();
        EXPECT_GT(onPage.indexOf(f.dxfLabel15), onPage.indexOf(f.EventsImage));
        // The factory picture, every channel 30 brighter (clipped at 255).
        const QImage source = QImage(s.file("Backgrounds/Seashore.JPG")).convertToFormat(QImage::Format_RGB888);
        const QImage shown = f.EventsImage->Picture().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(shown.size(), source.size());
        for (int y = 0; y < source.height(); y += 37)
            for (int x = 0; x < source.width() * 3; x += 41)
                ASSERT_EQ(int(shown.constScanLine(y)[x]), std::min(int(source.constScanLine(y)[x]) + 30, 255))
                    << x << "," << y;

        f.PageControl1->setActivePageIndex(pgOnThisDay);
        EXPECT_EQ(f.OnThisDayPicker->Date(), QDate(2009, 3, 1));
        EXPECT_EQ(f.Memo1->Text(), readLines(f.OnThisDayPath + ".TXT").join(QLatin1Char('\n')));
        EXPECT_FALSE(f.OnThisDayImg->Picture().isNull());
        EXPECT_FALSE(f.QuoteBut->Down());
        EXPECT_FALSE(f.QuotePanel->isVisibleTo(f.OnThisDayTabSheet));
        ASSERT_FALSE(f.Memo3->Text().isEmpty());
        EXPECT_EQ(f.Label109->Caption(), '"' + f.Memo3->Text() + '"');
        EXPECT_EQ(f.Label102->Caption(), f.AuthorEdit->Text());
        EXPECT_TRUE(f.Label333->Caption().endsWith(QLatin1Char('/') + QString::number(f.QuoteCount)))
            << f.Label333->Caption().toStdString();
    }
}

// The Events page's list of the year's events is filled when that page is first shown (here
// with the window still hidden, so that the page's own show handler does not run): the factory
// scheme's first event of 2009 by date is New Year's Day, a Thursday.
TEST(Startup, TheEventsListIsFilledWhenItsPageIsFirstShown)
{
    Start s;
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    auto caption = [&s](const char *name) {
        const auto *label = s.f->findChild<ui::TLabel *>(QLatin1String(name));
        return label ? label->Caption() : QStringLiteral("<none>");
    };
    s.f->BuildPage(pgEvents);
    EXPECT_EQ(caption("Label85"), "");
    s.f->PageControl1->setActivePageIndex(pgEvents);
    EXPECT_EQ(caption("Label85"), "New Year's Day: ");
    EXPECT_EQ(caption("Label127"), "Thu,");
    EXPECT_EQ(caption("Label142"), "01 Jan");
}

TEST(RestoredView, FavouriteNamesAndTheUpdateBanner)
{
    // The list text of a favourite: whole up to 19 characters, the country shortened beyond.
    struct Name {
        const char *city, *country, *text;
    };
    for (const Name &n : {Name{"Paris", "France", "Paris, France"}, Name{"London", "United Kingdom", "London, UK"},
                          Name{"New York", "United States of America", "New York, USoA"},
                          Name{"Montevideo", "Uruguay", "Montevideo, Uruguay"}})
        EXPECT_EQ(worldtime::BuildFavouriteName(n.city, n.country), n.text) << n.city;

    EXPECT_EQ(app::UpdateBannerText("1.00", "2", "1st March 2009"),
              "New version of Velmiro ready for download - v1.00 (Build 2), 1st March 2009");
    EXPECT_EQ(app::UpdateBannerText("1.00", "1", "1st December 2008"), "");
    EXPECT_EQ(app::UpdateBannerText("0.99", "5", "1st December 2008"), "");
    EXPECT_EQ(app::UpdateBannerText("1.01", "1", "2nd March 2009"),
              "New version of Velmiro ready for download - v1.01 (Build 1), 2nd March 2009");
}

// The banner under the calendar picture shows only when the news file names a newer build.
TEST(RestoredView, TheUpdateBannerShowsANewerBuildOnTheCalendarPage)
{
    for (const char *build : {"1", "2"}) {
        testsupport::FormFixture f;
        testsupport::SetIniKey(f.fake->file("news2009.ini"), "Latest", "Build", QLatin1String(build));
        f.start();
        const bool newer = QLatin1String(build) == QLatin1String("2");
        ASSERT_TRUE(f->Label369 && f->Shape31);
        EXPECT_EQ(f->Label369->isVisibleTo(f->CalendarTabSheet), newer) << build;
        EXPECT_EQ(f->Shape31->isVisibleTo(f->CalendarTabSheet), newer) << build;
        if (newer) {
            EXPECT_EQ(f->Label369->Caption(),
                      "New version of Velmiro ready for download - v1.00 (Build 2), 1st December 2008");
        }
    }
}

TEST(RestoredView, OnThisDayFileNames)
{
    EXPECT_EQ(app::OnThisDayFileName(2009, 3, 1), "061 - 091 March\\061MAR01");
    EXPECT_EQ(app::OnThisDayFileName(2008, 3, 1), "061 - 091 March\\061MAR01");
    EXPECT_EQ(app::OnThisDayFileName(2009, 2, 28), "032 - 060 February\\059FEB28");
    EXPECT_EQ(app::OnThisDayFileName(2009, 12, 31), "336 - 366 December\\366DEC31");
    EXPECT_EQ(app::OnThisDayFileName(2009, 1, 1), "001 - 031 January\\001JAN01");
}
