// The Events page, the day lines and the row clicks, on a main window over a fake platform.
#include "organiser/core/scheme_builder.h"
#include "support/form_fixture.h"
#include "support/full_disk.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

using namespace organiser;
using namespace organiser::testing;

namespace {

class EventsPage : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    void SetUp() override
    {
        f->BuildPage(pgEvents);
        f->BuildPage(pgEventEditor);  // its lists follow the scheme too
        // The day lines of the Calendar and Options pages, where those pages do not have them yet.
        for (auto [slot, name] : {std::pair{&f->Label374, "Label374"}, std::pair{&f->Label279, "Label279"}})
            if (!*slot)
                *slot = new ui::TLabel(f->CalendarTabSheet, QLatin1String(name));
        if (!f->Label71)
            f->Label71 = new ui::TLabel(f->CalendarTabSheet, QStringLiteral("Label71"));
        // Stored in name order, as the program keeps its schemes.
        useScheme({Rec("Old", "1", "7", "0", "0", "False"), Calculated("Pancakes", 33),
                   Rec("Trip", "3", "7", "5", "0", "True", "False", "17", "True", "2031"),
                   Rec("Valentine's Day", "14", "7", "1")});
        selectDate(2025, 2, 14);
    }

    void useScheme(std::initializer_list<TEventRec> recs, const char *version = "7.00")
    {
        const QString path = f.fake->file(QStringLiteral("Data/Scheme601.TXT"));
        WriteLines(path, SchemeLines(version, recs));
        f->EventSchemeFile = path;
    }
    void selectDate(int y, int m, int d)
    {
        f->CalYear = y;
        f->CalMonth = m;
        f->CalDay = d;
        f->DateTimePicker1->setDate(QDate(y, m, d));
    }
    ui::TLabel *label(const char *name) { return f->findChild<ui::TLabel *>(QLatin1String(name)); }
    QString caption(const char *name) { return label(name) ? label(name)->Caption() : QStringLiteral("<none>"); }
    QStringList copyRows() { return f->CopyEventListBox->Items(); }
};

}  // namespace

TEST_F(EventsPage, DayLinesAndListRowsInDateOrder)
{
    f->ShowSaints = 1;
    f->SortByDateButtonClick(f->SortByDateButton);
    EXPECT_FALSE(f->EventSortByName);
    EXPECT_EQ(caption("Label374"), "Event - Valentine's Day: Fri, 14 Feb, 2025; Saint: Cyril and Methodius");
    EXPECT_EQ(caption("Label71"), "Saint: Cyril and Methodius");
    EXPECT_EQ(caption("Label279"), "Next event in 18 days >> Pancakes: Tue, 04 Mar, 2025");
    EXPECT_EQ(caption("RXEventLabel368"), caption("Label279"));
    // Date order, with the one-off event of another year last.
    EXPECT_EQ(copyRows(), QStringList({"Valentine's Day: Fri 14 Feb, 2025", "Pancakes: Tue 04 Mar, 2025",
                                       "Trip: N/A >> 2031, 2025"}));

    f->EventDisplay2(false, false, true);
    EXPECT_EQ(caption("Label85"), "Valentine's Day: ");
    EXPECT_EQ(caption("Label127"), "Fri,");
    EXPECT_EQ(caption("Label142"), "14 Feb");
}

TEST_F(EventsPage, ListRowsShowEveryEntryAndBlankFillers)
{
    f->SortByDateButtonClick(nullptr);
    f->EventDisplay2(false, false, true);
    EXPECT_EQ(caption("Label86"), "Pancakes: ");
    EXPECT_EQ(caption("Label87"), "");  // fillers come before the one-off of another year
    EXPECT_EQ(caption("Label129"), "");
    EXPECT_EQ(caption("Label144"), "");
    EXPECT_EQ(caption("Label466"), "Trip: ");  // row 50
    EXPECT_EQ(caption("Label471"), "N/A,");
    EXPECT_EQ(caption("Label461"), ">> 2031");
    // Every label of the fifty rows exists under its name.
    for (const char *name : {"Label352", "Label486", "Label187", "Label192", "Label425"})
        EXPECT_NE(label(name), nullptr) << name;
}

TEST_F(EventsPage, ShowSaintsOffAndNoEventOnTheDay)
{
    f->ShowSaints = 0;
    selectDate(2025, 3, 1);
    f->ResortEvents();
    EXPECT_EQ(caption("Label374"), "Event - N/A");
    EXPECT_EQ(caption("Label71"), "Saint: N/A");
    EXPECT_EQ(caption("Label279"), "Next event in 3 days >> Pancakes: Tue, 04 Mar, 2025");
}

TEST_F(EventsPage, NameOrderStaysAfterADateChange)
{
    f->SortByNameButtonClick(f->SortByNameButton);
    EXPECT_TRUE(f->EventSortByName);
    // The stored (name) order, without the one-off of another year.
    const QStringList byName{"Pancakes: Tue 04 Mar, 2025", "Valentine's Day: Fri 14 Feb, 2025"};
    EXPECT_EQ(copyRows(), byName);
    selectDate(2025, 3, 4);
    f->ResortEvents();
    EXPECT_EQ(copyRows(), byName);
    EXPECT_EQ(caption("Label374"), "Event - Pancakes: Tue, 04 Mar, 2025");
    // The editor list: every stored event, checked when active.
    ASSERT_EQ(f->EventEditorListBox->Count(), 4);
    EXPECT_EQ(f->EventEditorListBox->item(0)->text(), "Old");
    EXPECT_EQ(f->EventEditorListBox->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f->EventEditorListBox->item(1)->checkState(), Qt::Checked);
}

TEST_F(EventsPage, RowClicksMoveTheCalendar)
{
    f->SortByDateButtonClick(nullptr);
    f->EventDisplay2(false, false, true);
    for (const char *name : {"Label127", "Label85", "Label142"}) {
        selectDate(2025, 6, 1);
        f->PageControl1->setActivePageIndex(pgEvents);
        ui::userClick(label(name));
        EXPECT_EQ(f->CalDay, 14) << name;
        EXPECT_EQ(f->CalMonth, 2) << name;
        EXPECT_EQ(f->CalYear, 2025);
        EXPECT_EQ(f->DateTimePicker1->Date(), QDate(2025, 2, 14)) << name;
        EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgCalendar) << name;
    }
    // A one-off event of another year does not navigate.
    selectDate(2025, 6, 1);
    f->PageControl1->setActivePageIndex(pgEvents);
    f->EventDisplay2(false, false, true);
    ui::userClick(label("Label461"));
    EXPECT_EQ(f->CalDay, 1);
    EXPECT_EQ(f->CalMonth, 6);
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgEvents);
    // A blank row selects 31 December.
    f->SelectWindow(10);
    EXPECT_EQ(f->CalDay, 31);
    EXPECT_EQ(f->CalMonth, 12);
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgCalendar);
}

TEST_F(EventsPage, YearUpDownAndTheReturnToThisYear)
{
    f->PageControl1->setActivePageIndex(pgEvents);
    selectDate(2008, 2, 29);
    f->UpDown5->setPosition(2008);
    ui::userUpDown(f->UpDown5, ui::btNext);
    EXPECT_EQ(f->CalYear, 2009);
    EXPECT_EQ(f->CalDay, 28);
    EXPECT_EQ(f->DateTimePicker1->Date(), QDate(2009, 2, 28));
    EXPECT_EQ(caption("Label195"), "2009");

    // Right button on the picture: back to the clock's year (the fake clock reads 2009).
    selectDate(2030, 5, 5);
    f->UpDown5->setPosition(2030);
    ui::userMouseDown(f->EventsImage, ui::mbLeft);
    EXPECT_EQ(f->CalYear, 2030);
    ui::userMouseDown(f->EventsImage, ui::mbRight);
    EXPECT_EQ(f->CalYear, 2009);
    EXPECT_EQ(f->UpDown5->Position(), 2009);
    EXPECT_EQ(caption("Label195"), "2009");
}

TEST_F(EventsPage, AFaultyFileIsReportedOnceWithItsLine)
{
    useScheme({Rec("Thirty-first of April", "31", "7", "3")});
    const int before = f.fake->dialogs->shown.size();
    f->ResortEvents();
    f->ResortEvents();
    ASSERT_EQ(f.fake->dialogs->shown.size(), before + 1);
    EXPECT_TRUE(f.fake->dialogs->shown.last().text.contains("Scheme601.TXT, line 5"));
}

TEST_F(EventsPage, DeleteWritesTheCurrentVersion)
{
    useScheme({Rec("A", "1", "7", "0"), Rec("B", "2", "7", "0")}, "6.00");
    f->ReadEvents(true);
    EXPECT_EQ(ReadLines(f->EventSchemeFile).value(0), "7.00");
    f->SelectedEventIndex = 1;
    f->DeleteSelectedEvent();
    EXPECT_EQ(ReadLines(f->EventSchemeFile).value(0), "7.00");
    EXPECT_EQ(ReadLines(f->EventSchemeFile).value(1), "1");
}

TEST_F(EventsPage, ConversionOfTheOlderSchemes)
{
    // Schemes 1 and 2 exist in the older format, scheme 3 does not: 1 and 2 are converted,
    // sorted and written in the current format; scheme 3 stays as it was.
    WriteLines(f.fake->file(QStringLiteral("Data/Scheme301.txt")),
               SchemeLines("3.00", {Rec("Zeta", "1", "7", "0"), Rec("US DST Begins (02:00, US)", "1", "6", "3")}));
    WriteLines(f.fake->file(QStringLiteral("Data/Scheme302.txt")), SchemeLines("3.00", {}));
    const QStringList third = ReadLines(f.fake->file(QStringLiteral("Data/Scheme603.TXT")));
    selectDate(2025, 1, 1);
    f->ConvertOldEventSchemes();

    const QStringList first = ReadLines(f.fake->file(QStringLiteral("Data/Scheme601.TXT")));
    EXPECT_EQ(first.value(0), "7.00");
    EXPECT_EQ(first.value(1), QString::number(2 + ExtraEventCount));
    EXPECT_EQ(first.value(3), "Advent Sunday");  // name order, the extra events included
    ASSERT_EQ(f->EventSchemeFile, f.fake->file(QStringLiteral("Data/Scheme602.TXT")));
    EXPECT_EQ(f->EventCount, ExtraEventCount);
    EXPECT_EQ(ReadLines(f.fake->file(QStringLiteral("Data/Scheme602.TXT"))).value(0), "7.00");
    EXPECT_EQ(ReadLines(f.fake->file(QStringLiteral("Data/Scheme603.TXT"))), third);
    const int us = first.indexOf("US DST Begins (02:00, US)");
    ASSERT_GT(us, 0);
    EXPECT_EQ(first.value(us + 1), "2");
    EXPECT_EQ(first.value(us + 3), "2");
}

// The conversion of the older schemes on a full disk is one action: every scheme it could not
// write is named in one box, with its reason. Once each scheme had a box of its own.
TEST_F(EventsPage, AConversionOnAFullDiskIsToldInOneBox)
{
    for (const char *old : {"Data/Scheme301.txt", "Data/Scheme302.txt"})
        WriteLines(f.fake->file(QLatin1String(old)), SchemeLines("3.00", {Rec("Zeta", "1", "7", "0")}));
    const QStringList first = ReadLines(f.fake->file(QStringLiteral("Data/Scheme601.TXT")));
    selectDate(2025, 1, 1);
    f.fake->dialogs->shown.clear();
    {
        testsupport::ScopedFileSizeLimit noRoom(0);
        f->ConvertOldEventSchemes();
    }
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    const QString said = f.fake->dialogs->shown[0].text;
    for (const char *scheme : {"Data/Scheme601.TXT", "Data/Scheme602.TXT"})
        EXPECT_TRUE(said.contains(f.fake->file(QLatin1String(scheme)))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << said.toStdString();
    EXPECT_EQ(ReadLines(f.fake->file(QStringLiteral("Data/Scheme601.TXT"))), first);
}

TEST_F(EventsPage, SeasonsFollowTheHomePlace)
{
    // A home in Sydney (+10 hours, no daylight saving): the March equinox of 2025 (09:01 UT)
    // begins autumn there, at 19:01 on 20 March.
    useScheme({Calculated("Spring Begins", 47)});
    f->Home.HomeLatitude = -33.87;
    f->Home.HomeTimeZone = 10;
    f->HomeDstMode = 2;
    selectDate(2025, 3, 20);
    f->ShowSaints = 0;
    f->SortByDateButtonClick(nullptr);
    EXPECT_TRUE(caption("Label374").startsWith("Event - Autumn Begins (19:0")) << caption("Label374").toStdString();
}
