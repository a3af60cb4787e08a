// The page pictures without the window: the seasonal picture's file, the brightness shift and
// the file names the picture dialogs take.
#include "app/core/picture_rules.h"

#include <gtest/gtest.h>

using namespace app;

TEST(PictureRules, TheSeasonalPictureOfAMonth)
{
    struct Case {
        int pack;
        double latitude;
        int month;
        const char *path;
    };
    const Case cases[] = {
        {1, 51.5, 3, "Seasons_Nature_01\\March.JPG"},
        {2, 0.0, 1, "Seasons_Nature_02\\January.JPG"},  // the equator counts as northern
        {3, -0.1, 1, "Seasons_Nature_03\\July.JPG"},    // south: six months on
        {1, -33.9, 2, "Seasons_Nature_01\\August.JPG"},
        {1, -33.9, 6, "Seasons_Nature_01\\December.JPG"},
        {1, -33.9, 7, "Seasons_Nature_01\\January.JPG"},
        {1, -33.9, 12, "Seasons_Nature_01\\June.JPG"},
        {1, 40.0, 12, "Seasons_Nature_01\\December.JPG"},
        {0, 40.0, 5, "Seasons_Nature_01\\May.JPG"},  // no pack chosen yet: the first
        {2, 40.0, 13, "Seasons_Nature_02\\January.JPG"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SeasonalPicturePath(c.pack, c.latitude, c.month), QLatin1String(c.path))
            << c.pack << " " << c.latitude << " " << c.month;
    EXPECT_EQ(NaturePackCaption(3), QStringLiteral("Nature 3"));
}

namespace {

// A picture of one row whose bytes (blue, green, red alike) are the given values.
QImage rowOf(std::initializer_list<int> bytes)
{
    const int width = int(bytes.size()) / 3;
    QImage image(width, 1, QImage::Format_RGB888);
    int i = 0;
    for (int b : bytes)
        image.scanLine(0)[i++] = uchar(b);
    return image;
}

QList<int> bytesOf(const QImage &image)
{
    QList<int> out;
    for (int y = 0; y < image.height(); ++y)
        for (int i = 0; i < image.width() * 3; ++i)
            out << image.constScanLine(y)[i];
    return out;
}

}  // namespace

TEST(PictureRules, BrightnessShiftsEveryByteAndHoldsItInRange)
{
    const QImage source = rowOf({200, 50, 0, 255, 128, 1});
    EXPECT_EQ(bytesOf(BrightenedCopy(source, 75)), (QList<int>{255, 125, 75, 255, 203, 76}));
    EXPECT_EQ(bytesOf(BrightenedCopy(source, -75)), (QList<int>{125, 0, 0, 180, 53, 0}));
    EXPECT_EQ(bytesOf(BrightenedCopy(source, 0)), bytesOf(source));  // 0 and 255 stay
    // Positions beyond the bar's ends count as its ends.
    EXPECT_EQ(bytesOf(BrightenedCopy(source, 200)), bytesOf(BrightenedCopy(source, 75)));
}

TEST(PictureRules, BrightnessFromTheSourceUndoesItselfExactly)
{
    QImage source(7, 5, QImage::Format_RGB888);
    for (int y = 0; y < 5; ++y)
        for (int i = 0; i < 21; ++i)
            source.scanLine(y)[i] = uchar((y * 53 + i * 29) % 256);
    const QImage original = source.copy();
    const QImage bright = BrightenedCopy(source, 75);
    EXPECT_NE(bytesOf(bright), bytesOf(original));
    EXPECT_EQ(bytesOf(BrightenedCopy(source, 0)), bytesOf(original));
    EXPECT_EQ(source, original);  // the source is never changed
    // A picture of another format is shifted as its 24-bit form.
    const QImage argb = original.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(bytesOf(BrightenedCopy(argb, -20)), bytesOf(BrightenedCopy(original, -20)));
}

TEST(PictureRules, OnlyJpgFilesAreTaken)
{
    struct Case {
        const char *path;
        bool taken;
    };
    const Case cases[] = {
        {"/home/u/Pictures/beach.jpg", true},   {"/home/u/Pictures/BEACH.JPG", true},
        {"/home/u/Pictures/beach.jpeg", false}, {"/home/u/Pictures/beach.png", false},
        {"/home/u/Pictures/jpg", false},        {"/home/u/Pictures/beach.jpg.bmp", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsAcceptedPictureFile(QLatin1String(c.path)), c.taken) << c.path;
    // The refusal names the file and the files taken.
    const QString refusal = NotAPictureText(QStringLiteral("/home/u/Pictures/beach.jpeg"));
    EXPECT_TRUE(refusal.startsWith(QLatin1String("Not a recognized file type: beach.jpeg\r"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QLatin1String(".jpg"))) << refusal.toStdString();
}
