// Steps 17 to 24 of the date-change road: the day statistics, the Sun's rise and set with the
// sun line, the events of the day, the Moon's rise and set, twilight, and the side panel's
// title; all for the home place on the selected date.
#include "calendar/calendar_internal.h"

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "astronomy/lunar_dx/twilight_distance.h"
#include "base/text_helpers.h"
#include "calendar/core/day_statistics.h"
#include "calendar/core/microca3.h"
#include "calendar/core/sun_line.h"
#include "platform/platform.h"

using namespace calpage;

void CalendarModule::ShowDayFigures(const QDate &Date, QObject *Sender)
{
    TForm1 &f = form();
    const int y = Date.year(), m = Date.month(), d = Date.day();
    const QDateTime now = f.HomeNow();
    const calendar::CivilDate selected{y, m, d};

    // 17. The day statistics from the base date.
    const QDate base = DiffBaseIsToday ? now.date() : DiffBaseDate;
    std::int32_t difference = 0;
    lunar_dx::DateDifference(base.day(), base.month(), base.year(), d, m, y, difference);
    const calendar::CivilDate baseDate{base.year(), base.month(), base.day()};
    const calendar::WeekdayCounts counts = calendar::WeekdayCountsText(difference, CalWeekday, baseDate, selected);
    Label109->setCaption(counts.Text);
    Label102->setCaption(calendar::DayStatisticsLine(difference, counts, selected));

    // 18. Daylight saving on the selected date.
    const astronomy::ObserverPlace place = HomeObserver(f);
    const astronomy::DayDaylightSaving dst = astronomy::PrepareDaylightSaving(place, d, m, y, UKDstStartFlag);

    // 19. The Sun's rise, transit and set, and the sun line's first form.
    const int todayWeekday = now.date().dayOfWeek() - 1;
    std::int32_t riseH = 0, riseM = 0, transitH = 0, transitM = 0, setH = 0, setM = 0, status = 0;
    double real[10] = {};
    QString libraryText;
    std::uint8_t above = 0;
    lunar_dx::RiseAndSet(lunar_dx::BodySun, todayWeekday, UKDstStartFlag, d, m, y, place.Latitude, place.Longitude,
                         place.TimeZone, 0, std::int16_t(place.DstMode), dst.InForce, dst.StartDay, dst.EndDay, 0,
                         riseH, riseM, transitH, transitM, setH, setM, real[1], real[2], real[3], real[4], real[5],
                         real[6], real[7], real[8], real[9], libraryText, status, above);
    const bool polar = status == 1 || status == 2;
    const bool pinned = selected == baseDate && ReturnedToToday == 1;
    QString riseText, transitText, setText, azimuthLine;
    if (polar) {
        Label487->setCaption(calendar::PolarSunText(above != 0));
    } else {
        riseText = base::FormatHourMinute(riseH, riseM, f.Use24HourClock);
        transitText = base::FormatHourMinute(transitH, transitM, f.Use24HourClock);
        setText = base::FormatHourMinute(setH, setM, f.Use24HourClock);
        azimuthLine = calendar::SunAzimuthLine(riseText, real[1], astronomy::AzimuthToCompassPoint(real[1]), setText,
                                               real[2], astronomy::AzimuthToCompassPoint(real[2]));
        if (CountdownSolarEvent && selected == baseDate)
            Label487->setCaption(calendar::SunCountdownLine(
                calendar::DayFraction(now.time().hour(), now.time().minute()), calendar::DayFraction(riseH, riseM),
                calendar::DayFraction(transitH, transitM), calendar::DayFraction(setH, setM), riseText, transitText,
                setText));
        else
            Label487->setCaption(azimuthLine);
    }

    // 20. The events, saint and holiday of the day, once an event scheme is loaded: the sort
    // re-reads the year's events and writes the day lines.
    if (!f.EventSchemeFile.isEmpty()) {
        if (f.EventSortByName)
            f.SortByNameButtonClick(Sender);
        else
            f.SortByDateButtonClick(Sender);
    }

    // 21. The Moon; the Mini-View lines belong to the Julian view while it is shown.
    QString moonShort, moonLong, moonMedium;
    std::int32_t moonStatus = 0;
    bool transitShown = true;
    astronomy::MoonRiseTransitSetText(place, UKDstStartFlag, todayWeekday, d, m, y, f.Use24HourClock, moonShort,
                                      moonLong, moonMedium, moonStatus, transitShown);
    if (calendar::JulianMode == 0) {
        f.SetPageLine(&TForm1::Label446, moonShort);
        f.SetPageLine(&TForm1::Label448, polar ? calendar::PolarSunText(above != 0)
                                               : QStringLiteral("Rise: ") + riseText + QStringLiteral(", Transit: ") +
                                                     transitText + QStringLiteral(", Set: ") + setText);
    }

    // 22. Twilight: its begin before sunrise and its end after sunset.
    double jd = 0.0;
    lunar_dx::GregToJul(m, y, jd, d);
    QString twilightBuffer;
    double distance = 0.0, twilightHours = 0.0, equationOfTime = 0.0;
    lunar_dx::SunTwilight times;
    astronomy::SunTwilightAndDistance(place, UKDstStartFlag, d, m, y, f.DistanceUnit, f.TwilightType, twilightBuffer,
                                      distance, twilightHours, equationOfTime, jd, times);
    const QString twilight = calendar::TwilightText(twilightHours, times.begins ? times.begin : -1.0,
                                                    times.ends ? times.end : 24.0, f.Use24HourClock);

    // 23. The sun line's second form, by the modifier key held.
    if (!pinned && !polar) {
        const platform::Keyboard &keys = *f.Platform().keyboard;
        const calendar::SunLineKey key = keys.shiftDown()  ? calendar::SunLineKey::Shift
                                         : keys.ctrlDown() ? calendar::SunLineKey::Ctrl
                                         : keys.altDown()  ? calendar::SunLineKey::Alt
                                                           : calendar::SunLineKey::None;
        Label487->setCaption(
            calendar::SunLineSecondForm(key, riseText, transitText, setText, azimuthLine, libraryText, twilight));
    }

    // 24. The side panel's title.
    Label3->setCaption(moonMedium);
}
