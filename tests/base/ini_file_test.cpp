#include "base/file_set.h"
#include "base/ini_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using base::IniFile;

namespace {

QString Fixture(const char *name) { return QStringLiteral(VELMIRO_TEST_DATA_DIR "/app/ini/") + QLatin1String(name); }

}  // namespace

TEST(IniFile, KeysKeepTheirExactTextAndMatchWithoutCase)
{
    const IniFile ini = IniFile::parse("[Settings]\nDistance Type: =1\nDistance Type:=2\nLocked Zoom:=1\nChime =4\n");
    EXPECT_EQ(ini.readInteger("settings", "DISTANCE TYPE: ", 0), 1);
    // The trailing blank is part of the key: without it, it is another key.
    EXPECT_EQ(ini.readInteger("Settings", "Distance Type:", 0), 2);
    EXPECT_FALSE(ini.hasKey("Settings", "Locked Zoom: "));
    EXPECT_FALSE(ini.hasKey("Settings", "Chime"));
    EXPECT_EQ(ini.readInteger("Settings", "Chime ", 0), 4);
    EXPECT_EQ(ini.keys("SETTINGS"), QStringList({"Distance Type: ", "Distance Type:", "Locked Zoom:", "Chime "}));
}

TEST(IniFile, FirstSectionAndFirstKeyWinOverRepeats)
{
    const IniFile ini = IniFile::parse("[A]\nk=1\nK=2\n[a]\nk=3\n");
    EXPECT_EQ(ini.readInteger("A", "k", 0), 1);
}

TEST(IniFile, ReadsSeeEveryWriteBefore)
{
    IniFile ini = IniFile::parse("[A]\nk1=1\nk2=2\n\n[B]\nx=9\n[a]\nk1=7\nm=4\n");
    ini.writeString("a", "New", "n");  // a new key goes in before the blank line, moving it
    ini.writeInteger("A", "K1", 10);   // an existing key keeps its place and its text
    ini.writeInteger("c", "Z", 3);     // a new section at the end
    struct Case {
        const char *section, *key, *expected;
    };
    for (const Case &c : {Case{"A", "k1", "10"},
                          {"a", "K2", "2"},
                          {"A", "new", "n"},
                          {"B", "X", "9"},
                          {"C", "z", "3"},
                          {"A", "m", nullptr}}) {  // the repeated section is never read
        const std::optional<QString> v = ini.value(c.section, c.key);
        if (c.expected)
            EXPECT_EQ(v, QString::fromLatin1(c.expected)) << c.section << ' ' << c.key;
        else
            EXPECT_FALSE(v.has_value()) << c.section << ' ' << c.key;
    }
    EXPECT_EQ(ini.keys("A"), QStringList({"k1", "k2", "New"}));
    EXPECT_EQ(ini.serialize(), QByteArray("[A]\r\nk1=10\r\nk2=2\r\nNew=n\r\n\r\n[B]\r\nx=9\r\n[a]\r\nk1=7\r\nm=4\r\n"
                                          "\r\n[c]\r\nZ=3\r\n"));
    // Writing the repeated name again reaches the first section, in a copy as in the original.
    IniFile copy = ini;
    copy.writeInteger("A", "m", 5);
    EXPECT_EQ(copy.readInteger("A", "m", 0), 5);
    EXPECT_FALSE(ini.hasKey("A", "m"));
}

TEST(IniFile, NamesMatchWithoutCaseBeyondAscii)
{
    IniFile ini = IniFile::parse("[Ort \xC3\x9C]\n\xC3\x84nderung=1\n");
    EXPECT_EQ(ini.readInteger(QStringLiteral(u"ort \u00fc"), QStringLiteral(u"\u00e4NDERUNG"), 0), 1);
    ini.writeInteger(QStringLiteral(u"ORT \u00dc"), QStringLiteral(u"\u00c4nderung"), 2);
    EXPECT_EQ(ini.keys(QStringLiteral(u"Ort \u00dc")), QStringList({QStringLiteral(u"\u00c4nderung")}));
    EXPECT_EQ(ini.readInteger(QStringLiteral(u"Ort \u00dc"), QStringLiteral(u"\u00c4nderung"), 0), 2);
}

TEST(IniFile, ValuesAreKeptAsTheyStand)
{
    const IniFile ini = IniFile::parse("[S]\nPath =C:\\My Sounds\\bell.wav \nEq=a=b\nEmpty=\n");
    EXPECT_EQ(ini.readString("S", "Path ", "x"), QStringLiteral("C:\\My Sounds\\bell.wav "));
    EXPECT_EQ(ini.readString("S", "Eq", "x"), QStringLiteral("a=b"));
    EXPECT_EQ(ini.readString("S", "Empty", "x"), QString());
    EXPECT_EQ(ini.readString("S", "Missing", "x"), QStringLiteral("x"));
    EXPECT_EQ(ini.readString("Nowhere", "Path ", "y"), QStringLiteral("y"));
}

TEST(IniFile, TypedReadsGiveTheDefaultForMissingOrMalformedValues)
{
    const IniFile ini = IniFile::parse("[S]\nint=42\nneg=-7\nspaced= 12 \nword=abc\nhalf=12abc\nfloat=1.5\nempty=\n"
                                       "huge=99999999999\nyes=1\nno=0\nother=5\nbad=x\n"
                                       "d1=05/03/2009\nd2=5/3/2009\nd3=31/02/2009\nd4=2009-03-05\nd5=05/03/09\nd6=\n");
    struct IntCase {
        const char *key;
        int expected;
    };
    for (const IntCase &c : {IntCase{"int", 42},
                             {"neg", -7},
                             {"spaced", 12},
                             {"word", 99},
                             {"half", 99},
                             {"float", 99},
                             {"empty", 99},
                             {"huge", 99},
                             {"missing", 99}}) {
        EXPECT_EQ(ini.readInteger("S", c.key, 99), c.expected) << c.key;
    }
    EXPECT_TRUE(ini.readBool("S", "yes", false));
    EXPECT_FALSE(ini.readBool("S", "no", true));
    EXPECT_TRUE(ini.readBool("S", "other", false));  // any non-zero value is true
    EXPECT_TRUE(ini.readBool("S", "bad", true));
    EXPECT_FALSE(ini.readBool("S", "bad", false));
    EXPECT_FALSE(ini.readBool("S", "missing", false));

    const QDate def(2000, 1, 1);
    EXPECT_EQ(ini.readDate("S", "d1", def), QDate(2009, 3, 5));
    EXPECT_EQ(ini.readDate("S", "d2", def), QDate(2009, 3, 5));
    for (const char *key : {"d3", "d4", "d5", "d6", "missing"})
        EXPECT_EQ(ini.readDate("S", key, def), def) << key;
}

TEST(IniFile, DatesAreDayMonthYearWhateverTheLocale)
{
    const QLocale saved;
    for (const char *name : {"en_US", "de_DE", "ja_JP"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        IniFile ini;
        ini.writeDate("Statistics", "Chosen Date ", QDate(2009, 3, 5));
        EXPECT_EQ(ini.readString("Statistics", "Chosen Date ", {}), QStringLiteral("05/03/2009")) << name;
        EXPECT_EQ(ini.readDate("Statistics", "Chosen Date ", {}), QDate(2009, 3, 5)) << name;
    }
    QLocale::setDefault(saved);
}

TEST(IniFile, WritesKeepOrderAndEverythingElse)
{
    const QByteArray before = testsupport::FileBytes(Fixture("golden_before.ini"));
    ASSERT_FALSE(before.isEmpty());
    IniFile ini = IniFile::parse(before);
    ini.writeInteger("SETTINGS", "Distance Type: ", 3);
    ini.writeInteger("Settings", "Chime ", 7);
    ini.writeInteger("location", "X:", -40);
    ini.writeInteger("Location", "Y:", 25);
    ini.writeDate("Statistics", "Chosen Date ", QDate(2009, 3, 5));
    EXPECT_EQ(ini.serialize(), testsupport::FileBytes(Fixture("golden_after.ini")));
}

TEST(IniFile, UntouchedFileIsRewrittenUnchangedButForLineEnds)
{
    const QByteArray after = testsupport::FileBytes(Fixture("golden_after.ini"));
    EXPECT_EQ(IniFile::parse(after).serialize(), after);
    QByteArray lf = after;
    lf.replace("\r\n", "\n");
    EXPECT_EQ(IniFile::parse(lf).serialize(), after);
}

// A value is written as one line of text its reader takes back: a line break cannot start a new
// key, and a control character cannot make the line read as a damaged file's mark, which is not
// written back (once such a value was lost at the next save).
TEST(IniFile, AValueIsWrittenAsOneLineOfTextItsReaderTakesBack)
{
    IniFile ini;
    ini.writeString("Alarm Clock", "Note: ", "first\r\nAlarm On: =1\nsecond");
    ini.writeString("Alarm Clock", "Sound: ", QStringLiteral("bell\x01\x7f\u0085.wav\tloud"));
    const IniFile back = IniFile::parse(ini.serialize());
    EXPECT_EQ(back.keys("Alarm Clock"), QStringList({"Note: ", "Sound: "}));
    EXPECT_EQ(back.strayLineCount(), 0);
    EXPECT_EQ(back.readString("Alarm Clock", "Note: ", {}), QStringLiteral("first Alarm On: =1 second"));
    EXPECT_EQ(back.readString("Alarm Clock", "Sound: ", {}), QStringLiteral("bell   .wav\tloud"));
    EXPECT_EQ(IniFile::parse(back.serialize()).readString("Alarm Clock", "Sound: ", {}),
              back.readString("Alarm Clock", "Sound: ", {}));
}

TEST(IniFile, ReadsAFileOfTheWindowsProgram)
{
    IniFile ini;
    QString error;
    ASSERT_TRUE(ini.load(Fixture("windows_program.ini"), &error)) << error.toStdString();
    EXPECT_EQ(ini.readInteger("Settings", "Distance Type: ", 0), 1);
    EXPECT_EQ(ini.readInteger("Settings", "Page Index: ", 0), 12);
    EXPECT_EQ(ini.readInteger("Chimes", "Chime ", 0), 3);
    // Windows-1252: e9 = é, 93/94 = curly quotes, ea = ê, 80 = euro sign; trailing blank kept.
    EXPECT_EQ(ini.readString("Chimes", "Chime Path ", {}),
              QString::fromUtf8("C:\\Program Files\\Velmiro\\Sounds\\Café “Bell”.wav "));
    EXPECT_EQ(ini.readString("Events", "Scheme Name: 1", {}), QString::fromUtf8("Fêtes € Europe"));
    EXPECT_EQ(ini.readDate("Statistics", "Chosen Date ", {}), QDate(2009, 3, 5));
    // Written back as UTF-8 with CR LF.
    const QByteArray out = ini.serialize();
    EXPECT_TRUE(out.contains(QString::fromUtf8("Fêtes € Europe").toUtf8()));
    EXPECT_FALSE(out.contains("\xea"));
}

TEST(IniFile, SurvivesMalformedInput)
{
    QByteArray longLine(100000, 'x');
    QByteArray binary;
    QRandomGenerator rng(6);
    for (int i = 0; i < 20000; ++i)
        binary.append(static_cast<char>(rng.bounded(256)));
    const QByteArray cases[] = {
        QByteArray(),
        "[Settings\nDistance Type: =1\n",   // unclosed bracket: not a header
        "Distance Type: =1\n[Settings]\n",  // key before any section
        "]\n[]\n[[x]]\n=\n==\n[S]\n=value\n",
        QByteArray("[S]\nk=") + longLine + "\n" + longLine,
        QByteArray("[S]\0k=1\n\0\0\n", 12),
        binary,
    };
    for (const QByteArray &bytes : cases) {
        IniFile ini = IniFile::parse(bytes);
        EXPECT_EQ(ini.readInteger("Settings", "Distance Type: ", -1), -1);
        ini.writeInteger("Settings", "Distance Type: ", 2);
        const IniFile back = IniFile::parse(ini.serialize());
        EXPECT_EQ(back.readInteger("Settings", "Distance Type: ", -1), 2);
    }
    const IniFile withLong = IniFile::parse(QByteArray("[S]\nk=") + longLine);
    EXPECT_EQ(withLong.readString("S", "k", {}).size(), 100000);
}

TEST(IniFile, AMissingFileReadsAsEmpty)
{
    QTemporaryDir dir;
    IniFile ini = IniFile::parse("[S]\nk=1\n");
    QString error;
    EXPECT_FALSE(ini.load(dir.filePath("NONE.INI"), &error));
    EXPECT_TRUE(error.contains("NONE.INI"));
    EXPECT_FALSE(ini.hasSection("S"));
}

TEST(IniFile, SaveReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VL600.INI");
    IniFile ini;
    ini.writeInteger("Settings", "Times VL Used: ", 5);
    QString error;
    ASSERT_TRUE(ini.save(path, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(path), QByteArray("[Settings]\r\nTimes VL Used: =5\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"VL600.INI"}));
}

TEST(IniFile, AFailedSaveReportsTheFileAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    // A folder that is really a regular file: no write can succeed there, even for root.
    const QString blocker = dir.filePath("Data");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents\r\n");
    }
    IniFile ini;
    ini.writeInteger("Location", "Scheme Count: ", 5);
    QString error;
    EXPECT_FALSE(ini.save(blocker + "/SCHEMES.INI", &error));
    EXPECT_TRUE(error.contains("SCHEMES.INI")) << error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(blocker), QByteArray("old contents\r\n"));

    // Replacing a file in place fails too when the target is a folder; nothing is lost.
    const QString folder = dir.filePath("VL600.INI");
    ASSERT_TRUE(QDir().mkdir(folder));
    error.clear();
    EXPECT_FALSE(ini.save(folder, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Before a write updates a file, the file is read: a missing one is an empty file to start,
// but one that is there and cannot be read, or is far larger than any settings file, must be
// left alone, or its other keys would be lost.
TEST(IniFile, AnUpdateStartsFromAMissingFileButNotFromOneThatCannotBeRead)
{
    QTemporaryDir dir;
    IniFile ini;
    QString error;
    EXPECT_TRUE(ini.loadForUpdate(dir.filePath("none.INI"), &error));
    EXPECT_TRUE(ini.sectionNames().isEmpty());

    const QString folder = dir.filePath("VL600.INI");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(ini.loadForUpdate(folder, &error));
    EXPECT_TRUE(error.contains(folder)) << error.toStdString();

    const QString large = dir.filePath("VL2004.INI");
    QFile f(large);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.write("[Settings]\r\nKept=1\r\n") > 0);
    ASSERT_TRUE(f.resize(base::kMaxSettingsFileBytes + 1));
    f.close();
    EXPECT_FALSE(ini.loadForUpdate(large, &error));
    EXPECT_TRUE(error.contains(large)) << error.toStdString();

    ASSERT_TRUE(f.resize(20));
    EXPECT_TRUE(ini.loadForUpdate(large, &error)) << error.toStdString();
    EXPECT_EQ(ini.readString("Settings", "Kept", {}), "1");
}

// A settings file damaged by junk (random bytes among its lines) is read for the settings it
// holds; written back, by itself or in a set of files, it holds those settings and nothing of the
// junk, and the file as it was read is kept whole beside it first (a second damaged copy beside
// the first). Once every rewrite kept the junk and added the keys after it, so the file only grew;
// and a set whose edit left the keys as they were left the junk in place.
TEST(IniFile, ADamagedFileIsKeptAsideAndWrittenBackWithItsSettingsAlone)
{
    struct Writer {
        const char *name;
        std::function<bool(const QString &path, const std::function<void(IniFile &)> &edit)> write;
    };
    const Writer writers[] = {
        {"save",
         [](const QString &path, const std::function<void(IniFile &)> &edit) {
             IniFile ini;
             if (!ini.loadForUpdate(path) || ini.strayLineCount() == 0)
                 return false;
             edit(ini);
             return ini.save(path);
         }},
        {"a set",
         [](const QString &path, const std::function<void(IniFile &)> &edit) {
             base::FileSet set;
             set.editIni(path, edit);
             return set.commit();
         }},
    };
    QByteArray junk(3000, Qt::Uninitialized);
    QRandomGenerator rng(11);
    rng.fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
    const QByteArray damaged = "[Settings]\r\nDistance Type: =1\r\n" + junk + "\r\n[Chimes]\r\nChime =2\r\n";
    for (const Writer &w : writers) {
        // The keys changed, then left as they were.
        struct Edit {
            std::function<void(IniFile &)> edit;
            QByteArray written;
        };
        const Edit edits[] = {
            {[](IniFile &ini) { ini.writeInteger("Settings", "Times VL Used: ", 4); },
             "[Settings]\r\nDistance Type: =1\r\nTimes VL Used: =4\r\n[Chimes]\r\nChime =2\r\n"},
            {[](IniFile &ini) { ini.writeInteger("Settings", "Distance Type: ", 1); },
             "[Settings]\r\nDistance Type: =1\r\n[Chimes]\r\nChime =2\r\n"},
        };
        for (const Edit &e : edits) {
            QTemporaryDir dir;
            const QString path = dir.filePath("VL600.INI");
            for (const char *aside : {"VL600.INI.damaged", "VL600.INI.damaged2"}) {
                ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(path, damaged));
                ASSERT_TRUE(w.write(path, e.edit)) << w.name;
                EXPECT_EQ(testsupport::FileBytes(dir.filePath(aside)), damaged) << w.name << ", " << aside;
                EXPECT_EQ(testsupport::FileBytes(path), e.written) << w.name;
            }
            // The file written back is whole: another write keeps nothing aside.
            IniFile clean;
            ASSERT_TRUE(clean.loadForUpdate(path));
            EXPECT_EQ(clean.strayLineCount(), 0);
            ASSERT_TRUE(clean.save(path));
            base::FileSet again;
            again.editIni(path, [](IniFile &ini) { ini.writeInteger("Chimes", "Chime ", 3); });
            ASSERT_TRUE(again.commit());
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << w.name;
        }
    }
}
