// The Reports page's stored layouts and choices.
#pragma once

#include <QString>
#include <cstdint>

namespace print {

// One report's stored layout (texts at most 255 characters each).
struct TReportLayoutRec {
    QString XOffset;  // left margin in centimetres, as typed
    QString YOffset;  // top margin in centimetres, as typed
    QString FontName;
    int FontNumber = 0;

    friend bool operator==(const TReportLayoutRec &, const TReportLayoutRec &) = default;
};

constexpr int kReportLayoutSlots = 23;

struct PrintSettings {
    // VL2003.INI [Prefs 2003]
    int FavouriteReport = 0;
    // VL2003.INI [Print Preview] and VL2006.INI [Print Selection], slots 1..23 (0 unused).
    TReportLayoutRec ReportLayouts[kReportLayoutSlots + 1];
    std::uint8_t ReportItalic[kReportLayoutSlots + 1] = {};
    std::uint8_t ReportCentre[kReportLayoutSlots + 1] = {};
    int ReportDPI = 0;  // 300 or 360

    friend bool operator==(const PrintSettings &, const PrintSettings &) = default;
};

}  // namespace print
