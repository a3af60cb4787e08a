// The pictures of a start: a damaged program picture shown from its factory copy (or a stop
// with a message), the month's picture and the others read from their files, a user's picture
// that cannot be read, the page pictures decoded when their page is first shown with their
// brightness bars, and the leap-year and summer-time signs.
#include "startup_fixture.h"

#include "app/startup_pictures.h"
#include "base/text_file_io.h"
#include "organiser/core/event_records.h"
#include "ui/graphics.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A picture as a thumbnail shows it: drawn smoothly over the thumbnail's whole size.
QImage drawnAt(const QImage &picture, QSize size)
{
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter p(&shown);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shown.rect(), picture);
    return shown;
}

using startuptest::readLines;
using startuptest::Start;
using startuptest::writeLines;

}  // namespace

TEST(Startup, ADamagedProgramPictureShowsItsFactoryCopyOrStopsWithAMessage)
{
    // From the category bitmaps (step 13) and the Moon Phases bitmaps (step 14) to the page
    // pictures (step 36) and the month's picture (step 39): 1 March 2009 is the fake's today.
    // The Moon Phases page's own picture is read when that page is first shown.
    const struct {
        const char *picture;
        int page;
    } cases[] = {{"Backgrounds/04 - Cinema.bmp", -1},
                 {"Moons/Leftmoon.bmp", -1},
                 {"Backgrounds/MOON3.BMP", -1},
                 {"Backgrounds/Lunar Surface.JPG", pgMoonPhases},
                 {"Seasons_Nature_01/March.JPG", -1}};
    for (const auto &[picture, page] : cases) {
        const QByteArray damaged = "this is not a picture any more";
        for (const bool factoryCopy : {true, false}) {
            Start s;
            if (!factoryCopy)
                s.f.fake->paths->setFactoryDir(QString());
            const QString path = s.file(picture);
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << picture;
                f.write(damaged);
            }
            s.run(page);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), damaged) << picture;  // the user's folder is left as it is
            if (factoryCopy) {
                EXPECT_EQ(s.exitCode, -1) << picture << ": " << s.messages().join("\n").toStdString();
                continue;
            }
            EXPECT_EQ(s.exitCode, 1) << picture;
            ASSERT_FALSE(s.messages().isEmpty()) << picture;
            EXPECT_EQ(s.messages().last(), "Velmiro file damaged! \r\r" + path + "\r\rPlease re-install Velmiro.");
            const QStringList log = readLines(s.file("Diagnostics/VLERRLOG.TXT"));
            ASSERT_EQ(log.size(), 1) << picture;
            EXPECT_TRUE(log[0].endsWith(", " + path)) << log[0].toStdString();
        }
    }
}

// The Calendar page shows the program folder's own picture of the month, read once for the
// start; the pictures of dialogs and other pages are tested at the start and show the file's
// pixels when first read.
TEST(Startup, TheMonthPictureIsTheFolderFileAndOtherPicturesShowTheirFilesWhenRead)
{
    Start s;
    // 1 March 2009 is the fake's today: a March picture of its own, 40 x 30 and one colour.
    QImage march(40, 30, QImage::Format_RGB888);
    march.fill(QColor(200, 40, 40));
    ASSERT_TRUE(march.save(s.file("Seasons_Nature_01/March.JPG"), "JPEG", 100));
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    for (const QString &m : s.messages())
        EXPECT_FALSE(m.contains("picture")) << m.toStdString();
    const QImage shown = s.f->StarSignImage->Picture();
    ASSERT_EQ(shown.size(), QSize(40, 30));
    const QColor middle = shown.pixelColor(20, 15);
    EXPECT_NEAR(middle.red(), 200, 3);
    EXPECT_NEAR(middle.green(), 40, 3);
    EXPECT_NEAR(middle.blue(), 40, 3);

    // Qt's own reader gives the expected pixels of the factory's bitmaps.
    ASSERT_NE(s.f->Pictures, nullptr);
    for (const int category : {0, 7, 19}) {
        const base::DeferredPicture &bitmap = s.f->Pictures->EventCategoryBitmaps[std::size_t(category)];
        const QImage expected(s.file(QStringLiteral("Backgrounds/") +
                                     QLatin1String(organiser::CategoryBitmapFiles[std::size_t(category)])));
        ASSERT_FALSE(expected.isNull()) << category;
        EXPECT_FALSE(bitmap.isMade()) << category;
        EXPECT_EQ(bitmap.image().convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32))
            << category;
    }
    const QImage symbol(s.file("Backgrounds/FM3.BMP"));
    ASSERT_FALSE(symbol.isNull());
    EXPECT_EQ(s.f->Pictures->MoonPhaseSymbols[2].image().convertToFormat(QImage::Format_RGB32),
              symbol.convertToFormat(QImage::Format_RGB32));
}

TEST(Startup, AnUnreadableUserPictureFallsBackAndTheChoiceIsCleared)
{
    Start s;
    const QString junk = s.file("Backgrounds/Broken.JPG");
    writeLines(junk, {"not a picture"});
    s.setKey("VL600.INI", "Pictures", "Events Image ", junk);
    s.setKey("VL2005.INI", "Image", "User:", "1");
    s.setKey("VL2005.INI", "Image", "Report Path:", s.file("Pictures/deleted.jpg"));
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    // The calendar picture of the shown Calendar page at once; the Events picture when the
    // Events page is first shown.
    EXPECT_FALSE(s.f->UserCalendarImage);
    EXPECT_EQ(s.key("VL2005.INI", "Image", "User:"), "0");
    EXPECT_FALSE(s.f->StarSignImage->Picture().isNull());
    EXPECT_EQ(s.messages().filter("has cleared your choice").size(), 1);
    EXPECT_EQ(s.f->EventsPicturePath, junk);
    s.f->PageControl1->setActivePageIndex(pgEvents);
    EXPECT_EQ(s.f->EventsPicturePath, s.file("Backgrounds/Seashore.JPG"));
    EXPECT_EQ(s.key("VL600.INI", "Pictures", "Events Image "), "");
    EXPECT_FALSE(s.f->Thumbnail2->Picture().isNull());
    // Said once, for each picture: the next start finds the choice cleared.
    s.f->PageControl1->setActivePageIndex(pgOptions);
    s.f->PageControl1->setActivePageIndex(pgEvents);
    EXPECT_EQ(s.messages().filter("has cleared your choice").size(), 2);
}

// The Events, Moon Phases and Astronomy pictures are decoded when their page, or the Options
// page with their thumbnails, is first shown; the Calendar page shown at the start has its
// picture and thumbnail at once.
TEST(Startup, PagePicturesAreDecodedWhenTheirPageIsFirstShown)
{
    // The factory pictures are 569 x 408 pixels, as their JPEG headers say (file(1)).
    const QSize factorySize(569, 408);
    for (const int shown : {int(pgEvents), int(pgMoonPhases), int(pgAstronomy), int(pgOptions)}) {
        Start s;
        s.run();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        ASSERT_EQ(s.f->PageControl1->ActivePageIndex(), pgCalendar);
        EXPECT_FALSE(s.f->StarSignImage->Picture().isNull());
        EXPECT_EQ(s.f->ThumbNail0->Picture().size(), s.f->StarSignImage->Picture().size());
        // A page picture is read once its page is built: some pages are built when first shown.
        const struct {
            PageIndex page;
            ui::TImage *thumbnail;
            FormMember<ui::TImage> pageImage;  // made with its page
        } pictures[] = {{pgEvents, s.f->Thumbnail2, &TForm1::EventsImage},
                        {pgMoonPhases, s.f->ThumbNail1, &TForm1::MoonPhaseImage},
                        {pgAstronomy, s.f->Thumbnail3, &TForm1::SunAndMoonImage}};
        for (const auto &p : pictures)
            EXPECT_TRUE(p.thumbnail->Picture().isNull()) << p.page;
        s.f->PageControl1->setActivePageIndex(shown);
        for (const auto &p : pictures) {
            const bool decoded = shown == pgOptions || shown == p.page;
            EXPECT_EQ(p.thumbnail->Picture().isNull(), !decoded) << shown << " " << p.page;
            // At the factory brightness (0) the page shows the picture itself.
            if (decoded) {
                s.f->BuildPage(p.page);
                const ui::TImage *pageImage = p.pageImage.get(*s.f);
                EXPECT_EQ(pageImage->Picture().size(), factorySize) << p.page;
                // The thumbnail holds the picture as it shows it, at its own size.
                EXPECT_TRUE(p.thumbnail->Picture() == drawnAt(pageImage->Picture(), p.thumbnail->size())) << p.page;
            }
        }
    }
}

// The Moon Phases and Astronomy pages are built when first shown, after the Options page that
// wires their brightness bars and after the start restored the brightness: one shown later has
// its bar, at the stored brightness, and the bar moves its page's brightness.
TEST(Startup, APicturePageBuiltAfterTheStartHasItsBrightnessBar)
{
    Start s;
    s.setKey("CONTRAST.INI", "Contrast", "Moon Contrast: ", "20");
    s.setKey("CONTRAST.INI", "Contrast", "Astronomy Contrast: ", "-30");
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    const struct {
        PageIndex page;
        FormMember<ui::TTrackBar> bar;
        int stored;
        int TForm1::*brightness;
    } pages[] = {{pgMoonPhases, &TForm1::TrackBar3, 20, &TForm1::MoonBrightness},
                 {pgAstronomy, &TForm1::TrackBar4, -30, &TForm1::AstronomyBrightness}};
    TForm1 &f = *s.f.form;
    for (const auto &p : pages) {
        ASSERT_FALSE(f.PageBuilt(p.page)) << p.page;
        s.f->PageControl1->setActivePageIndex(p.page);
        ui::TTrackBar *bar = p.bar.get(f);
        ASSERT_TRUE(bar) << p.page;
        EXPECT_EQ(bar->Min(), -75) << p.page;
        EXPECT_EQ(bar->Max(), 75) << p.page;
        EXPECT_EQ(bar->Position(), p.stored) << p.page;
        bar->setPosition(p.stored + 5);
        EXPECT_EQ(f.*p.brightness, p.stored + 5) << p.page;
    }
}

// The leap-year sign (Calendar page) and the two summer-time signs (Calendar page, Mini-View)
// exist with their pictures, and the start shows them exactly in a leap year and while summer
// time is in force at the home place (London in the factory settings).
TEST(Startup, LeapYearAndSummerTimeSignsShowWithTheirPictures)
{
    struct Case {
        QDateTime now;
        bool leap, summerTime;
    };
    for (const Case &c : {Case{QDateTime(QDate(2012, 7, 1), QTime(12, 0)), true, true},
                          Case{QDateTime(QDate(2009, 1, 15), QTime(12, 0)), false, false},
                          Case{QDateTime(QDate(2024, 1, 15), QTime(12, 0)), true, false},
                          Case{QDateTime(QDate(2026, 8, 3), QTime(9, 0)), false, true}}) {
        Start s;
        s.f.fake->clock->current = c.now;
        s.run();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        const std::string when = c.now.toString(Qt::ISODate).toStdString();
        ASSERT_NE(s.f->LeapImage, nullptr);
        ASSERT_NE(s.f->DSTClockImage, nullptr);
        s.f->BuildPage(pgMiniView);  // made when first shown, with the sign as the start left it
        ASSERT_NE(s.f->DSTClockImage2, nullptr);
        EXPECT_EQ(!s.f->LeapImage->isHidden(), c.leap) << when;
        EXPECT_EQ(!s.f->DSTClockImage->isHidden(), c.summerTime) << when;
        EXPECT_EQ(!s.f->DSTClockImage2->isHidden(), c.summerTime) << when;
        for (const ui::TImage *image :
             std::initializer_list<const ui::TImage *>{s.f->LeapImage, s.f->DSTClockImage, s.f->DSTClockImage2})
            EXPECT_FALSE(image->Picture().isNull()) << image->objectName().toStdString();
    }
}

// A chosen picture that cannot be read, where the settings file that would take the cleared
// choice refuses the write (made read-only after the start read it): the picture is replaced and
// the program goes on, and one box tells the picture and names the file not saved. (A write that
// fails must never stop the program: the page's picture is cleared when the page is first shown,
// long after the start.)
TEST(Startup, AChoiceOfPictureThatCannotBeClearedIsToldWithTheFileNotSaved)
{
    const struct {
        int page;  // where the picture is shown first: the Calendar page at the start
        const char *settings;
        const char *section;
        const char *key;
    } rows[] = {
        {pgCalendar, "VL2005.INI", "Image", "Report Path:"},
        {pgEvents, "VL600.INI", "Pictures", "Events Image "},
        {pgMoonPhases, "VL600.INI", "Pictures", "Moon Phase Image "},
        {pgAstronomy, "VL600.INI", "Pictures", "Astronomy Image "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        Start s;
        const QString junk = s.file("Backgrounds/Broken.JPG");
        writeLines(junk, {"not a picture"});
        s.setKey(row.settings, row.section, row.key, junk);
        if (row.page == pgCalendar)
            s.setKey("VL2005.INI", "Image", "User:", "1");
        const QString settings = s.file(row.settings);
        // Refused once the start has read it: the start warns of a read-only settings file itself.
        QString stopped;
        const auto refuse = [&] {
            ASSERT_TRUE(QFile::setPermissions(settings, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        };
        if (row.page == pgCalendar)
            refuse();
        try {
            s.run();
            if (row.page != pgCalendar) {
                refuse();
                s.f->PageControl1->setActivePageIndex(row.page);
            }
        } catch (const std::exception &e) {
            stopped = QString::fromLocal8Bit(e.what());
        }
        EXPECT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        EXPECT_TRUE(stopped.isEmpty()) << "the program stops: " << stopped.toStdString();
        const QStringList told = s.messages().filter(QDir::toNativeSeparators(junk));
        ASSERT_EQ(told.size(), 1) << s.messages().join("\n----\n").toStdString();
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(settings) + " is not saved")) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains("read-only")) << told[0].toStdString();
        // The choice stays in the file, told again at the next start.
        EXPECT_EQ(s.key(row.settings, row.section, row.key), junk);
        QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner);
    }
}
