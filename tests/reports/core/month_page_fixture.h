// Drawing one month report onto a recorded page with the margins of a real layout (L = 300,
// T = 150), so that a position that forgets a margin shows; and the small inputs the month
// reports' tests share.
#pragma once

#include "calendar/core/microca3.h"
#include "print/core/display_ops.h"
#include "print/core/page_canvas.h"
#include "print/core/report_frame.h"
#include "reports/core/month_reports.h"
#include "support/qt_app.h"

#include <gtest/gtest.h>

namespace monthtest {

using print::RecordedPage;

constexpr int L = 300, T = 150;
constexpr int X0 = L, Y0 = -T;

class MonthPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureQtApp();
        calendar::JulianMode = 0;
        calendar::Reform1752 = 0;
    }
    template <class F>
    print::RecordedPage Draw(int fontDpi, F draw, int left = L, int top = T)
    {
        print::RecordedPage page{QSize(2000, 2800), {}};
        print::TVarnMetaFileCanvas c(page, fontDpi);
        c.Font.Name = QStringLiteral("Liberation Sans");
        c.Font.Bold = true;
        print::ReportOrigin o;
        o.L = left;
        o.T = top;
        draw(c, o);
        return page;
    }
};

// Four phase pictures of different widths, so that each can be told by its rectangle.
inline reports::PhaseSymbols Symbols()
{
    reports::PhaseSymbols s;
    for (int k = 0; k < 4; ++k) {
        s[std::size_t(k)] = QImage(40 + k, 40, QImage::Format_RGB32);
        s[std::size_t(k)].fill(Qt::black);
    }
    return s;
}

inline reports::ReportEvent Event(const char *name, int day, int month)
{
    reports::ReportEvent e;
    e.Name = QLatin1String(name);
    e.Day = day;
    e.Month = month;
    e.DayText = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    e.MonthText = QStringLiteral("Jun");
    e.WeekdayName = QStringLiteral("Mon");
    return e;
}

// The records after the last active event: empty texts, day 31 of December.
inline reports::ReportEvents WithFillers(reports::ReportEvents events)
{
    while (events.size() < std::size_t(reports::kReportEventRows))
        events.push_back(reports::ReportEvent{});
    return events;
}

inline std::vector<printtest::PageText> TextsNamed(const print::RecordedPage &page, const QString &text)
{
    std::vector<printtest::PageText> out;
    for (const printtest::PageText &t : printtest::Texts(page))
        if (t.text == text)
            out.push_back(t);
    return out;
}

}  // namespace monthtest
