// Help, About and tips without the window: each page's manual topic, the tips file as read and
// the About picture's fade-in.
#include "app/core/help_rules.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace app;

TEST(HelpRules, EveryPageHasItsTopicAndTheRssPageNone)
{
    // The caption-bar help topics of the nineteen pages, in page order.
    const char *const expected[19] = {"HDK3B9ACA1D",
                                      "HDK3B9ACA1E",
                                      "HDK3B9ACA1F",
                                      "HDK3B9ACA20",
                                      "HDK3B9ACA21",
                                      "HDK3B9ACA22",
                                      "HDK3B9ACA23",
                                      "HDK3B9ACA24",
                                      "HDK3B9ACA25",
                                      "HDK3B9ACA26",
                                      "HDK3B9ACA27",
                                      "HDK3B9ACA2B",
                                      "HDK3B9ACA28",
                                      "",             // RSS: none
                                      "HDK3B9ACA28",  // Planets: the Mini-View's topic
                                      "HDK3B9ACA29",
                                      "HDK3B9ACA2C",
                                      "HDK3B9ACA2A",
                                      "HDK3B9ACA2D"};
    for (int page = 0; page < 19; ++page)
        EXPECT_EQ(PageHelpTopic(page), QLatin1String(expected[page])) << "page " << page;
    // The nearest numbers on either side of the pages 0 to 18, and one far beyond, must give an
    // empty topic and not read outside the table.
    for (int outside : {-1, 19, 1000})
        EXPECT_TRUE(PageHelpTopic(outside).isEmpty()) << outside;
}

TEST(HelpRules, TheTipsFileIsOneTipALineWithAtLeastOne)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList tips;
    };
    // An empty file still gives one empty tip, so a caller has a line to show. The line end after
    // the last tip adds no further tip, while a blank line in the middle counts as one. Byte E9 is
    // é in Windows-1252; read as UTF-8 it would be malformed.
    const Case cases[] = {
        {"empty file", QByteArray(), {QString()}},
        {"CR LF lines", "One\r\nTwo\r\nThree\r\n", {"One", "Two", "Three"}},
        {"LF, no last end", "One\nTwo", {"One", "Two"}},
        {"a blank line kept", "One\r\n\r\nThree\r\n", {"One", "", "Three"}},
        {"Windows-1252", "Caf\xe9\r\n", {QStringLiteral("Caf\u00e9")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseTips(c.bytes), c.tips) << c.name;
}

TEST(HelpRules, OversizedTipsFilesAreCutToTheirLimits)
{
    const QByteArray longLine(kMaxTipLength + 50, 'x');
    const QStringList one = ParseTips(longLine + "\r\n");
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].size(), kMaxTipLength);

    QByteArray many;
    // The seven lines beyond kMaxTips are dropped.
    for (int i = 0; i < kMaxTips + 7; ++i)
        many += "tip\n";
    EXPECT_EQ(ParseTips(many).size(), kMaxTips);
}

TEST(HelpRules, TheChosenTipIsCountedFromOneAndHeldToTheList)
{
    const QStringList tips{"a", "b", "c"};
    // Numbers below 1 take the first tip and those past the end the last: with three tips, -5
    // gives "a" and 99 gives "c".
    const struct {
        int k;
        const char *tip;
    } cases[] = {{1, "a"}, {2, "b"}, {3, "c"}, {0, "a"}, {-5, "a"}, {4, "c"}, {99, "c"}};
    for (const auto &c : cases)
        EXPECT_EQ(TipAt(tips, c.k), QLatin1String(c.tip)) << c.k;
    // With no tips there is no first or last to hold the number to, so the result is an empty
    // text.
    EXPECT_TRUE(TipAt(QStringList(), 1).isEmpty());
}

namespace {

// The three channels change differently with x and y, so swapped channels or shifted rows would
// show. At (100, 50) red is 3750 % 256 = 166, green 750 % 256 = 238 and blue 250.
QImage testPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor((x * 37 + y) % 256, (y * 11 + 200) % 256, (x + y * 3) % 256));
    // A white corner gives the middle step below a source value of 255 in each channel.
    img.setPixelColor(0, 0, QColor(255, 255, 255));
    return img;
}

}  // namespace

TEST(HelpRules, TheFadeStartsBlackAndEndsWithThePictureUnchanged)
{
    // A row of 569 pixels takes 1707 bytes, which QImage pads to 1708. Code that treated the rows
    // as one unbroken run of pixels would drift by a byte a row.
    const QImage picture = testPicture(569, 408);
    // The steps run from 0 to 64, so the last one multiplies by 64 and the shift by 6 bits gives
    // back the exact byte.
    ASSERT_EQ(kFadeSteps, 65);
    const QImage first = FadeStep(picture, 569, 408, 0);
    ASSERT_EQ(first.size(), QSize(569, 408));
    for (int y = 0; y < 408; y += 7)
        for (int x = 0; x < 569; x += 5)
            ASSERT_EQ(first.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
    EXPECT_EQ(FadeStep(picture, 569, 408, 64), picture);

    // A middle step: each byte times the step, shifted right by 6 bits (255 x 32 / 64 = 127).
    const QImage middle = FadeStep(picture, 569, 408, 32);
    EXPECT_EQ(middle.pixelColor(0, 0), QColor(127, 127, 127));
    // At step 13 the source (166, 238, 250) becomes (33, 48, 50), with the fractions cut off and
    // not rounded.
    const QColor source = picture.pixelColor(100, 50), faded = FadeStep(picture, 569, 408, 13).pixelColor(100, 50);
    EXPECT_EQ(faded, QColor((source.red() * 13) >> 6, (source.green() * 13) >> 6, (source.blue() * 13) >> 6));
}

TEST(HelpRules, AFadeOfASmallerPictureReadsOnlyThePictureAndLeavesTheRestBlack)
{
    const QImage picture = testPicture(100, 60);
    const QImage last = FadeStep(picture, 569, 408, 64);
    ASSERT_EQ(last.size(), QSize(569, 408));
    EXPECT_EQ(last.copy(0, 0, 100, 60), picture);
    // The first two points lie one pixel beyond the picture's right and bottom edges, where
    // reading too far would show first.
    for (const QPoint p : {QPoint(100, 0), QPoint(0, 60), QPoint(568, 407), QPoint(300, 30)})
        EXPECT_EQ(last.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    // No picture at all: black.
    EXPECT_EQ(FadeStep(QImage(), 10, 10, 64).pixelColor(5, 5), QColor(Qt::black));
}
