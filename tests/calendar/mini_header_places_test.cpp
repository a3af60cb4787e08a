// The mini calendars' first two weekday headers: where they stand by week start and language.
#include "calendar/mini_header_places.h"

#include <gtest/gtest.h>

namespace calendar {
namespace {

TEST(MiniCalendars, HeaderPlacesByWeekStartAndLanguage)
{
    const MiniHeaderPlaces monday = PlaceMiniHeaders(false, HeaderLanguage::Other);
    EXPECT_EQ(monday.FirstLeft, 4);
    EXPECT_EQ(monday.SecondLeft, -1);
    const MiniHeaderPlaces sunday = PlaceMiniHeaders(true, HeaderLanguage::Other);
    EXPECT_EQ(sunday.FirstLeft, 2);

    EXPECT_EQ(PlaceMiniHeaders(false, HeaderLanguage::ListA).SecondLeft, 20);
    EXPECT_EQ(PlaceMiniHeaders(true, HeaderLanguage::ListA).SecondLeft, 18);
    EXPECT_EQ(PlaceMiniHeaders(false, HeaderLanguage::ListB).FirstLeft, 1);
}

}  // namespace
}  // namespace calendar
