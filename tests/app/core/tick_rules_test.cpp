// The tick's, the chime's and the internet task's rules, and the news text reader, without the
// window.
#include "app/core/chime_table.h"
#include "app/core/news_rules.h"
#include "app/core/rtf_reader.h"
#include "app/core/tick_rules.h"
#include "base/ini_file.h"

#include <QRandomGenerator>
#include <deque>
#include <gtest/gtest.h>

using namespace app;

// ---- The tick -------------------------------------------------------------------------------

TEST(TickRules, TimeJumpIsMoreThanOneMinuteOfClockChange)
{
    // h and m are the time now, ph and pm the time of the pass before, as the failure message
    // prints them.
    struct Case {
        int h, m, ph, pm;
        bool jump;
    };
    // Counted in minutes of the day, 9:59 after 10:00 is 599 against 600 and passes as an ordinary
    // step, so hours and minutes can't be judged separately. Midnight is 0 against 1439, a
    // difference of 1439, and is expected to be a jump although only one minute has gone by.
    const Case cases[] = {
        {10, 1, 10, 0, false},                        // the ordinary minute step
        {10, 0, 10, 0, false}, {10, 2, 10, 0, true},  // two minutes forward
        {9, 58, 10, 0, true},                         // two minutes back
        {9, 59, 10, 0, false},                        // one minute back
        {0, 0, 23, 59, true},                         // midnight
        {3, 0, 2, 0, true},                           // daylight saving forward
        {1, 0, 2, 0, true},                           // and back
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsTimeJump(c.h, c.m, c.ph, c.pm), c.jump) << c.h << ":" << c.m << " after " << c.ph << ":" << c.pm;
}

TEST(TickRules, CadencesOfThePass)
{
    // The first argument is the second of the minute: 0 is due by itself, 1 is not. The flag makes
    // the pass due at whatever second it comes, here 37.
    EXPECT_TRUE(IsOnceAMinute(0, false));
    EXPECT_FALSE(IsOnceAMinute(1, false));
    EXPECT_TRUE(IsOnceAMinute(37, true));
    // Both arguments have to be zero; 59, 59 is one second early and doesn't count.
    EXPECT_TRUE(IsFullHour(0, 0));
    EXPECT_FALSE(IsFullHour(0, 1));
    EXPECT_FALSE(IsFullHour(59, 59));
}

TEST(TickRules, TimerWakesJustAfterTheNextFullSecond)
{
    // The delay is 1005 less the milliseconds already gone in the current second, so the wake
    // lands 5 ms into the next one: 1005 - 995 = 10 and 1005 - 999 = 6.
    EXPECT_EQ(NextTickDelayMs(0), 1005);
    EXPECT_EQ(NextTickDelayMs(995), 10);
    EXPECT_EQ(NextTickDelayMs(999), 6);
    // A wake late in a second and one early in the next belong to different seconds; two wakes
    // inside one second belong to the same.
    const QDateTime base(QDate(2009, 3, 1), QTime(12, 0, 0, 998), Qt::UTC);
    // 12:00:00.998 plus 3 ms is 12:00:01.001, a new second only 3 ms later. Adding 900 ms instead
    // gives 12:00:01.898, still inside that same second.
    EXPECT_NE(WholeSecondOf(base), WholeSecondOf(base.addMSecs(3)));
    EXPECT_EQ(WholeSecondOf(base.addMSecs(3)), WholeSecondOf(base.addMSecs(900)));
}

TEST(TickRules, MenuEntriesByScreenHeightAndSystem)
{
    // The list becomes a map so that three outcomes can be told apart: listed as visible, listed
    // as hidden, and not listed, which leaves the menu entry as it is.
    auto visibility = [](int height, int code) {
        QMap<QString, bool> m;
        for (const MenuVisibility &v : MenusForScreen(height, code))
            m.insert(v.Name, v.Visible);
        return m;
    };
    // 601 and 600 sit on either side of the height limit, with the same system code, so
    // differences between the two maps come from the height alone.
    const auto tall = visibility(601, 100);
    const auto small = visibility(600, 100);
    EXPECT_TRUE(tall.value("HibernateComputer1"));
    // The default of true matters: a missing entry would read as true and fail, so this proves
    // that the entry is listed and hidden. The plain value() used for visible entries defaults to
    // false for the same reason.
    EXPECT_FALSE(small.value("HibernateComputer1", true));
    EXPECT_TRUE(tall.value("Wordpad2"));
    EXPECT_FALSE(small.value("Solitaire1", true));
    EXPECT_TRUE(tall.value("DiskCleanup1"));
    EXPECT_FALSE(small.contains("DiskCleanup1"));  // unchanged on a small screen
    EXPECT_FALSE(tall.value("PhoneDialer1", true));
    EXPECT_FALSE(small.value("PhoneDialer2", true));
    // Hidden on a small screen but never switched back on by a tall one, unlike the hibernate
    // entry, which is listed in both cases.
    EXPECT_FALSE(tall.contains("RunProgram1"));
    EXPECT_FALSE(small.value("RunProgram2", true));
    EXPECT_FALSE(small.value("FreeCell1", true));
    EXPECT_FALSE(tall.contains("FreeCell1"));  // code 100 keeps it on a tall screen
    EXPECT_TRUE(tall.value("SecuritySettings1"));
    EXPECT_FALSE(small.value("MicrosoftConfiguration1", true));
    EXPECT_FALSE(tall.contains("SystemRestore1"));  // only for codes 3 to 6
    EXPECT_FALSE(tall.contains("Scandisk1"));

    // With code 3 the same tall screen gives another set: FreeCell1 is now hidden rather than left
    // alone, and SecuritySettings1 is no longer listed.
    const auto me = visibility(601, 3);
    EXPECT_TRUE(me.value("SystemRestore1"));
    EXPECT_TRUE(me.value("Scandisk1"));
    EXPECT_FALSE(me.value("FreeCell1", true));
    EXPECT_FALSE(me.contains("SecuritySettings1"));
    EXPECT_FALSE(visibility(600, 6).value("Backup1", true));
}

TEST(TickRules, NightDayAndTwilightChooseTheTrayIcon)
{
    // Twilight 05:00-21:00, sunrise 06:00, sunset 20:00.
    const double ts = 5 / 24.0, te = 21 / 24.0, rise = 6 / 24.0, set = 20 / 24.0;
    struct Case {
        double hour;
        int state;
    };
    // Hours are divided by 24 to give fractions of a day. 5.5 becomes 0.229, between the start of
    // twilight at 0.208 and sunrise at 0.25, so it is twilight; 20.5 becomes 0.854, between sunset
    // at 0.833 and the end of twilight at 0.875.
    const Case cases[] = {
        {4.5, StateNight}, {5.5, StateTwilight}, {12, StateDay}, {20.5, StateTwilight}, {22, StateNight}};
    for (const Case &c : cases)
        EXPECT_EQ(NightDayStateAt(c.hour / 24, ts, te, rise, set), c.state) << c.hour;
    // The Sun above the horizon all day (sunrise 1.0, sunset 0.0): twilight between the limits.
    EXPECT_EQ(NightDayStateAt(0.5, 0.0, 1.0, 1.0, 0.0), StateTwilight);

    // The second argument chooses between the two sets of icon names. With the third argument
    // false the state no longer matters and NVLICON is the result, as the last two checks show for
    // day and twilight.
    EXPECT_EQ(TrayIconResource(StateDay, true, true), "PVLDAY");
    EXPECT_EQ(TrayIconResource(StateTwilight, true, true), "PVLTWI");
    EXPECT_EQ(TrayIconResource(StateNight, true, true), "NVLICON");
    EXPECT_EQ(TrayIconResource(StateDay, false, true), "ZDAY");
    EXPECT_EQ(TrayIconResource(StateNight, false, true), "ZNIGHT");
    EXPECT_EQ(TrayIconResource(StateDay, true, false), "NVLICON");
    EXPECT_EQ(TrayIconResource(StateTwilight, false, false), "NVLICON");
}

TEST(TickRules, ClockTextsFollowTheDatePatterns)
{
    // Sunday, 13 December 2009; the test runs in the C locale (English names).
    const QDateTime afternoon(QDate(2009, 12, 13), QTime(14, 5, 6));
    // Seven minutes past midnight is the awkward hour: a 12-hour clock has to show it as 12 am, a
    // 24-hour clock as 00.
    const QDateTime midnight(QDate(2009, 12, 13), QTime(0, 7, 9));
    // The three flags are, in order, the 24-hour clock, the comma after the weekday, and the
    // seconds; each is switched off in one of the checks below.
    EXPECT_EQ(FormatClockText(afternoon, LongDateAtTimePattern(true, true, true)),
              "Sunday, 13 December 2009 at 14:05:06");
    EXPECT_EQ(FormatClockText(afternoon, LongDateAtTimePattern(false, true, true)),
              "Sunday, 13 December 2009 at 2:05:06 pm");
    EXPECT_EQ(FormatClockText(midnight, LongDateAtTimePattern(false, false, true)),
              "Sunday 13 December 2009 at 12:07:09 am");
    EXPECT_EQ(FormatClockText(afternoon, LongDateAtTimePattern(true, true, false)),
              "Sunday, 13 December 2009 at 14:05");
    EXPECT_EQ(FormatClockText(midnight, ShortDateAtTimePattern(true)), "Sun, 13 Dec, 2009 at 00:07:09");
    // In these patterns mm is the month and nn the minutes, so they can't be passed to
    // QDateTime::toString unchanged, where mm means minutes.
    EXPECT_EQ(FormatClockText(afternoon, QStringLiteral("dd/mm/yy hh:nn")), "13/12/09 14:05");
    EXPECT_EQ(JulianDateText(2455179.087), "2455179.087000");
    EXPECT_EQ(JulianDateText(0.5), "0.500000");
    // 13 December is day 334 + 13 = 347 of a 365-day year, which leaves 18.
    EXPECT_EQ(TodayStatisticsText(50, 347, 18, "Sagittarius"),
              "Week: 50, Days Gone: 347, Days Left: 18; Star Sign: Sagittarius");
    // The caption has its own date layout, without the comma after the month that the short
    // pattern writes, and the blank at its end is part of the expected text.
    EXPECT_EQ(CaptionClockText(afternoon, "1234.50"), "Velmiro: Sun, 13 Dec 2009 at 2:05:06 pm - 1234.50 MB ");
}

// ---- The chime ------------------------------------------------------------------------------

TEST(ChimeTable, CodesPlayTheirFiles)
{
    EXPECT_EQ(ChimeSoundFile(0, {}), "Sounds\\CHIME.WAV");
    EXPECT_EQ(ChimeSoundFile(1, {}), "Sounds\\CUCKOO.WAV");
    // Code 2 is silent even when a user file is given; the path counts for code 3 only.
    EXPECT_EQ(ChimeSoundFile(2, "/x/own.wav "), "");
    EXPECT_EQ(ChimeSoundFile(3, "/x/own.wav "), "/x/own.wav");  // the stored blank is not part of the name
    EXPECT_EQ(ChimeSoundFile(3, ""), "");
    EXPECT_EQ(ChimeSoundFile(4, {}), "");  // drawn first
    EXPECT_EQ(ChimeSoundFile(5, {}), "Sounds\\GRANDFATHER.WAV");
    EXPECT_EQ(ChimeSoundFile(6, {}), "Sounds\\BIG BEN.WAV");
    EXPECT_EQ(ChimeSoundFile(7, {}), "Sounds\\CHIME2.WAV");
    // Codes outside the table give an empty name rather than a fallback sound. ChimeCodeOfEntry
    // answers -1 for an unknown entry, so such an entry ends up silent too.
    EXPECT_EQ(ChimeSoundFile(8, {}), "");
    EXPECT_EQ(ChimeSoundFile(-1, {}), "");
    EXPECT_EQ(ChimeCodeOfEntry("Big Ben"), 6);
    EXPECT_EQ(ChimeCodeOfEntry("Random Chime"), 4);
    EXPECT_EQ(ChimeCodeOfEntry("Gong"), -1);
    // The upper-case extension shows that the kind is found without regard to case.
    EXPECT_EQ(ChimeFileKindOf("/a/b.WAV"), ChimeFileKind::Wave);
    EXPECT_EQ(ChimeFileKindOf("/a/b.mid"), ChimeFileKind::Midi);
    EXPECT_EQ(ChimeFileKindOf("/a/b.mp3"), ChimeFileKind::Other);
}

TEST(ChimeTable, RandomChimeNeverDrawsNoneOrItselfAndCanDrawTheUserSound)
{
    // 2 (silent) and 4 (random itself) must be drawn again, so the sequence 2, 4, 2 is used up
    // before 3 is accepted. The script holds no spare value: a further draw would read the front
    // of an empty deque.
    std::deque<int> script{2, 4, 2, 3};
    EXPECT_EQ(DrawRandomChimeCode([&script] {
                  const int v = script.front();
                  script.pop_front();
                  return v;
              }),
              3);
    // The fixed seed keeps the run repeatable. bounded(8) gives 0 to 7, and 2000 draws are plenty
    // for each accepted code to turn up.
    QRandomGenerator rng(12345);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(DrawRandomChimeCode([&rng] { return int(rng.bounded(8)); }));
    EXPECT_EQ(seen, (QSet<int>{0, 1, 3, 5, 6, 7}));
}

// ---- The internet task ----------------------------------------------------------------------

TEST(NewsRules, TheFirstSecond45IsSkippedAndLaterRunsFollowTheSynchronisationTimes)
{
    // The counter belongs to the caller and is changed through the call, so the order of the calls
    // below matters.
    int count = 0;
    EXPECT_FALSE(InternetTaskDue(count, false, 9, 0, 44, false));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(InternetTaskDue(count, false, 9, 0, 45, false));  // the first chance
    // As long as no connection has been found, the hour and the synchronising flag don't restrict
    // the task: it is due at each second 45 after the first.
    EXPECT_TRUE(InternetTaskDue(count, false, 9, 1, 45, false));
    EXPECT_TRUE(InternetTaskDue(count, false, 9, 2, 45, true));
    // Once a connection was found: only 10:00, 15:00 and 20:00, only while synchronising.
    EXPECT_TRUE(InternetTaskDue(count, true, 10, 0, 45, true));
    EXPECT_FALSE(InternetTaskDue(count, true, 10, 1, 45, true));
    EXPECT_TRUE(InternetTaskDue(count, true, 15, 0, 45, true));
    EXPECT_TRUE(InternetTaskDue(count, true, 20, 0, 45, true));
    EXPECT_FALSE(InternetTaskDue(count, true, 10, 0, 45, false));
    // Each of the eight calls at second 45 was counted, including the three that were not due; the
    // call at second 44 was not.
    EXPECT_EQ(count, 8);
}

TEST(NewsRules, OnlyModemLanOrProxyCount)
{
    auto answering = [](QString text, bool online) {
        return [text, online](QString &out) {
            out = text;
            return online;
        };
    };
    EXPECT_TRUE(UsableConnection(answering("LAN", true)));
    EXPECT_TRUE(UsableConnection(answering("Modem", true)));
    EXPECT_TRUE(UsableConnection(answering("Proxy", true)));
    EXPECT_FALSE(UsableConnection(answering("Modem Busy", true)));  // the last flag wins
    EXPECT_FALSE(UsableConnection(answering("", true)));
    EXPECT_FALSE(UsableConnection(answering("LAN", false)));
    // The result is ignored here; only the number of queries counts. An answer of Modem Busy leads
    // to exactly three.
    int calls = 0;
    UsableConnection([&calls](QString &out) {
        ++calls;
        out = "Modem Busy";
        return true;
    });
    EXPECT_EQ(calls, 3);
}

TEST(NewsRules, NewsDatesAndKinds)
{
    const NewsDate seen{28, 2, 2009};
    // Year is compared first, then month, then day: 5 March is newer than 28 February although its
    // day is smaller. An equal date is not newer, so news already seen isn't announced again.
    EXPECT_TRUE(IsNewerNews({5, 3, 2009}, seen));
    EXPECT_FALSE(IsNewerNews({27, 2, 2009}, seen));
    EXPECT_FALSE(IsNewerNews({28, 2, 2009}, seen));
    EXPECT_TRUE(IsNewerNews({1, 1, 2010}, seen));
    EXPECT_FALSE(IsNewerNews({31, 12, 2008}, seen));
    EXPECT_FALSE(IsNewerNews({0, 0, 0}, seen));  // a missing news file
    // Both values have to match; changing either one makes it an ordinary version notice.
    EXPECT_TRUE(IsNewsletter("1.00", "1"));
    EXPECT_FALSE(IsNewsletter("1.00", "2"));
    EXPECT_FALSE(IsNewsletter("1.01", "1"));

    EXPECT_EQ(NewsBalloonTitle(true, "5", "3", "2009", "1.00"), "Velmiro Newsletter (5/3/2009) ready for viewing!");
    EXPECT_EQ(NewsBalloonTitle(false, "5", "3", "2009", "1.00"), "Velmiro v1.00 (5/3/2009) ready for download!");
    // Uncut, this title would be 9 + 40 + 11 + 20 = 80 characters long.
    EXPECT_EQ(NewsBalloonTitle(false, "5", "3", "2009", QString(40, 'x')).size(), 63);  // cut, not rejected
    EXPECT_EQ(NewsBalloonText(true), "Click the balloon to read this latest Velmiro newsletter.");
    EXPECT_EQ(NewsBalloonText(false), "Click the balloon for full details of the new features/changes.");

    // The colon and the blank before the equals sign belong to the key. The section is written
    // Updates but read as updates, so its name is matched without regard to case.
    base::IniFile ini = base::IniFile::parse("[Updates]\r\nDay: =28\r\nMonth: =2\r\nYear: =2009\r\n");
    const NewsDate read = ReadNewsDate(ini, "updates");
    EXPECT_EQ(read.Day, 28);
    EXPECT_EQ(read.Year, 2009);
    WriteNewsDate(ini, "Updates", {5, 3, 2009});
    // The old values are replaced in place: no second section or key appears, and key spelling,
    // order and line ends stay as they were.
    EXPECT_EQ(ini.serialize(), QByteArray("[Updates]\r\nDay: =5\r\nMonth: =3\r\nYear: =2009\r\n"));
}

TEST(NewsRules, OnlyWebLinksSurviveADownloadedNewsFile)
{
    base::IniFile news = base::IniFile::parse("[Web]\r\nNasa=http://www.nasa.gov/\r\nBugs=file:///etc/passwd\r\n"
                                              "Sky=https://example.org/sky?x=1\r\nTool=javascript:alert(1)\r\n"
                                              "Run=/usr/bin/xterm\r\nQuery=support@example.org\r\nEmpty=\r\n"
                                              "Mail=mailto:a@b.c\r\n[Latest]\r\nVersion=1.00\r\n");
    // Changes the file in memory and returns the keys it blanked, in file order. Empty isn't
    // reported since it had nothing to blank, and Query stays because a bare mail address is
    // accepted where the mailto form is not.
    const QStringList blanked = RemoveUnsafeNewsLinks(news);
    EXPECT_EQ(blanked, (QStringList{"Bugs", "Tool", "Run", "Mail"}));
    EXPECT_EQ(news.readString("Web", "Nasa", {}), "http://www.nasa.gov/");
    EXPECT_EQ(news.readString("Web", "Sky", {}), "https://example.org/sky?x=1");
    // The default x would come back if the key were gone, so the empty result shows that the key
    // stays and only its value is cleared.
    EXPECT_EQ(news.readString("Web", "Bugs", "x"), "");
    EXPECT_EQ(news.readString("Web", "Query", {}), "support@example.org");
    EXPECT_EQ(news.readString("Latest", "Version", {}), "1.00");

    // Surrounding blanks and the closing slash are removed, so a path can be appended with its own
    // slash. An empty result means there is no usable server, as for another scheme or none.
    EXPECT_EQ(NewsServerBase(" https://news.example.org/velmiro/ "), "https://news.example.org/velmiro");
    EXPECT_EQ(NewsServerBase(""), "");
    EXPECT_EQ(NewsServerBase("ftp://example.org"), "");
    EXPECT_EQ(NewsServerBase("example.org"), "");
}

// ---- The news text --------------------------------------------------------------------------

namespace {

// The colour table opens with an empty entry, so \cf1 is the blue and \cf2 the red. One blank
// after a control word only ends it, which is why a doubled blank, as after \i0, leaves one in the
// text.
const char kSampleNews[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2508;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs32 Velmiro Newsletter\\par\r\n"
    "\\pard\\cf0\\b0\\fs20 Welcome to the \\i March\\i0  issue \\endash  caf\\'e9 news, 50\\'80 off,\\line "
    "{\\cf2\\ul Read this!}\\ulnone  \\{braces\\} and a back\\\\slash.\\par\r\n"
    "\\u8364?uro \\u-4064?x\\par\r\n"
    "{\\pict\\wmetafile8\\picw100 0102030405}Done.\\par\r\n"
    "}\r\n";

}  // namespace

TEST(RtfReader, ReadsASampleNewsText)
{
    const RtfDocument doc = ReadRtf(QByteArray(kSampleNews));
    EXPECT_TRUE(doc.WellFormed);
    // Four \par words give four paragraphs; the line end and brace after the last one don't start
    // a fifth. ASSERT stops the test here because the indexes below rely on the count.
    ASSERT_EQ(doc.Paragraphs.size(), 4u);

    const RtfParagraph &title = doc.Paragraphs[0];
    EXPECT_EQ(title.text(), "Velmiro Newsletter");
    EXPECT_EQ(title.Alignment, RtfAlignment::Centre);
    ASSERT_EQ(title.Runs.size(), 1u);
    EXPECT_TRUE(title.Runs[0].Format.Bold);
    // \fs counts half points, so 32 is a 16 point font. Colours are packed with red in the highest
    // byte, which makes blue 128 equal to 0x000080.
    EXPECT_EQ(title.Runs[0].Format.HalfPoints, 32);
    EXPECT_EQ(title.Runs[0].Format.Colour, 0x000080);

    const RtfParagraph &body = doc.Paragraphs[1];
    // \pard has to undo the title's centring, since nothing else in this paragraph sets an
    // alignment.
    EXPECT_EQ(body.Alignment, RtfAlignment::Left);
    // \line is a break inside the paragraph and becomes U+2028, not a new paragraph. The byte
    // escapes are read in code page 1252, where 80 is the euro sign and e9 is é.
    EXPECT_EQ(body.text(), QString::fromUtf8("Welcome to the March issue \u2013 café news, 50€ off,\u2028"
                                             "Read this! {braces} and a back\\slash."));
    // Both flags start as false, so the test also fails if no run has exactly the expected text,
    // for instance when runs are split in the wrong place.
    bool sawItalic = false, sawRedUnderline = false;
    for (const RtfRun &r : body.Runs) {
        EXPECT_FALSE(r.Format.Bold);
        EXPECT_EQ(r.Format.HalfPoints, 20);
        if (r.Text == "March")
            sawItalic = r.Format.Italic;
        if (r.Text == "Read this!")
            sawRedUnderline = r.Format.Underline && r.Format.Colour == 0xFF0000;
    }
    EXPECT_TRUE(sawItalic);
    EXPECT_TRUE(sawRedUnderline);
    // \u8364 is the euro sign with its fallback skipped; a negative \u counts from 65536.
    EXPECT_EQ(doc.Paragraphs[2].text(), QString::fromUtf8("€uro ") + QChar(0xF020) + "x");
    // The picture's data is not text.
    EXPECT_EQ(doc.Paragraphs[3].text(), "Done.");
}

TEST(RtfReader, SurvivesMalformedText)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *text;
    };
    // Damaged input keeps the text that can be read. A bad hex escape loses only its backslash and
    // quote, so zz stays; a binary length past the end swallows the rest. 2147483647 is there
    // because adding it to a read position would overflow a 32-bit int.
    const Case cases[] = {
        {"cut off", "{\\rtf1\\ansi Hello \\b wor", "Hello wor"},
        {"extra closing brace", "{\\rtf1 a}}b}", "ab"},
        {"escape at the end", "{\\rtf1 x\\'", "x"},
        {"bad hex", "{\\rtf1 x\\'zz y}", "xzz y"},
        {"backslash at the end", "{\\rtf1 x\\", "x"},
        {"huge parameter", "{\\rtf1\\fs99999999999999 big}", "big"},
        {"binary longer than the text", "{\\rtf1 a\\bin999999 xyz}", "a"},
        {"binary length at the integer limit", "{\\rtf1 a\\bin2147483647 xyz}", "a"},
        {"binary length beyond the integer limit", "{\\rtf1 a\\bin99999999999999 xyz}", "a"},
        {"colour out of range", "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf9 c}", "c"},
        {"not rtf at all", "Plain news\r\nsecond line", "Plain news\nsecond line"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        const RtfDocument doc = ReadRtf(c.bytes);
        EXPECT_EQ(doc.plainText(), QString::fromUtf8(c.text)) << c.name;
        // Even empty input has to give at least one paragraph.
        EXPECT_FALSE(doc.Paragraphs.empty()) << c.name;
    }
    // An unclosed group and plain text both clear WellFormed, although their text is still
    // returned.
    EXPECT_FALSE(ReadRtf("{\\rtf1 open").WellFormed);
    EXPECT_FALSE(ReadRtf("plain").WellFormed);

    // Deep nesting and random bytes after a valid header are read without failing.
    const RtfDocument deep = ReadRtf("{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}");
    // With 100000 open groups, a reader that called itself for each brace could run out of stack.
    EXPECT_EQ(deep.plainText(), "deep");
    QRandomGenerator rng(7);
    for (int i = 0; i < 500; ++i) {
        QByteArray noise("{\\rtf1 ");
        const int n = int(rng.bounded(400));
        for (int k = 0; k < n; ++k) {
            static const char alphabet[] = "{}\\'*abu0123456789- ;\r\n\x80\xe9";
            noise.append(alphabet[rng.bounded(int(sizeof(alphabet) - 1))]);
        }
        // The result is dropped on purpose: the check is that each of the 500 calls returns at
        // all.
        ReadRtf(noise);
    }
}
