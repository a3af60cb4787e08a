// Small rules of the start-up that need no window: the name of a day's On This Day file, the
// update banner of the news file, the periodic backup, and the home line of the Location page.
#pragma once

#include <QString>

namespace app {

// Today's On This Day file, relative to the "On This Day" folder and without its extension:
// the month's folder ("061 - 091 March\"), the day of the year on a 366-day scale as three
// digits (in a common year every day from 1 March on counts one more), the month's three
// upper-case letters and the day of the month as two digits: "061 - 091 March\061MAR01".
// The 366-day scale makes the year irrelevant: 1 March is day 61 in every year.
QString OnThisDayFileName(int year, int month, int day);

// The banner line when the news file announces a newer version ("v" + version after "v1.00",
// or the same with a build after "1", compared as text), else an empty text.
QString UpdateBannerText(const QString &version, const QString &build, const QString &date);

// A backup runs on every 21st start (the raised start count 21, 42, 63, ...).
bool PeriodicBackupDue(int timesUsed);

// The start count raised by this start; it stays at the largest 32-bit integer once there.
int RaisedStartCount(int timesUsed);

// The position in the Sundial globe's menu of the stored region preset (0 "Home" to 11):
// positions 9 to 20; -1 for a stored value outside 0 to 11.
int GlobeRegionMenuItem(int globeRegion);

// One coordinate of the home line: degrees and minutes, or two decimals followed by "°", then a
// blank and the bearing letter.
QString HomeLineCoordinate(double unsignedDegrees, const QString &bearing, bool degreesMinutes);

}  // namespace app
