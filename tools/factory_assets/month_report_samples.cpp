// The sample pictures of the month reports (the gazettes, the one-month pages with events and
// the astronomy month pages), drawn by the reports' own code for June 2010 at London (51.5 N,
// 0.13 W, zone 0, European summer time), with a few events of a typical year, the phases and
// Sun, Moon and planet lines computed by the program's own astronomy, the first nature pack's
// June picture and the phase symbols made by moon_pictures.cpp.
#include "assets.h"
#include "picture_files.h"

#include "base/picture_file.h"
#include "calendar/core/month_grid.h"
#include "reports/core/astronomy_month_page.h"
#include "reports/core/gazettes.h"
#include "reports/core/month_astronomy.h"
#include "reports/core/month_event_pages.h"
#include "worldtime/core/dst_rules.h"

namespace assets {

namespace {

// Moving the samples to another month takes more than these two values: the DST day numbers, the
// weekdays and dates in SampleEvents, the June picture and the 30-day loop in
// makeMonthReportSamples are all tied to June 2010.
constexpr int kSampleYear = 2010, kSampleMonth = 6;
// European summer time 2010: 28 March to 31 October.
constexpr int kDstStart = 87, kDstEnd = 304;
// Typed by hand to match the coordinates in London(): 0.5074 of a degree is 30.4 minutes and
// 0.1278 is 7.7, both cut to whole minutes. The degree signs are why it is read with fromUtf8.
const char kCaption[] = "London [51\u00B030'N, 0\u00B007'W], TZ: +00.00";

// Weekdays are stored as text and not worked out from the date, so they hold for 2010 only, as do
// the movable days such as Easter on 4 April.
reports::ReportEvents SampleEvents()
{
    struct E {
        const char *name, *weekday;
        int day, month;
        const char *monthText;
    };
    static const E kEvents[] = {
        {"New Year's Day", "Fri", 1, 1, "Jan"},       {"Valentine's Day", "Sun", 14, 2, "Feb"},
        {"Easter Sunday", "Sun", 4, 4, "Apr"},        {"Father's Day", "Sun", 20, 6, "Jun"},
        {"Summer Solstice", "Mon", 21, 6, "Jun"},     {"Midsummer Day", "Thu", 24, 6, "Jun"},
        {"Summer Bank Holiday", "Mon", 30, 8, "Aug"}, {"Halloween", "Sun", 31, 10, "Oct"},
        {"Christmas Day", "Sat", 25, 12, "Dec"},
    };
    reports::ReportEvents events;
    // The day goes in twice, as two-digit text and as a number: Easter Sunday gives "04" and 4.
    for (const E &e : kEvents)
        events.push_back({QString::fromUtf8(e.name), QLatin1String(e.weekday),
                          QStringLiteral("%1").arg(e.day, 2, 10, QLatin1Char('0')), QLatin1String(e.monthText), e.day,
                          e.month});
    // Blank events fill the list up to kReportEventRows; a longer list would pass through uncut.
    while (events.size() < std::size_t(reports::kReportEventRows))
        events.push_back(reports::ReportEvent{});
    return events;
}

astronomy::ObserverPlace London()
{
    astronomy::ObserverPlace place;
    place.Latitude = 51.5074;
    // Degrees west are positive here, so London's 0.1278 W has no minus sign.
    place.Longitude = 0.1278;
    place.DstMode = 0;
    place.DstStart = kDstStart;
    place.DstEnd = kDstEnd;
    return place;
}

// The phases are handed over as a callback, which lets MonthPhasesOnTheClock choose the month and
// year it asks for; the summer time days go in beside it.
reports::MonthPhases SamplePhases()
{
    const auto source = [](int month, int year) { return astronomy::MonthMoonPhases(London(), 0, month, year, true); };
    return reports::MonthPhasesOnTheClock(source, kSampleMonth, kSampleYear, kDstStart, kDstEnd, 0, true);
}

reports::PhaseSymbols SampleSymbols(const QString &root)
{
    reports::PhaseSymbols symbols;
    // The order matters: each file's position becomes its index in PhaseSymbols.
    const char *files[4] = {"NM3.BMP", "FQ3.BMP", "FM3.BMP", "LQ3.BMP"};
    for (std::size_t k = 0; k < 4; ++k)
        if (!base::ReadPictureFile(root + QStringLiteral("/Backgrounds/") + QLatin1String(files[k]), symbols[k]))
            fail(QStringLiteral("the phase symbol %1 is missing").arg(QLatin1String(files[k])));
    return symbols;
}

}  // namespace

// Prepares all the inputs first, then draws every page from them. The phase symbols in Backgrounds
// and June.JPG must already be in the factory folder; main runs the moon part before the reports
// part.
void makeMonthReportSamples(const QString &root)
{
    const QString bg = root + QStringLiteral("/Backgrounds/");
    const auto save = [&bg](int number, const QImage &img) {
        writeBmp24(img, bg + QStringLiteral("Type-%1.bmp").arg(number, 2, 10, QLatin1Char('0')));
    };
    QImage june;
    if (!base::ReadPictureFile(root + QStringLiteral("/Seasons_Nature_01/June.JPG"), june))
        fail(QStringLiteral("the June picture of the first nature pack is missing"));
    const reports::ReportEvents events = SampleEvents();

    // The gazettes: 22 plain, 24 with the picture, 25 with the events.
    reports::GazetteInput gazette;
    gazette.year = kSampleYear;
    gazette.month = kSampleMonth;
    // The same resolution as the 300 given to drawnReportSample at the end.
    gazette.reportDpi = 300;
    gazette.phases = SamplePhases();
    gazette.symbols = SampleSymbols(root);
    gazette.events = events;
    gazette.picture = june;
    gazette.schemeName = QStringLiteral("United Kingdom");

    // The one-month pages: 11 with events, 14 with events and the picture, 23 the picture above.
    reports::ShownMonthPage shown;
    shown.year = kSampleYear;
    shown.month = kSampleMonth;
    calendar::FillCalendarGrid(shown.grid, kSampleYear, kSampleMonth, 15, false,
                               calendar::CivilDate{kSampleYear, 1, 1});
    shown.centre = true;
    shown.phases = SamplePhases();
    shown.symbols = SampleSymbols(root);
    reports::OneMonthInput month;
    // Copies just the shared base part, so shown must be complete by now; picture, events and
    // scheme name belong to OneMonthInput and are set separately.
    static_cast<reports::ShownMonthPage &>(month) = shown;
    month.picture = june;
    month.events = events;
    month.schemeName = gazette.schemeName;

    // The astronomy month pages: 10 the Sun and the Moon, 26 Saturn.
    reports::AstroMonthInput astro;
    static_cast<reports::ShownMonthPage &>(astro) = shown;
    astro.caption = QString::fromUtf8(kCaption);
    // Copied after the caption is set but before any day lines exist, so planets starts with an
    // empty day list and the loop below fills the two lists side by side.
    reports::AstroMonthInput planets = astro;
    planets.caption += QStringLiteral(" - Saturn");
    reports::PlanetSite site;
    // Repeats the position from London(), since the planet lines take their own site type; change
    // both together.
    site.latitude = 51.5074;
    site.longitudeWest = 0.1278;
    // Gives the hours to add for summer time. June runs from day 152 to day 181, well inside the
    // window of 87 to 304.
    site.dstHours = [](int year, int month, int day, int hour) {
        return worldtime::DstInForceAt(worldtime::DstWindow{kDstStart, kDstEnd}, 0, {year, month, day, hour}) ? 1 : 0;
    };
    for (int d = 1; d <= 30; ++d) {
        // Starts at 0 for each day, so nothing left in it by one call can reach the next.
        std::int32_t flag = 0;
        astro.days.push_back(reports::SunMoonDayLine(London(), flag, true, d, kSampleMonth, kSampleYear));
        reports::AstroDayLine line;
        // The planet number here and the name in the planets caption are set apart and must change
        // together.
        line.planet = reports::PlanetDayText(site, 4, d, kSampleMonth, kSampleYear, true);
        planets.days.push_back(line);
    }

    using Canvas = print::TVarnMetaFileCanvas;
    using Origin = print::ReportOrigin;
    using K = reports::GazetteKind;
    using M = reports::OneMonthKind;
    using A = reports::AstroMonthKind;
    // Pairs each output number with its drawing call. The lambdas hold references to the local
    // inputs, which is sound because they run before this function returns.
    const std::pair<int, std::function<void(Canvas &, const Origin &)>> samples[] = {
        {22, [&](Canvas &c, const Origin &o) { reports::DrawGazette(c, o, K::Plain300, gazette); }},
        {24, [&](Canvas &c, const Origin &o) { reports::DrawGazette(c, o, K::View, gazette); }},
        {25, [&](Canvas &c, const Origin &o) { reports::DrawGazette(c, o, K::Events, gazette); }},
        {11, [&](Canvas &c, const Origin &o) { reports::DrawOneMonthPage(c, o, M::Events, month); }},
        {14, [&](Canvas &c, const Origin &o) { reports::DrawOneMonthPage(c, o, M::EventsAndView, month); }},
        {23, [&](Canvas &c, const Origin &o) { reports::DrawOneMonthPage(c, o, M::ViewAbove, month); }},
        {10, [&](Canvas &c, const Origin &o) { reports::DrawAstronomyMonthPage(c, o, A::Astronomy, astro); }},
        {26, [&](Canvas &c, const Origin &o) { reports::DrawAstronomyMonthPage(c, o, A::Planets, planets); }},
    };
    // Each page is drawn to an image and written under its number, so 22 becomes Type-22.bmp.
    for (const auto &[number, draw] : samples)
        save(number, drawnReportSample(draw, 300));
}

}  // namespace assets
