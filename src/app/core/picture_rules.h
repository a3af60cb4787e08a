// The page pictures without the window: the seasonal picture of a month, the brightness shift
// of a page picture and the file names the picture dialogs accept.
#pragma once

#include <QImage>
#include <QString>

namespace app {

// Lowest and highest position of the brightness bars.
inline constexpr int kMinBrightness = -75;
inline constexpr int kMaxBrightness = 75;

// The month's picture of a nature pack (1..3; another number counts as 1), relative to the
// program folder: "Seasons_Nature_01\March.JPG". South of the equator (latitude below 0) the
// pictures run six months on: January shows "July.JPG". Months outside 1..12 count as 1.
QString SeasonalPicturePath(int naturePack, double homeLatitude, int month);

// The folder of a nature pack and the caption the Nature Pack page shows for it.
QString NaturePackFolder(int naturePack);
QString NaturePackCaption(int naturePack);

// A copy of a picture with every colour byte shifted by d (held to -75..75) and held to
// 0..255, 24 bits per pixel. The source is never changed, so shifting again from it undoes a
// shift exactly.
QImage BrightenedCopy(const QImage &source, int d);

// Whether the picture dialogs take a file: its extension is "jpg" in any letter case. Other
// extensions ("jpeg" too) are refused with NotAPictureText: the file's name, and the files taken.
bool IsAcceptedPictureFile(const QString &path);
QString NotAPictureText(const QString &path);

}  // namespace app
