// The generators of the Monthly Diary and of View + 3 Months: each gathers what its page reads
// from the calendar, the diaries and the Reports page and draws it inside the report frame.
#include "app/form1.h"

#include "app/system_helpers.h"
#include "base/picture_file.h"
#include "base/text_file_io.h"
#include "calendar/core/microca3.h"
#include "organiser/core/diary_store.h"
#include "print/core/month_sheets.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "ui/range_controls.h"

// ---- Monthly Diary ----------------------------------------------------------------------------

namespace {

// The stored lines of a diary year, as its store holds them. A year's file that is there but
// cannot be read is reported and the page goes without its text; the file is left as it is.
organiser::TDiaryYear DiaryYearOf(TForm1 &f, int year)
{
    organiser::TDiaryYear lines{};
    if (!organiser::IsDiaryYear(year))
        return lines;
    switch (organiser::DiaryHomeOfYear(year)) {
    case organiser::DiaryHome::Table2000: return f.Diary2000Table[std::size_t(year - organiser::FirstTableYear)];
    case organiser::DiaryHome::Table2010: return f.Diary2010Table;
    case organiser::DiaryHome::YearFile: break;
    }
    f.ReadDiaryYearFile(year, organiser::DiaryYearFileName(year), lines);
    return lines;
}

}  // namespace

void ReportsModule::RunMonthlyDiary(int Dpi)
{
    TForm1 &f = form();
    print::DiaryPageInput in;
    in.year = f.EventsYear();
    in.month = f.CalMonth;
    in.reportDpi = Dpi;
    in.printerStyle = f.PrinterStyle == 1;
    in.centre = f.ToolButton18->Down();
    in.dayColour = print::ReportColour(f.ComboBox4->ItemIndex());
    in.solidFill = app::GetOSVersionCode(f.Platform()) < 3;
    // The fill picture is checked and read whether or not a row needs it.
    if (!in.solidFill) {
        const QString file = in.printerStyle ? QStringLiteral("Backgrounds\\MyBrushBitmap.bmp")
                                             : QStringLiteral("Backgrounds\\MyBrushBitmap2.bmp");
        f.FileError(file);
        base::ReadPictureFile(f.AppPath(file), in.fill);
    }
    // The diary lines of the calendar's year, whichever year that is; an entry's line breaks
    // print as blanks.
    const organiser::TDiaryYear diary = DiaryYearOf(f, f.CalYear);
    for (int d = 1; d <= calendar::DaysInMonth(in.month, f.CalYear) && d <= 31; ++d) {
        const int slot = calendar::DayOfYear(d, in.month, f.CalYear);
        if (slot >= 1 && slot <= organiser::DiaryDaySlots)
            in.lines[static_cast<std::size_t>(d)] =
                QString(diary[static_cast<std::size_t>(slot)]).replace(QChar(0x2028), QLatin1Char(' '));
    }
    // Both forms set their fonts at 360 dpi; the resolution chooses the row pitch alone.
    f.RunFramed(f.LayoutInput(360, true), 24, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawMonthlyDiary(c, o, in);
    });
}

void ReportsModule::ViewDiary(QObject *) { RunMonthlyDiary(300); }
void ReportsModule::ViewDiary360(QObject *) { RunMonthlyDiary(360); }

// ---- View + 3 Months --------------------------------------------------------------------------

void ReportsModule::OneMonthWithViewClick2()
{
    TForm1 &f = form();
    print::ThreeMonthInput in;
    in.shown.year = f.CalYear;
    in.shown.month = f.CalMonth;
    in.shown.weekStartsSunday = f.WeekStartsSunday != 0;
    in.shown.grid = f.PrintGridCopy;
    in.shown.picture = f.StarSignImage ? f.StarSignImage->Picture() : f.MonthPicture;
    in.sidePanelView = f.SidePanelView;
    in.miniA = f.MiniGridA;
    in.miniB = f.MiniGridB;
    const int dpi = f.ReportDPI;
    const bool centre = f.ToolButton18->Down();
    f.RunFramed(f.LayoutInput(dpi, true), 36, [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawViewAndThreeMonths(c, o, in, dpi, centre);
    });
}
