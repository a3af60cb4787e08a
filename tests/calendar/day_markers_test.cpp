// The day markers' places on the Calendar page and the Mini-View for the selected day of a
// filled month grid.
#include "calendar/day_markers.h"

#include <gtest/gtest.h>

namespace calendar {
namespace {

const CivilDate kFarToday{2001, 6, 15};

TEST(DayMarkers, PlacesByRowAndColumn)
{
    struct Case {
        int day;
        bool sundayFirst;
        int largeFont;
        MarkerPlace shape9, shape46;
    };
    // February 2015: the 1st is a Sunday, the 28th a Saturday.
    const Case cases[] = {
        {1, false, 0, {116, 489}, {22, 182}},    // row 1, column 6
        {2, false, 0, {135, 297}, {42, 2}},      // row 2, column 0
        {28, false, 0, {192, 457}, {102, 152}},  // row 5, column 5
        {1, true, 0, {136, 297}, {42, 2}},       // row 1 of the month, 20 px lower
        {28, true, 0, {193, 489}, {102, 182}},   // row 4 of the month, 20 px lower
        {10, false, 1, {155, 329}, {63, 32}},    // row 3, column 1, large font
    };
    for (const Case &c : cases) {
        MonthGrid grid;
        DayMarkers markers;
        PlaceDayMarkers(markers, FillCalendarGrid(grid, 2015, 2, c.day, c.sundayFirst, kFarToday), c.largeFont);
        EXPECT_EQ(markers.Shape9, c.shape9) << c.day << " " << c.sundayFirst;
        EXPECT_EQ(markers.Shape46, c.shape46) << c.day << " " << c.sundayFirst;
    }
}

TEST(DayMarkers, TodayMarkersFollowTodayOnly)
{
    MonthGrid grid;
    DayMarkers markers;
    const CivilDate today{2015, 2, 10};

    PlaceDayMarkers(markers, FillCalendarGrid(grid, 2015, 2, 10, false, today), 0);
    EXPECT_TRUE(markers.TodayVisible);
    EXPECT_EQ(markers.Shape10, markers.Shape9);
    EXPECT_EQ(markers.Shape44, markers.Shape46);
    const DayMarkers onToday = markers;

    // Another day of today's month: still shown, left where they were.
    PlaceDayMarkers(markers, FillCalendarGrid(grid, 2015, 2, 20, false, today), 0);
    EXPECT_TRUE(markers.TodayVisible);
    EXPECT_NE(markers.Shape9, onToday.Shape9);
    EXPECT_EQ(markers.Shape10, onToday.Shape10);
    EXPECT_EQ(markers.Shape44, onToday.Shape44);

    // Same month of another year, and another month: hidden.
    PlaceDayMarkers(markers, FillCalendarGrid(grid, 2016, 2, 10, false, today), 0);
    EXPECT_FALSE(markers.TodayVisible);
    PlaceDayMarkers(markers, FillCalendarGrid(grid, 2015, 3, 10, false, today), 0);
    EXPECT_FALSE(markers.TodayVisible);
}

}  // namespace
}  // namespace calendar
