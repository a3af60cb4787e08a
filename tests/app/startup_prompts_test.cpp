// The prompts of a start: the second start's check of the home place (and of the computer's
// time zone against it), the fifth start's events list, the backup of every twenty-first
// start; and the home a first start takes from the computer's time zone.
#include "startup_fixture.h"

#include "app/core/startup_rules.h"
#include "platform/platform.h"
#include "ui/page_control.h"
#include "worldtime/core/favourites.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using startuptest::Start;

// A box's text as the user reads it: a no-break space reads as a blank.
QString asShown(QString text) { return text.replace(QChar(QChar::Nbsp), QLatin1Char(' ')); }

// A box wraps its text where the text allows a line break; "TZ:" and its zone, and each
// coordinate and its hemisphere, read as one and must not be parted by a wrap.
void expectPairsKeptTogether(const QString &text)
{
    static const QRegularExpression pairs(QStringLiteral("TZ:\\s[-+]?[0-9.:]+|[0-9][0-9.°'\"]*\\s[NSEW]\\b"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int seen = 0;
    for (auto it = pairs.globalMatch(text); it.hasNext(); ++seen) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype at = m.capturedStart() + 1; at < m.capturedEnd(); ++at) {
            breaks.setPosition(at);
            EXPECT_FALSE(breaks.isAtBoundary())
                << "a wrap may part \"" << m.captured().toStdString() << "\" at " << at - m.capturedStart();
        }
    }
    EXPECT_GE(seen, 3) << "no zone and coordinates found in: " << text.toStdString();
}

}  // namespace

TEST(Startup, RunPromptsOnTheSecondAndFifthStart)
{
    {
        // Second start: the test's zone (UTC) matches the factory home's zone.
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "1");
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_EQ(asShown(s.messages()[0]),
                  "Remember to change your location to match your position on Earth!\rCurrent Location: " +
                      s.f->HomeLineText + "\r\rDo you wish to check your home location?");
        expectPairsKeptTogether(s.messages()[0]);
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), pgLocation);
        EXPECT_TRUE(s.f->isVisible());
        EXPECT_EQ(s.key("VL600.INI", "Settings", "Times VL Used: "), "2");
    }
    {
        // Second start on a system whose zone (New York, -5) is not the factory home's.
        Start s;
        s.f.fake->clock->zone = QTimeZone(QByteArrayLiteral("America/New_York"));
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "1");
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.f.fake->dialogs->answers = {platform::BtnNo};
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_EQ(asShown(s.messages()[0]),
                  "Your computer's time zone does not match your selected home time zone!\rCurrent Location: " +
                      s.f->HomeLineText + "\r\rDo you wish to check your home location?");
        expectPairsKeptTogether(s.messages()[0]);
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), pgCalendar);
    }
    {
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "4");
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.f.fake->dialogs->answers = {platform::BtnNo};
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_TRUE(s.messages()[0].startsWith("Remember to change your events list to match your country!"));
        EXPECT_EQ(s.f->PageControl1->ActivePageIndex(), pgCalendar);
        EXPECT_FALSE(s.f->isVisible());
    }
    {
        // The 42nd start backs the data up, asking first while "Automatic Backups" is unticked.
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "41");
        s.f.fake->dialogs->answers = {platform::BtnCancel};
        s.run();
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_TRUE(s.messages()[0].startsWith("No backup of Velmiro data found on hard-disk!"));
        EXPECT_EQ(s.f->TimesUsed, 42);
    }
    {
        // A count at the largest 32-bit integer stays there rather than turning negative.
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "2147483647");
        s.run();
        EXPECT_EQ(s.f->TimesUsed, 2147483647);
        EXPECT_EQ(s.key("VL600.INI", "Settings", "Times VL Used: "), "2147483647");
    }
}

// A settings file that lost its count of starts (the count's line gone, or the file damaged and
// written anew) belongs to a folder that started before: neither that start nor the next asks a
// first start's questions again. Once the next start asked the second start's question anew.
TEST(Startup, AfterALostCountNoStartAsksTheFirstStartsQuestionsAgain)
{
    for (const bool junk : {false, true}) {
        SCOPED_TRACE(junk ? "junk among the settings" : "the count's line gone");
        QString written;
        {
            Start s;
            QFile vl600(s.file("VL600.INI"));
            ASSERT_TRUE(vl600.open(QIODevice::ReadOnly));
            QByteArray text = vl600.readAll();
            vl600.close();
            const qsizetype at = text.indexOf("Times VL Used: =");
            ASSERT_GE(at, 0);
            text.remove(at, text.indexOf('\n', at) + 1 - at);
            if (junk)
                text += QByteArray("\x01\x9c\xff junk \x02\r\n", 12);
            ASSERT_TRUE(vl600.open(QIODevice::WriteOnly | QIODevice::Truncate));
            vl600.write(text);
            vl600.close();
            s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
            s.run();
            EXPECT_EQ(s.exitCode, -1);
            for (const QString &m : s.messages())
                EXPECT_FALSE(m.contains("home location") || m.contains("events list")) << m.toStdString();
            written = s.key("VL600.INI", "Settings", "Times VL Used: ");
        }
        // The next start, on the count the first wrote.
        Start next;
        next.setKey("VL600.INI", "Settings", "Times VL Used: ", written);
        next.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        next.run();
        EXPECT_TRUE(next.messages().isEmpty()) << next.messages().join("\n----\n").toStdString();
    }
}

// A first start takes the home from the computer's time zone: a favourite of that city, or a
// place of the regional lists stored over the oldest favourite; the factory home otherwise. A
// later start keeps the home it has.
TEST(Startup, AFirstStartTakesTheHomeFromTheComputersTimeZone)
{
    const struct {
        const char *zone, *home;
        double hours;
        const char *timesUsed;
    } cases[] = {
        {"Asia/Tokyo", "Tokyo", 9, "0"},     {"America/New_York", "New York", -5, "0"},
        {"Europe/Berlin", "Berlin", 1, "0"},  // from the Europe list, over Cape Town (Slot "1")
        {"UTC", "London", 0, "0"},           {"Europe/London", "London", 0, "0"},
        {"Asia/Tokyo", "London", 0, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ", times used " + c.timesUsed);
        Start s;
        s.f.fake->clock->zone = QTimeZone(c.zone);
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", c.timesUsed);
        s.setKey("VL600.INI", "Settings", "Show At Startup: ", "0");
        s.run();
        ASSERT_EQ(s.exitCode, -1);
        EXPECT_EQ(s.f->Home.HomeRecord.City, c.home);
        EXPECT_EQ(s.f->CurrentCity.City, c.home);
        EXPECT_DOUBLE_EQ(s.f->Home.HomeTimeZone, c.hours);
        ASSERT_GE(s.f->Home.HomeIndex, 1);
        EXPECT_EQ(s.f->Favourites.FavouriteCities[std::size_t(s.f->Home.HomeIndex)], c.home);
        EXPECT_TRUE(s.f->HomeLineText.startsWith(QLatin1String(c.home) + QStringLiteral(", ")));
        // London stays a world clock; Berlin takes Cape Town's place.
        const auto &cities = s.f->Favourites.FavouriteCities;
        EXPECT_NE(std::find(cities.begin(), cities.end(), QStringLiteral("London")), cities.end());
        EXPECT_EQ(std::find(cities.begin(), cities.end(), QStringLiteral("Cape Town")) == cities.end(),
                  QLatin1String(c.home) == QLatin1String("Berlin"));
        // The next start keeps it.
        EXPECT_EQ(s.key("Data/SCHEMES.INI", "Location", "Mem Location: ").toInt(), s.f->Home.HomeIndex);
        EXPECT_EQ(s.key("Data/SCHEMES.INI", "Location", "Location Code: ").toInt(), s.f->Home.HomeIndex - 1);
    }
}

TEST(Startup, PeriodicBackupEveryTwentyFirstStart)
{
    EXPECT_TRUE(app::PeriodicBackupDue(42));
    EXPECT_TRUE(app::PeriodicBackupDue(21));
    EXPECT_FALSE(app::PeriodicBackupDue(41));
    EXPECT_FALSE(app::PeriodicBackupDue(43));
    EXPECT_FALSE(app::PeriodicBackupDue(1));
}
