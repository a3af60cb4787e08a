// Each month report printed to a PDF file and compared by its pixels with a checked picture
// (print/core/golden_pages.h): the four gazettes, the three one-month pages with events and the
// two astronomy month pages, at 300 and 360 dpi, on fixed inputs.
#include "calendar/core/month_grid.h"
#include "print/core/golden_pages.h"
#include "reports/core/astronomy_month_page.h"
#include "reports/core/gazettes.h"
#include "reports/core/month_event_pages.h"

#include <QPainter>

using namespace printtest;
using namespace reports;

namespace {

// A landscape drawn the same on every run, and the four phase symbols as plain discs.
QImage Landscape()
{
    // Size, colours and shapes are all fixed numbers, because the pages are compared by their
    // pixels and a change here changes each checked picture that shows the landscape.
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(120, 170, 220));
    QPainter p(&img);
    p.fillRect(QRect(0, 150, 320, 90), QColor(60, 130, 60));
    p.setBrush(QColor(250, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(240, 60), 30, 30);
    return img;
}

PhaseSymbols Discs()
{
    PhaseSymbols s;
    // The index is the phase type used in JunePhases(): 0 gives a black disc, the others a white
    // one. The painter lives inside the loop, so each one has finished with its image before the
    // next begins.
    for (std::size_t k = 0; k < 4; ++k) {
        s[k] = QImage(40, 40, QImage::Format_RGB32);
        s[k].fill(Qt::white);
        QPainter p(&s[k]);
        p.setPen(Qt::black);
        p.setBrush(k == 0 ? Qt::black : Qt::white);
        p.drawEllipse(QRect(4, 4, 31, 31));
        // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -90 and turning 180 covers the right half for type 1; starting at 90 covers
        // the left half for type 3.
        if (k == 1 || k == 3)
            p.drawPie(QRect(4, 4, 31, 31), k == 1 ? -90 * 16 : 90 * 16, 180 * 16);
    }
    return s;
}

// June 2010: the phases of London's clock, a few events (two on the 20th), the list's one-off.
MonthPhases JunePhases()
{
    // June 2010 has four phases, so the last slot stays unfilled.
    return {MonthPhase{4, 3, QStringLiteral("11:13 pm")}, MonthPhase{12, 0, QStringLiteral("12:14 pm")},
            MonthPhase{19, 1, QStringLiteral("05:29 am")}, MonthPhase{26, 2, QStringLiteral("12:30 pm")}, MonthPhase{}};
}

ReportEvents JuneEvents()
{
    ReportEvents events;
    // The day goes in twice, as the two-digit text that is printed and as the number: 1 becomes
    // "01" and 1. The two must agree, so events with a real date are added through this helper.
    const auto add = [&](const char *name, const char *weekday, int day, int month, const char *monthText) {
        events.push_back({QLatin1String(name), QLatin1String(weekday),
                          QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), QLatin1String(monthText), day,
                          month});
    };
    add("New Year's Day", "Fri", 1, 1, "Jan");
    add("Father's Day", "Sun", 20, 6, "Jun");
    add("Village Fete", "Sun", 20, 6, "Jun");
    add("Summer Solstice", "Mon", 21, 6, "Jun");
    add("Midsummer Day", "Thu", 24, 6, "Jun");
    add("Christmas Day", "Sat", 25, 12, "Dec");
    // The one-off has no weekday and carries its year where the others have a month. Day 32 of
    // December comes after every real date and equals no day of a calendar cell, so it can only
    // belong to the list.
    events.push_back({QStringLiteral("Golden Wedding"), QStringLiteral("N/A"), QStringLiteral(">>"),
                      QStringLiteral("2011"), 32, 12});
    while (events.size() < std::size_t(kReportEventRows))
        events.push_back(ReportEvent{});
    return events;
}

// The 1st, a Tuesday, stands in the second column when the week starts on Monday and in the third
// when it starts on Sunday.
calendar::MonthGrid JuneGrid(bool sundayFirst)
{
    calendar::MonthGrid grid;
    calendar::FillCalendarGrid(grid, 2010, 6, 15, sundayFirst, calendar::CivilDate{2010, 6, 18});
    return grid;
}

GazetteInput Gazette(int dpi)
{
    GazetteInput in;
    in.year = 2010;
    in.month = 6;
    in.reportDpi = dpi;
    in.phases = JunePhases();
    in.symbols = Discs();
    in.events = JuneEvents();
    in.picture = Landscape();
    in.schemeName = QStringLiteral("United Kingdom");
    in.listColour = 0x800000;
    return in;
}

OneMonthInput OneMonth(int dpi, bool centre)
{
    OneMonthInput in;
    in.year = 2010;
    in.month = 6;
    in.grid = JuneGrid(false);
    in.reportDpi = dpi;
    in.centre = centre;
    in.phases = JunePhases();
    in.symbols = Discs();
    in.picture = Landscape();
    in.events = JuneEvents();
    in.schemeName = QStringLiteral("United Kingdom");
    in.listColour = 0x800000;
    return in;
}

AstroMonthInput AstroMonth(int dpi, AstroMonthKind kind)
{
    AstroMonthInput in;
    in.year = 2010;
    in.month = 6;
    // The planets page starts its week on Sunday and the astronomy page on Monday, so the two
    // pictures cover both orders. The grid is built from the same flag, since headers and cells
    // would otherwise disagree.
    in.weekStartsSunday = kind == AstroMonthKind::Planets;
    in.grid = JuneGrid(in.weekStartsSunday);
    in.reportDpi = dpi;
    in.centre = true;
    in.phases = JunePhases();
    in.symbols = Discs();
    in.caption = QStringLiteral("London [51\u00B030'N, 0\u00B007'W], TZ: +00.00");
    if (kind == AstroMonthKind::Planets)
        in.caption += QStringLiteral(" - Saturn");
    // Made-up day lines in the shape of the real ones, so that the picture depends on the drawing
    // and not on astronomical results. Day 7 gives the Sun "4:47 am  01:07 pm  9:27 pm", the Moon
    // "R: 07:15  T: 17:40  S: 23:05" and " 21%". The remainder by 4 keeps the Moon's setting hour
    // between 20 and 23.
    for (int d = 1; d <= 30; ++d) {
        AstroDayLine line;
        line.sun = QStringLiteral("4:4%1 am  01:0%1 pm  9:2%1 pm").arg(d % 10);
        line.moon = QStringLiteral("R: 0%1:15  T: 1%1:40  S: 2%2:05").arg(d % 10).arg(d % 4);
        line.percent = QStringLiteral("%1%").arg(d * 3, 3);
        line.planet = QStringLiteral(" 0%1\u00B0  R: 1%1:20 T: 1%2:40 Alt: [ 48\u00B0 1%1\u00B4 ] S: 0%1:05  2%1\u00B0")
                          .arg(d % 10)
                          .arg(d % 10 < 5 ? 8 : 9);
        in.days.push_back(line);
    }
    return in;
}

std::vector<GoldenCase> Cases()
{
    // Each helper returns a drawing function that runs later, after the helper's arguments are
    // gone, so kind and dpi are captured by value. The input is built only when the page is drawn.
    const auto gazette = [](GazetteKind kind, int dpi) {
        return [kind, dpi](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
            DrawGazette(c, o, kind, Gazette(dpi));
        };
    };
    const auto oneMonth = [](OneMonthKind kind, int dpi, bool centre) {
        return [kind, dpi, centre](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
            DrawOneMonthPage(c, o, kind, OneMonth(dpi, centre));
        };
    };
    const auto astro = [](AstroMonthKind kind, int dpi) {
        return [kind, dpi](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
            DrawAstronomyMonthPage(c, o, kind, AstroMonth(dpi, kind));
        };
    };
    // The dpi stands in the name, in the case itself and in the drawing's input. All three have to
    // be changed together, or the fonts and the layout would follow different resolutions.
    return {
        {"month_gazette_300", 300, false, gazette(GazetteKind::Plain300, 300)},
        {"month_gazette_360", 360, false, gazette(GazetteKind::Plain360, 360)},
        {"month_gazette_view_360", 360, false, gazette(GazetteKind::View, 360)},
        {"month_gazette_events_300", 300, false, gazette(GazetteKind::Events, 300)},
        {"month_events_360", 360, false, oneMonth(OneMonthKind::Events, 360, true)},
        {"month_events_view_300", 300, true, oneMonth(OneMonthKind::EventsAndView, 300, false)},
        {"month_view_above_360", 360, false, oneMonth(OneMonthKind::ViewAbove, 360, true)},
        {"month_view_above_300", 300, false, oneMonth(OneMonthKind::ViewAbove, 300, false)},
        {"month_astronomy_300", 300, false, astro(AstroMonthKind::Astronomy, 300)},
        {"month_planets_360", 360, false, astro(AstroMonthKind::Planets, 360)},
    };
}

}  // namespace

TEST(MonthReportGolden, EveryMonthReportPrintsAsItsCheckedPicture)
{
    // These calendar settings are global and this test has no fixture to reset them. They must be
    // set before the cases run, because the June grids are filled during the drawing.
    calendar::JulianMode = 0;
    calendar::Reform1752 = 0;
    ExpectGoldenCases(Cases());
}
