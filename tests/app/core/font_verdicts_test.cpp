// The file that keeps which program fonts the system holds: what is written reads back the same,
// and anything else, a file cut short above all, is refused whole.
#include "app/core/font_verdicts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app;

namespace {

// The three records cover the forms a font can take: with a system file, with a system file and a
// family, and with neither. The tests also pass this value in as a filled output, so a refusal
// that left old verdicts behind would show.
FontVerdicts sample()
{
    FontVerdicts v;
    v.folder = QStringLiteral("/home/ann/.local/share/velmiro/Windows/FONTS");
    // A space parts the fields of a font record and a percent sign opens an escape such as %2F, so
    // a folder name holding both must come back letter for letter.
    v.systemDirs = {QStringLiteral("/usr/share/fonts"), QStringLiteral("/home/ann/My Fonts 100%")};
    // Both keys carry the size 759720. A font and its system file count as identical, and the
    // decoder refuses a record whose two sizes differ, so sizes changed here must change in pairs.
    v.fonts << FontVerdict{QStringLiteral("DejaVuSans.ttf"),
                           {2049, 1234567, 759720, 1765800000123456789, 1765800000223456789},
                           QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                           {2050, 99, 759720, 1600000000000000000, 1600000000000000001}};
    // A face kept under a name of the program's own, with the family the file holds.
    v.fonts << FontVerdict{QStringLiteral("VL5FONT.fon"),
                           {2049, 1234568, 340712, 1765800000123456789, 1765800000223456789},
                           QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
                           {2050, 100, 340712, 1600000000000000000, 1600000000000000001},
                           QStringLiteral("DejaVu Sans Mono")};
    // A face the system lacks, a file older than 1970, a name in other letters and with a space.
    v.fonts << FontVerdict{QStringLiteral("Zeichen für Uhr.ttf"), {7, 8, 23272, -5000000000, 0}, QString(), {}};
    return v;
}

}  // namespace

TEST(FontVerdicts, WhatIsWrittenReadsBackTheSame)
{
    // The second value has a folder and nothing else, the least a file may hold: the folder record
    // is required, but dirs and fonts may be absent.
    for (const FontVerdicts &v : {sample(), FontVerdicts{QStringLiteral("/p"), {}, {}}}) {
        FontVerdicts back;
        ASSERT_TRUE(DecodeFontVerdicts(EncodeFontVerdicts(v), back)) << EncodeFontVerdicts(v).toStdString();
        EXPECT_EQ(back, v);
    }
}

TEST(FontVerdicts, EveryFileCutShortIsRefused)
{
    const QByteArray whole = EncodeFontVerdicts(sample());
    // The loop stops one byte short of the whole, so even a text lacking just the newline after
    // its closing end record must be refused.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        // It is filled again for each length, so the comparison below proves that a refusal
        // empties the output.
        FontVerdicts out = sample();
        EXPECT_FALSE(DecodeFontVerdicts(whole.left(n), out)) << n;
        EXPECT_EQ(out, FontVerdicts{}) << n;
    }
}

TEST(FontVerdicts, MalformedOrOutOfRangeRecordsRefuseTheWholeFile)
{
    // A valid beginning, so that a case built on it is refused for the fault it adds and not for
    // its header or folder.
    const QByteArray head = "Velmiro font verdicts 1\nfolder /p\ndir /usr/share/fonts\n";
    // A file's key as text: the second number is the inode, the third the size and the last two
    // are times. A record has one key after the font name and another after the system path.
    const QByteArray key = " 1 2 10 3 4";
    const struct {
        const char *why;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"another header", "Velmiro font verdicts 2\nfolder /p\nend\n"},
        {"no folder", "Velmiro font verdicts 1\nend\n"},
        {"a relative folder", "Velmiro font verdicts 1\nfolder p\nend\n"},
        {"the folder twice", head + "folder /q\nend\n"},
        {"a folder after its dirs", "Velmiro font verdicts 1\ndir /a\nfolder /p\nend\n"},
        {"a dir after a font", head + "font a.ttf" + key + "\ndir /b\nend\n"},
        {"an empty dir", head + "dir \nend\n"},
        {"an unknown record", head + "fnt a.ttf" + key + "\nend\n"},
        {"an empty line", head + "\nend\n"},
        {"CR LF line ends", head + "font a.ttf" + key + "\r\nend\n"},
        {"too few numbers", head + "font a.ttf 1 2 10 3\nend\n"},
        {"a system file without its key", head + "font a.ttf" + key + " /s/a.ttf\nend\n"},
        {"a word for a number", head + "font a.ttf 1 two 10 3 4\nend\n"},
        {"a plus sign", head + "font a.ttf +1 2 10 3 4\nend\n"},
        {"a leading zero", head + "font a.ttf 01 2 10 3 4\nend\n"},
        {"a negative inode", head + "font a.ttf 1 -2 10 3 4\nend\n"},
        {"a negative size", head + "font a.ttf 1 2 -10 3 4\nend\n"},
        {"a number beyond 64 bits", head + "font a.ttf 1 2 10 99999999999999999999 4\nend\n"},
        {"a number beyond the largest time", head + "font a.ttf 1 2 10 9300000000000000000 4\nend\n"},
        {"a minus zero", head + "font a.ttf 1 2 10 -0 4\nend\n"},
        {"a minus alone", head + "font a.ttf 1 2 10 - 4\nend\n"},
        {"two spaces", head + "font a.ttf  1 2 10 3 4\nend\n"},
        {"a name with a slash", head + "font a%2Fb.ttf" + key + "\nend\n"},
        {"a name of control characters", head + "font a%0A.ttf" + key + "\nend\n"},
        {"a name that is not UTF-8", head + "font a%FF.ttf" + key + "\nend\n"},
        {"the same name twice", head + "font a.ttf" + key + "\nfont a.ttf" + key + "\nend\n"},
        {"a relative system path", head + "font a.ttf" + key + " s/a.ttf 5 6 10 7 8\nend\n"},
        {"identical files of other sizes", head + "font a.ttf" + key + " /s/a.ttf 5 6 11 7 8\nend\n"},
        {"identical empty files", head + "font a.ttf 1 2 0 3 4 /s/a.ttf 5 6 0 7 8\nend\n"},
        {"an end before the records", head + "end\nfont a.ttf" + key + "\nend\n"},
        {"a family without a system file", head + "font a.ttf" + key + " Sans\nend\n"},
        {"an empty family", head + "font a.ttf" + key + " /s/a.ttf 5 6 10 7 8 \nend\n"},
        {"a family of control characters", head + "font a.ttf" + key + " /s/a.ttf 5 6 10 7 8 A%09B\nend\n"},
        {"two families", head + "font a.ttf" + key + " /s/a.ttf 5 6 10 7 8 Sans Mono\nend\n"},
    };
    for (const auto &c : cases) {
        FontVerdicts out = sample();
        EXPECT_FALSE(DecodeFontVerdicts(c.text, out)) << c.why;
        EXPECT_EQ(out, FontVerdicts{}) << c.why;
    }
    // The same records well formed are taken.
    FontVerdicts out;
    // These are the edges still in range: 0 as first number, the largest signed 64-bit value as a
    // time and a negative time. The 9300000000000000000 refused above is larger than
    // 9223372036854775807. Both files are 10 bytes, as the record needs.
    ASSERT_TRUE(DecodeFontVerdicts(head + "font a.ttf" + key + " /s/a.ttf 0 6 10 9223372036854775807 -8\nend\n", out));
    // A wrong count must end the test here, as the next check reads fonts[0].
    ASSERT_EQ(out.fonts.size(), 1);
    EXPECT_EQ(out.fonts[0].system, (FileKey{0, 6, 10, 9223372036854775807, -8}));
}

TEST(FontVerdicts, AFileBeyondTheLimitsIsRefused)
{
    FontVerdicts many{QStringLiteral("/p"), {}, {}};
    // This fills the list to exactly kMaxFontVerdicts. The names differ by their number because a
    // repeated name would be refused for another reason.
    for (int i = 0; i < kMaxFontVerdicts; ++i)
        many.fonts << FontVerdict{QStringLiteral("f%1.ttf").arg(i), {1, i, 10, 0, 0}, QString(), {}};
    FontVerdicts out;
    EXPECT_TRUE(DecodeFontVerdicts(EncodeFontVerdicts(many), out));
    // The limit itself is allowed, so one further record with a new name is what tips the file
    // over it.
    many.fonts << FontVerdict{QStringLiteral("one more.ttf"), {1, 1, 10, 0, 0}, QString(), {}};
    EXPECT_FALSE(DecodeFontVerdicts(EncodeFontVerdicts(many), out));

    // One dir name of kMaxFontVerdictsFileBytes letters puts the text beyond the limit once the
    // header and the record words are added.
    FontVerdicts huge{QStringLiteral("/p"), {QString(int(kMaxFontVerdictsFileBytes), QLatin1Char('d'))}, {}};
    EXPECT_FALSE(DecodeFontVerdicts(EncodeFontVerdicts(huge), out));
}

TEST(FontVerdicts, AFilesKeyIsItsPlaceSizeAndTimes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.ttf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("twelve bytes"), 12);
    // QFile buffers what is written; closing flushes it, so the size and times read from the disk
    // are final.
    f.close();
    FileKey key;
    ASSERT_TRUE(KeyOfFile(path, key));
    EXPECT_EQ(key.size, 12);
    EXPECT_GT(key.inode, 0);
    EXPECT_GT(key.changedNs, 0);
    // A file written in another's place is another file.
    ASSERT_TRUE(QFile::rename(path, dir.filePath(QStringLiteral("old.ttf"))));
    // The static rename leaves f with its old path, so this creates a new file there. The renamed
    // file still exists and keeps its inode, so the new one must have another, and the keys differ
    // although name and length are the same.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("twelve bytes"), 12);
    f.close();
    FileKey again;
    ASSERT_TRUE(KeyOfFile(path, again));
    EXPECT_NE(again, key);
    // No plain file: no key.
    EXPECT_FALSE(KeyOfFile(dir.filePath(QStringLiteral("absent.ttf")), key));
    EXPECT_FALSE(KeyOfFile(dir.path(), key));
}
