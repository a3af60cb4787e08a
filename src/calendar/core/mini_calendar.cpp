/*
 * Works out which two months sit beside the selected one, fills a 42-cell grid for a single month
 * and makes the seven weekday headers above it. The month grid code does the colouring and layout,
 * and its month and year texts are then blanked. The functions share no mutable state; the
 * language group from HeaderLanguageOf is handed to BuildMiniHeaders by the caller.
 */
#include "calendar/core/mini_calendar.h"

#include <QStringList>

namespace calendar {

std::array<MonthOfYear, 2> MiniCalendarMonths(int sidePanelView, int month, int year)
{
    auto shifted = [month, year](int by) {
        // Months are counted from zero across years, so a year change needs no special case:
        // December 2024 plus 1 gives 24300, which splits into month 1 of 2025. The index must not
        // be negative, because % would then give a negative remainder.
        const int index = (year * 12 + month - 1) + by;
        return MonthOfYear{index % 12 + 1, index / 12};
    };
    if (sidePanelView == 1)
        return {shifted(-1), shifted(1)};
    return {shifted(1), shifted(2)};
}

MiniCalendar BuildMiniCalendar(int month, int year, bool weekStartsSunday)
{
    MiniCalendar mini;
    // The weekend columns are Saturday and Sunday in either week order, so the grid's own
    // colouring gives the red days; the month and year texts are not shown here.
    ResetGridColours(mini.Grid, weekStartsSunday);
    // Must come after the colour reset: the layout paints only the neighbouring months' cells, in
    // silver over any weekend red.
    const MonthLayoutInfo layout = LayMonthIntoGrid(mini.Grid, year, month, weekStartsSunday);
    for (MonthGridCell &cell : mini.Grid.Cells) {
        cell.MonthName.clear();
        cell.YearText.clear();
    }
    mini.Weeks = layout.Weeks;
    return mini;
}

HeaderLanguage HeaderLanguageOf(const QString &lang)
{
    static const QStringList listA = {
        QStringLiteral("Basque"),          QStringLiteral("Belarusian"), QStringLiteral("Bulgarian"),
        QStringLiteral("Catalan"),         QStringLiteral("Estonian"),   QStringLiteral("French"),
        QStringLiteral("FYRO Macedonian"), QStringLiteral("Galician"),   QStringLiteral("Italian"),
        QStringLiteral("Malay"),           QStringLiteral("Russian"),    QStringLiteral("Serbian"),
        QStringLiteral("Spanish"),         QStringLiteral("Ukrainian"),  QStringLiteral("Welsh")};
    static const QStringList listB = {QStringLiteral("Albanian"), QStringLiteral("Polish"), QStringLiteral("Romanian"),
                                      QStringLiteral("Sami")};
    // The match is exact and case-sensitive, so any other spelling ends as Other.
    if (listA.contains(lang))
        return HeaderLanguage::ListA;
    if (listB.contains(lang))
        return HeaderLanguage::ListB;
    return HeaderLanguage::Other;
}

MiniHeaders BuildMiniHeaders(bool weekStartsSunday, HeaderLanguage language, const std::array<QString, 7> &names)
{
    auto two = [&names](int weekday) { return names[std::size_t(weekday)].left(2); };
    auto one = [&names](int weekday) { return names[std::size_t(weekday)].left(1); };
    MiniHeaders h;
    QString suffix;
    // Only the Monday-first row takes the blank.
    if (language == HeaderLanguage::ListA && !weekStartsSunday)
        suffix = QStringLiteral(" ");
    // Weekdays 0 Monday .. 6 Sunday; the narrow columns get one letter.
    if (weekStartsSunday)
        h.Texts = {two(6) + suffix, one(0), two(1), one(2), two(3), two(4), two(5)};
    else
        h.Texts = {two(0) + suffix, two(1), one(2), two(3), two(4), two(5), two(6)};
    return h;
}

}  // namespace calendar
