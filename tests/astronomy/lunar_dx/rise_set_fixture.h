// The independent ephemeris' rise, transit, set and twilight times of 2025 at nine places
// (tests/data/astronomy/lunar_dx_rise_set_2025.csv), and of 1753, 1850 and days of 2140-2150 at
// four (lunar_dx_rise_set_1753_1850_2140_2150.csv), both made by tools/astronomy_reference.
#pragma once

#include "astronomy/core/astro_test_support.h"
#include "astronomy/lunar_dx/lunar_dx.h"
#include "support/fixture_files.h"
#include "support/qt_print.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace lunar_dx::test {

struct ReferencePlace {
    std::string name;
    double latitude = 0.0;
    double longitude = 0.0;  // west positive
    double zone = 0.0;
};

// Columns of a day row, in minutes from the local standard midnight (NaN: no event).
enum Column {
    SunRise,
    SunTransit,
    SunSet,
    CivilStart,
    CivilEnd,
    NauticalStart,
    NauticalEnd,
    AstroStart,
    AstroEnd,
    MoonRise,
    MoonTransit,
    MoonSet,
    ColumnCount
};

struct ReferenceDay {
    int place = 0;
    int dayOfYear = 0;
    QDate date;
    double minutes[ColumnCount] = {};
    bool sunUp = false;   // Sun above the horizon at its transit
    bool moonUp = false;  // Moon above the horizon at local noon

    bool has(Column c) const { return !std::isnan(minutes[c]); }
};

struct RiseSetReference {
    std::vector<ReferencePlace> places;
    std::vector<ReferenceDay> days;
};

// A fixture's place rows and day rows. The day column holds the day of the year of 2025 (the
// 2025 file) or an ISO date.
inline RiseSetReference ReadRiseSetReference(const std::string &file)
{
    RiseSetReference r;
    for (const auto &f : testsupport::FixtureRows("astronomy/" + file)) {
        if (f.at(0) == "P") {
            r.places.push_back({f.at(2), std::stod(f.at(3)), std::stod(f.at(4)), std::stod(f.at(5))});
            continue;
        }
        ReferenceDay d;
        d.place = std::stoi(f.at(0));
        const std::string &when = f.at(1);
        d.date = when.find('-') != std::string::npos ? QDate::fromString(QString::fromStdString(when), Qt::ISODate)
                                                     : QDate(2025, 1, 1).addDays(std::stoi(when) - 1);
        d.dayOfYear = d.date.dayOfYear();
        for (int c = 0; c < ColumnCount; ++c) {
            const std::string &v = f.at(static_cast<std::size_t>(2 + c));
            d.minutes[c] = v == "-" ? std::nan("") : std::stod(v) / 60.0;
        }
        d.sunUp = f.at(2 + ColumnCount) == "1";
        d.moonUp = f.at(3 + ColumnCount) == "1";
        r.days.push_back(d);
    }
    return r;
}

inline const RiseSetReference &LoadRiseSetReference()
{
    static const RiseSetReference ref = ReadRiseSetReference("lunar_dx_rise_set_2025.csv");
    return ref;
}

// Every day of 1753 and 1850 and every 20th day of 2140-2150 at London, New York, Singapore and
// Sydney.
inline const RiseSetReference &LoadFarYearsRiseSetReference()
{
    static const RiseSetReference ref = ReadRiseSetReference("lunar_dx_rise_set_1753_1850_2140_2150.csv");
    return ref;
}

// The place's index in the fixture.
inline int PlaceIndex(const std::string &name)
{
    const auto &places = LoadRiseSetReference().places;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// A reference time that rounds to the same minute whatever a few seconds of difference: its
// seconds lie well away from the half minute.
inline bool ClearOfRounding(double minutes) { return std::fabs(minutes - std::floor(minutes) - 0.5) > 0.15; }

inline int RoundedMinute(double minutes) { return static_cast<int>(std::lround(minutes)); }

// The first day at a place whose Moon events the reference gives in the order of `pattern` (R
// rise, T transit, S set), with every time clear of the rounding to the minute; `early`: with
// the transit before 01:00.
inline const ReferenceDay *MoonDayInOrder(const std::string &place, const std::string &pattern, bool early = false)
{
    const int index = PlaceIndex(place);
    for (const ReferenceDay &d : LoadRiseSetReference().days) {
        if (d.place != index)
            continue;
        std::vector<std::pair<double, char>> events;
        bool clear = true;
        for (auto [column, letter] : {std::pair{MoonRise, 'R'}, {MoonTransit, 'T'}, {MoonSet, 'S'}}) {
            if (d.has(column)) {
                events.push_back({d.minutes[column], letter});
                clear = clear && ClearOfRounding(d.minutes[column]);
            }
        }
        std::sort(events.begin(), events.end());
        std::string order;
        for (const auto &e : events)
            order += e.second;
        const bool transitEarly = d.has(MoonTransit) && d.minutes[MoonTransit] < 60.0;
        if (clear && order == pattern && transitEarly == early)
            return &d;
    }
    return nullptr;
}

// One RiseAndSet call with everything it returns; reals indexed 1..9 as the library numbers them.
struct RiseSetCall {
    std::int32_t riseHour = 0, riseMinute = 0, transitHour = 0, transitMinute = 0, setHour = 0, setMinute = 0;
    double real[10] = {};
    QString text;
    std::int32_t status = -1;
    std::uint8_t above = 0;

    double rise() const { return riseHour * 60.0 + riseMinute; }
    double transit() const { return transitHour * 60.0 + transitMinute; }
    double set() const { return setHour * 60.0 + setMinute; }
};

struct DstFlags {
    std::int32_t ukFlag = 0;
    std::uint8_t inForce = 0, startDay = 0, endDay = 0;
};

// The date as the library counts it: Julian calendar before 15 October 1582.
inline RiseSetCall CallRiseAndSet(int body, int day, int month, int year, double latitude, double longitude,
                                  double zone, DstFlags dst = {}, int weekday = 0)
{
    RiseSetCall c;
    RiseAndSet(body, weekday, dst.ukFlag, day, month, year, latitude, longitude, zone, 0, 0, dst.inForce, dst.startDay,
               dst.endDay, 0, c.riseHour, c.riseMinute, c.transitHour, c.transitMinute, c.setHour, c.setMinute,
               c.real[1], c.real[2], c.real[3], c.real[4], c.real[5], c.real[6], c.real[7], c.real[8], c.real[9],
               c.text, c.status, c.above);
    return c;
}

inline RiseSetCall CallRiseAndSet(int body, const QDate &date, double latitude, double longitude, double zone,
                                  DstFlags dst = {}, int weekday = 0)
{
    return CallRiseAndSet(body, date.day(), date.month(), date.year(), latitude, longitude, zone, dst, weekday);
}

inline RiseSetCall CallRiseAndSet(int body, const RiseSetReference &ref, const ReferenceDay &day)
{
    const ReferencePlace &p = ref.places.at(static_cast<std::size_t>(day.place));
    return CallRiseAndSet(body, day.date, p.latitude, p.longitude, p.zone);
}

// A day of the 2025 fixture.
inline RiseSetCall CallRiseAndSet(int body, const ReferenceDay &day)
{
    return CallRiseAndSet(body, LoadRiseSetReference(), day);
}

}  // namespace lunar_dx::test
