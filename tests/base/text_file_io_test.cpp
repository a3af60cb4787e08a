#include "base/picture_file.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Empty files at the given paths under dir, with their folders.
void makeFiles(const QTemporaryDir &dir, const QStringList &names)
{
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
}

// The clean-up removed the leftovers of the folder and nothing else, in any order.
void ExpectRemovedExactly(QStringList removed, const QTemporaryDir &dir, const QStringList &leftovers)
{
    removed.sort();
    QStringList expected;
    for (const QString &name : leftovers)
        expected << dir.filePath(name);
    expected.sort();
    EXPECT_EQ(removed, expected);
}

}  // namespace

TEST(TextFileIo, DecodesEachLineAsUtf8OrWindows1252)
{
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "caf\xC3\xA9\r\ncaf\xE9\nlast\rend";
    EXPECT_EQ(base::DecodeTextLines(bytes),
              QStringList({QString::fromUtf8("café"), QString::fromUtf8("café"), "last", "end"}));
    EXPECT_EQ(base::DecodeWindows1252("\x80\x81\x9F\xFF"), QString::fromUtf8("€\xEF\xBF\xBDŸÿ"));
    // Empty lines, plain ASCII with a NUL and a tab, and each encoding beside plain lines.
    const QByteArray mixed("\r\n\r\na\0b\tc\r\n\xE2\x82\xAC 5\r\n\x80 5\r\n\r\nz", 26);
    EXPECT_EQ(base::DecodeTextLines(mixed),
              QStringList({QString(), QString(), QString::fromUtf8("a\0b\tc", 5), QString::fromUtf8("€ 5"),
                           QString::fromUtf8("€ 5"), QString(), "z"}));
}

// A line is UTF-8 exactly when the toolkit's decoder takes it without an error (the shortest
// form of each character up to U+10FFFF, no surrogates, nothing cut short), and then reads as
// the decoder reads it, a byte-order mark at its start kept; else it is Windows-1252. Each
// sequence stands at every place of a run of ASCII and at the end of the line.
TEST(TextFileIo, ALineIsUtf8WhenTheToolkitsDecoderTakesIt)
{
    const QByteArray sequences[] = {
        "\xC0\x80",
        "\xC1\xBF",
        "\xC2\x80",
        "\xDF\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xE0\xA0\x80",
        "\xED\x9F\xBF",
        "\xED\xA0\x80",
        "\xEE\x80\x80",
        "\xEF\xBF\xBF",
        "\xEF\xBB\xBF",
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",
        "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xFF",
        "\x80",
        "\xC3",
        "\xE2\x82",
        "\xE2\x82\x41",
        "\xE2\x80\xA8",
        "\xC3\xA9\xE9",
    };
    const auto reference = [](const QByteArray &line) {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QString text = decoder.decode(line);
        return decoder.hasError() ? base::DecodeWindows1252(line) : text;
    };
    for (const QByteArray &sequence : sequences) {
        for (int before = 0; before <= 17; ++before) {
            for (const int after : {0, 3, 9}) {
                const QByteArray line = QByteArray(before, 'a') + sequence + QByteArray(after, 'b');
                const QStringList lines = base::DecodeTextLines("first\r\n" + line + "\r\nlast");
                ASSERT_EQ(lines.size(), 3) << line.toHex().constData();
                EXPECT_EQ(lines[1], reference(line)) << line.toHex().constData();
                EXPECT_EQ(base::TextLines("first\r\n" + line)[1], reference(line)) << line.toHex().constData();
            }
        }
    }
}

// A line is text unless it holds a control character other than the tab, a character of
// U+0080-U+009F, or a byte that is no character in Windows-1252 (U+FFFD; U+FFFD itself too).
// Each case stands at every place of a run of plain text, so that it falls at every place of
// the words the bytes and the characters are looked at in; the check on the bytes as they are
// split finds the line that the check of the decoded lines finds.
TEST(TextFileIo, ALineIsTextUnlessItHoldsAControlOrAnUndefinedCharacter)
{
    struct Case {
        QByteArray bytes;
        bool text;
    };
    const Case cases[] = {
        {"plain words", true},
        {"a\tb", true},                  // the tab is text
        {QByteArray("a\0b", 3), false},  // NUL
        {"\x01", false},                 // each other control character
        {"\x1B[0m", false},              // escape
        {"\x1F", false},
        {" ~", true},                // the ends of plain ASCII
        {"\x7F", false},             // DEL
        {"caf\xC3\xA9", true},       // UTF-8
        {"\xE2\x80\xA8", true},      // U+2028, the diary's and the contacts' line break
        {"\xEF\xBB\xBF", true},      // a byte-order mark starting a later line
        {"\xF0\x9F\x98\x80", true},  // beyond the BMP
        {"\xC2\x80", false},         // U+0080 in UTF-8
        {"\xC2\x9F", false},         // U+009F
        {"\xC2\xA0", true},          // U+00A0
        {"\xEF\xBF\xBD", false},     // U+FFFD
        {"\xEF\xBF\xBE", true},      // U+FFFE is UTF-8, and a character
        {"caf\xE9", true},           // Windows-1252
        {"\x80 5", true},            // the euro sign in Windows-1252
        {"\x9F", true},              // Y with diaeresis
        {"\x81", false},             // the five bytes Windows-1252 leaves undefined
        {"\x8D", false},
        {"\x8F", false},
        {"\x90", false},
        {"\x9D", false},
        {"\xED\xA0\x81", false},      // a surrogate is no UTF-8: Windows-1252, where 0x81 is undefined
        {"\xE0\x81\x81", false},      // as an overlong form
        {"\xF4\x90\x80\x81", false},  // as beyond U+10FFFF
        {"\xC2\x80\xE9", true},       // not UTF-8: Windows-1252, in which all three are letters
        {"\xEF\xBF\xBD\xE9", true},
        {"\xE9\x01", false},      // a control character in a Windows-1252 line
        {"\xC3\xA9\x7F", false},  // and in a UTF-8 one
    };
    for (const Case &c : cases) {
        for (int before = 0; before <= 9; ++before) {
            for (const int after : {0, 1, 7, 12}) {
                const QByteArray line = QByteArray(before, 'x') + c.bytes + QByteArray(after, 'y');
                const QString why = QString::fromLatin1(line.toHex());
                // After a first line, so that a byte-order mark is not the file's own.
                const QStringList two = base::DecodeTextLines("\n" + line);
                ASSERT_EQ(two.size(), 2) << why.toStdString();
                EXPECT_EQ(base::IsTextLine(two[1]), c.text) << why.toStdString();
                // Among other lines: the third of five, whatever the line ends.
                for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
                    const QByteArray file =
                        "first" + end + QByteArray(20, 'p') + end + line + end + "\xC3\xA9" + end + "last";
                    int first = -1;
                    const QStringList lines = base::DecodeTextLines(file, &first);
                    ASSERT_EQ(lines.size(), 5) << why.toStdString();
                    EXPECT_EQ(first, c.text ? 0 : 3) << why.toStdString();
                    EXPECT_EQ(base::FirstNonTextLine(lines), first) << why.toStdString();
                    const base::TextLines lazy(file);
                    EXPECT_EQ(lazy.firstNonText(), first) << why.toStdString();
                    ASSERT_EQ(lazy.size(), lines.size()) << why.toStdString();
                    EXPECT_EQ(lazy[2], lines[2]) << why.toStdString();
                }
            }
        }
    }
    int first = -1;
    EXPECT_TRUE(base::DecodeTextLines(QByteArray(), &first).isEmpty());
    EXPECT_EQ(first, 0);
    // The first of two lines that are not text is named.
    EXPECT_EQ((base::DecodeTextLines("ok\r\n\x01\r\n\x02", &first), first), 2);
    EXPECT_EQ(base::TextLines("ok\r\n\x01\r\n\x02").firstNonText(), 2);
    // Blanks are what QString::trimmed takes away, a no-break space among them.
    EXPECT_TRUE(base::TextLines(QByteArray()).holdsOnlyBlanks());
    EXPECT_TRUE(base::TextLines(" \t\r\n\r\n\xC2\xA0\r\n").holdsOnlyBlanks());
    EXPECT_FALSE(base::TextLines("\r\n \r\n  x").holdsOnlyBlanks());
}

// Only the file's first byte-order mark is passed over: one that starts a later line is part of
// it, so lines written out and read again are the same lines.
TEST(TextFileIo, AByteOrderMarkInsideTheFileIsKeptAndReadsBackTheSame)
{
    const QByteArray bytes = "\xEF\xBB\xBF\xEF\xBB\xBF"
                             "a\r\n\xEF\xBB\xBF\r\n\xEF\xBB\xBF\xEF\xBB\xBF\xC3\xA9\r\n";
    const QString mark(QChar(0xFEFF));
    const QStringList lines = base::DecodeTextLines(bytes);
    EXPECT_EQ(lines, QStringList({mark + "a", mark, mark + mark + QString::fromUtf8("é")}));
    EXPECT_EQ(base::DecodeTextLines(base::EncodeTextLines(lines)), lines);
}

// What an atomic write cut off by a kill leaves is the replaced file's name, a dot, the
// program's mark and six random letters or digits; nothing else, and no folder, is taken for it:
// not a user's own "DIARY.TXT.backup", nor a name that only looks random.
TEST(TextFileIo, RemovesOnlyTheLeftoversOfInterruptedWrites)
{
    QTemporaryDir dir;
    const QStringList leftovers = {
        "Data/DIARY.TXT.vltmp-WXsGap",         "VL600.INI.vltmp-a1B2c3",
        "registry.ini.vltmp-QwErTy",           "On This Day/061 - 091 March/061MAR01.TXT.vltmp-Zz9Yy8",
        "Data/TGWorld_Green.lyr.vltmp-000000", "news2009.rtf.vltmp-AbCdEf",
        "Backgrounds/Mars.JPG.vltmp-x1y2z3",   "autostart/velmiro.desktop.vltmp-Q1w2E3"};
    const QStringList kept = {"Data/DIARY.TXT",         "notes.txt",
                              "Data/DIARY.TXT.WXsGa",   "Data/DIARY.TXT.backup",
                              "Data/DIARY.TXT.WXsGap",  "VL600.INI.vltmp-a1B2c",
                              "Data/DIARY.TXT.WXsGap7", "README.WXsGap",
                              "photo.png.abcdef",       "Data/DIARY.TXT.vltmp-WX-Gap",
                              "velmiro.lock.rmlock",    "Data/.TXT.abcdef"};
    makeFiles(dir, leftovers + kept);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Data/Old.TXT.vltmp-abcdef")));

    ExpectRemovedExactly(base::RemoveInterruptedWrites(dir.path()), dir, leftovers);
    for (const QString &name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("Data/Old.TXT.vltmp-abcdef")).isDir());
}

// The clean-up looks through hidden and deeply nested folders of the tree it is given and knows
// the mark in any case, but does not look through a link to a folder elsewhere, whose files are
// not the program's to remove.
TEST(TextFileIo, LeftoversAreFoundInEveryFolderOfTheTreeButNotBehindLinks)
{
    QTemporaryDir dir, elsewhere;
    const QString outside = elsewhere.filePath("DIARY.TXT.vltmp-Abc123");
    const QStringList leftovers = {".hidden/VL600.INI.vltmp-a1B2c3", "a/b/c/d/e/061MAR01.TXT.VlTmp-Zz9Yy8",
                                   ".velmiro-commit-x/notes.txt.vltmp-123456"};
    makeFiles(dir, leftovers);
    makeFiles(elsewhere, {"DIARY.TXT.vltmp-Abc123"});
    ASSERT_TRUE(QFile::link(elsewhere.path(), dir.filePath("linked")));
    ASSERT_TRUE(QFile::link(outside, dir.filePath("VL600.INI.vltmp-zzzzzz")));

    ExpectRemovedExactly(base::RemoveInterruptedWrites(dir.path() + "/"), dir, leftovers);
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(dir.filePath("VL600.INI.vltmp-zzzzzz")).isSymLink());
}

// A picture file far larger than any picture is refused before it is read, even when it
// starts with a good picture: here a PNG stretched by a sparse tail that takes no room on the
// disk, but would take its full size in memory if read whole.
TEST(PictureFile, AFileFarLargerThanAnyPictureIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backgrounds/March.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(4, 4, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "PNG"));
    QImage image;
    ASSERT_TRUE(base::ReadPictureFile(path, image));  // the picture itself reads
    QFile f(path);
    ASSERT_TRUE(f.resize(base::kMaxPictureFileBytes + 1));
    QImage kept(2, 2, QImage::Format_RGB888);
    EXPECT_FALSE(base::ReadPictureFile(path, kept));
    EXPECT_EQ(kept.size(), QSize(2, 2));  // left as it was
}

// Many files written with one sync: each holds its new bytes, and a file in the batch that exists
// but cannot be read stops the batch before any file is replaced.
TEST(TextFileIo, ABatchOfWritesIsAllOrNothingUpToItsRenames)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A.TXT")), b = dir.filePath(QStringLiteral("sub/B.TXT"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    QString error;
    ASSERT_TRUE(base::ReplaceFilesTogether({{a, "first"}, {b, "second"}}, &error)) << error.toStdString();
    auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(bytesOf(a), "first");
    EXPECT_EQ(bytesOf(b), "second");
    ASSERT_TRUE(base::ReplaceFilesTogether({}, &error));

    // A folder where the second file should be cannot be read as a file.
    const QString blocked = dir.filePath(QStringLiteral("C.TXT"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(base::ReplaceFilesTogether({{a, "replaced"}, {blocked, "never"}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("C.TXT"))) << error.toStdString();
    EXPECT_EQ(bytesOf(a), "first");
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"A.TXT"}));
}

// A whole file reads up to its bound and no further, into no more room than it needs; files that
// do not tell their size (under /proc) are read whole too, and an empty file reads as empty.
TEST(TextFileIo, ReadsAWholeFileUpToItsBound)
{
    QTemporaryDir dir;
    constexpr qint64 kBound = 200 * 1024;  // several of the reader's chunks
    struct Case {
        const char *name;
        qint64 size;
        base::FileRead expected;
    };
    const Case cases[] = {{"empty", 0, base::FileRead::Read},
                          {"small", 17, base::FileRead::Read},
                          {"at the bound", kBound, base::FileRead::Read},
                          {"one byte over", kBound + 1, base::FileRead::TooLarge},
                          {"a chunk and more over", kBound + 70 * 1024, base::FileRead::TooLarge},
                          {"one chunk and a byte", 64 * 1024 + 1, base::FileRead::Read}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QByteArray content(c.size, 'x');
        for (qint64 i = 0; i < c.size; ++i)
            content[i] = char('a' + i % 26);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), c.size);
        f.close();
        QByteArray bytes("left over");
        EXPECT_EQ(base::ReadWholeFile(path, kBound, bytes), c.expected) << c.name;
        EXPECT_EQ(bytes, c.expected == base::FileRead::Read ? content : QByteArray()) << c.name;
        // What is read is often kept (a font, a picture waiting to be drawn): it holds no room
        // beyond the file and the byte that shows whether it grew.
        if (c.expected == base::FileRead::Read) {
            EXPECT_LE(bytes.capacity(), c.size + 1) << c.name;
        }
    }
    QByteArray status;
    ASSERT_EQ(base::ReadWholeFile(QStringLiteral("/proc/self/status"), kBound, status), base::FileRead::Read);
    EXPECT_TRUE(status.startsWith("Name:"));
    EXPECT_TRUE(status.contains("\nPid:"));
    EXPECT_EQ(base::ReadWholeFile(QStringLiteral("/proc/self/status"), 8, status), base::FileRead::TooLarge);
}

// The lines of a file read one at a time are the lines DecodeTextLines gives of the whole file,
// each cut to the characters asked for: line ends of every kind (a CR LF split between two reads
// too), the file's byte-order mark, a last line without an end, and long lines whose encoding
// only their tail decides, however the file comes in pieces.
TEST(TextFileIo, LinesReadOneAtATimeAreTheWholeFilesLinesCut)
{
    QTemporaryDir dir;
    const QByteArray euro = "\xE2\x82\xAC", smile = "\xF0\x9F\x98\x80";
    const QByteArray cases[] = {
        "",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF"
        "a\r\nb",
        "\r\n\r\n",
        "a\r\r\nb\rc\n\nd",
        "one\ntwo\n",
        euro.repeated(20) + "\n" + smile.repeated(9) + "\r\n",
        "caf\xC3\xA9 " + QByteArray(40, 'x') + "\xE9\r\nnext",    // Windows-1252 decided late
        QByteArray(40, 'y') + "\xED\xA0\x80" + "\nsurrogate",     // no UTF-8 for U+D800
        QByteArray(40, 'z') + "\xEF\xBF\xBE" + "\nnoncharacter",  // U+FFFE is UTF-8
        QByteArray(40, 'w') + "\xC3" + "\nunfinished",
        QByteArray(40, 'v') + "\xF4\x90\x80\x80" + "\nbeyond U+10FFFF",
        "\xEF\xBB\xBF\xEF\xBB\xBF" + euro.repeated(30),
        smile.repeated(30) + "\xE2\x82",
    };
    for (const QByteArray &bytes : cases) {
        // Decoded one by one when asked for, they are the lines decoded whole.
        const QStringList whole = base::DecodeTextLines(bytes);
        const base::TextLines lazy(bytes);
        ASSERT_EQ(lazy.size(), whole.size()) << bytes.toHex().constData();
        for (qsizetype i = 0; i < whole.size(); ++i)
            EXPECT_EQ(lazy[i], whole[i]) << bytes.toHex().constData() << " line " << i;
        EXPECT_EQ(lazy.value(whole.size()), QString());
        const QString path = dir.filePath(QStringLiteral("lines.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        for (const qsizetype maxChars : {qsizetype(5), qsizetype(255)}) {
            QStringList expected;
            for (const QString &line : base::DecodeTextLines(bytes))
                expected << line.left(maxChars);
            for (const qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(16 * 1024)}) {
                base::TextLineReader reader(maxChars, chunk);
                ASSERT_EQ(reader.open(path), base::FileRead::Read);
                QStringList got;
                QString line;
                while (reader.next(line))
                    got << line;
                EXPECT_EQ(got, expected) << bytes.toHex().constData() << " by " << chunk << ", " << maxChars;
                EXPECT_TRUE(reader.error().isEmpty());
                EXPECT_EQ(reader.bytesRead(), bytes.size());
            }
        }
    }
}

// A reader that asks for a file's first lines reads those and no more than one chunk beyond,
// whatever follows them; what is not a plain file is refused as ReadWholeFile refuses it.
TEST(TextFileIo, AReaderOfTheFirstLinesStopsWithThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 100; ++i)
        f.write(QStringLiteral("line %1\r\n").arg(i, 4, 10, QLatin1Char('0')).toLatin1());
    ASSERT_TRUE(f.resize(qint64(1) << 30));  // a gigabyte of nothing after them
    f.close();
    base::TextLineReader reader(255, 64);
    ASSERT_EQ(reader.open(path), base::FileRead::Read);
    QString line;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(reader.next(line));
        EXPECT_EQ(line, QStringLiteral("line %1").arg(i, 4, 10, QLatin1Char('0')));
    }
    EXPECT_LE(reader.bytesRead(), 100 * 11 + 64);

    QString error;
    EXPECT_EQ(reader.open(dir.filePath(QStringLiteral("absent")), &error), base::FileRead::Missing);
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(reader.open(dir.path(), &error), base::FileRead::Unreadable);
    EXPECT_TRUE(error.contains(QLatin1String("a folder"))) << error.toStdString();
    EXPECT_FALSE(reader.next(line));
}

// A commit record is finished through its own folder and the real folders beneath it, never
// through a link: a record that names a temporary file behind a link (planted, or left where a
// folder was later replaced by a link), or a record that lies behind one, changes nothing outside
// the folder; a record whose names lead through real folders only is finished as before.
TEST(TextFileIo, ACommitRecordIsFinishedOnlyThroughRealFoldersOfItsOwn)
{
    const QByteArray header = "Velmiro: these files are being replaced together\r\n";
    auto put = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    struct Case {
        const char *what;
        const char *linkAt;      // a link in the program folder to the outside folder
        const char *recordAt;    // the record's path in the program folder
        const char *named;       // the temporary file the record names, relative to its folder
        const char *outsideOld;  // beside it outside: the file it would replace, and the temporary
    };
    const Case cases[] = {
        {"a link in the middle of a name", "On This Day/elsewhere", "On This Day/.velmiro-commit-abcdef.txt",
         "elsewhere/NOTES.TXT.vltmp-abcdef", "NOTES.TXT"},
        {"a link two folders down", "On This Day/January/deeper", "On This Day/.velmiro-commit-ghijkl.txt",
         "January/deeper/01JAN.TXT.vltmp-ghijkl", "01JAN.TXT"},
        {"the record's own folder a link", "On This Day", "On This Day/.velmiro-commit-mnopqr.txt",
         "NOTES.TXT.vltmp-mnopqr", "NOTES.TXT"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir, outside;
        const QString linkAt = dir.filePath(QString::fromLatin1(c.linkAt));
        QDir().mkpath(QFileInfo(linkAt).absolutePath());
        ASSERT_TRUE(QFile::link(outside.path(), linkAt)) << c.what;
        // Behind the link: the old file and the temporary that would replace it.
        const QString old = outside.filePath(QString::fromLatin1(c.outsideOld));
        const QString temporary = outside.filePath(QFileInfo(QString::fromLatin1(c.named)).fileName());
        ASSERT_TRUE(put(old, "the outside file\r\n") && put(temporary, "planted\r\n")) << c.what;
        ASSERT_TRUE(put(dir.filePath(QString::fromLatin1(c.recordAt)), header + c.named + "\r\nend\r\n")) << c.what;

        auto outsideNow = [&] {
            QMap<QString, QByteArray> files;
            for (const QString &name : QDir(outside.path()).entryList(QDir::Files | QDir::Hidden))
                files.insert(name, bytesOf(outside.filePath(name)));
            return files;
        };
        const auto before = outsideNow();
        base::RemoveInterruptedWrites(dir.path());
        EXPECT_EQ(outsideNow(), before) << c.what;
        EXPECT_EQ(bytesOf(old), "the outside file\r\n") << c.what;
    }

    // Through real folders a record is finished: its temporary files become their files.
    QTemporaryDir dir;
    const QString day = dir.filePath("On This Day/January/01JAN.TXT");
    ASSERT_TRUE(put(day, "old\r\n") && put(day + ".vltmp-stuvwx", "new\r\n") &&
                put(dir.filePath("TOP.TXT"), "old\r\n") && put(dir.filePath("TOP.TXT.vltmp-stuvwx"), "new\r\n"));
    ASSERT_TRUE(put(dir.filePath(".velmiro-commit-stuvwx.txt"),
                    header + "On This Day/January/01JAN.TXT.vltmp-stuvwx\r\nTOP.TXT.vltmp-stuvwx\r\nend\r\n"));
    base::RemoveInterruptedWrites(dir.path());
    EXPECT_EQ(bytesOf(day), "new\r\n");
    EXPECT_EQ(bytesOf(dir.filePath("TOP.TXT")), "new\r\n");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(".velmiro-commit-stuvwx.txt")));
    EXPECT_FALSE(QFileInfo::exists(day + ".vltmp-stuvwx"));
}
