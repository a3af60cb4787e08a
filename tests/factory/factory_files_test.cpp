// Walks the built factory program folder and checks every file that the program opens by a
// fixed name: present, readable, and of the size and format the program expects of it.
// Files that other parts of the build have not delivered yet are listed separately and skipped
// by name while they are missing.
#include <gtest/gtest.h>

#include "app/core/news_rules.h"
#include "app/core/settings_store.h"
#include "base/ini_file.h"
#include "utilities/core/internet_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>

#include <cctype>
#include <cstdio>
#include <jpeglib.h>
#include <setjmp.h>
#include <string>

namespace {

// Checks the built factory folder against tables of file names and against the layouts the tests
// expect inside the files. Program paths are turned into disk paths by resolve(), readAll()
// fetches the bytes, and small parsers pick out what is needed from bitmaps, JPEGs, sounds and
// texts. The kOwned table gives each path a kind and, for pictures, a size, and checkFile() runs
// on each entry as a test of its own; kFromElsewhere only asks for files that open and are not
// empty. The remaining tests look deeper into chosen files, at pixels, sample peaks, record
// lengths, rates and links. Nothing is written to the folder, whose path is fixed when the tests
// are compiled.
const QString kFactory = QStringLiteral(VELMIRO_FACTORY_DIR);

// Resolves a program path such as "DATA\DIARY.TXT" the way the program does: backslashes are
// separators and each component matches without regard to letter case.
QString resolve(const QString &programPath)
{
    // Grows by one component a pass and takes the spelling found on disk, so DATA\DIARY.TXT and
    // Data\DIARY.TXT lead to the same file.
    QString dir = kFactory;
    const QStringList parts = programPath.split(QLatin1Char('\\'));
    for (const QString &part : parts) {
        // Folders are listed along with files, so a path may also end at a folder; the folder
        // tests below rely on this.
        const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString match;
        // The loop does not stop at a match, so of two entries that differ only in letter case the
        // last one listed is taken.
        for (const QString &e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0)
                match = e;
        // An empty result means not found. A trailing backslash ends here too, since it leaves an
        // empty component that equals no entry.
        if (match.isEmpty())
            return {};
        dir += QLatin1Char('/') + match;
    }
    return dir;
}

QByteArray readAll(const QString &programPath)
{
    const QString path = resolve(programPath);
    QFile f(path);
    // A missing file, one that cannot be opened and one with no content all come back as an empty
    // array; a caller that has to tell them apart asks resolve() first.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A pixel as 0xRRGGBB.
constexpr quint32 rgb(int r, int g, int b) { return quint32(r) << 16 | quint32(g) << 8 | quint32(b); }
// Weighted brightness from 0 to 255. The weights 11, 16 and 5 add up to 32, so white gives 255 *
// 32 / 32 = 255.
int gray(quint32 c) { return int(((c >> 16) & 0xFF) * 11 + ((c >> 8) & 0xFF) * 16 + (c & 0xFF) * 5) / 32; }

// These three readers take a byte offset and check no bounds, so the caller must know that the
// array reaches far enough. They work at any alignment and on any host byte order.
quint32 le32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
qint32 sle32(const QByteArray &b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

// Lines of a text file; a final line end does not start another line.
QStringList lines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // One line end is taken off, either LF or CR LF, so a blank last line survives: "0" followed
    // by two line ends gives "0" and "".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // Splitting an empty text still gives one empty string, so a missing file comes out as a
    // single empty line and not as no lines.
    QStringList out = text.split(QLatin1Char('\n'));
    for (QString &l : out)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return out;
}

// Selects the branch of checkFile(). Text has no check of its own there beyond being present and
// not empty, which is asked of every kind.
enum class Kind { Bmp24, Jpeg, Wav, Icon, Cursor, Png, TrueType, Text };

struct Expect {
    const char *path;
    Kind kind;
    // The 0 is honoured for bitmaps and JPEGs, where a width of 0 skips the height as well. A PNG
    // is compared with the numbers as they stand, so its entry must give both.
    int width = 0, height = 0;  // pictures: exact size, 0 = any
};

// GoogleTest prints a parameter through this operator; without it a failing test would show the
// raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const Expect &e) { return os << e.path; }

// Keeps the whole file beside the header values, because pixel() reads straight from the bytes. It
// expects 24 bits a pixel, a positive height and a point inside the picture.
struct BmpInfo {
    int width = 0, height = 0, bits = 0;
    QByteArray bytes;
    quint32 pixel(int x, int y) const
    {
        // Bitmap rows are padded to a multiple of four bytes: 103 pixels need 309 bytes and take
        // 312, while 16 pixels need 48 and get no padding.
        const int stride = ((width * 3 + 3) / 4) * 4;
        // The data offset stands at byte 10, and rows are stored from the bottom up. In a 16 x 15
        // picture the top row, y = 0, therefore starts 14 * 48 = 672 bytes into the pixel data.
        const int off = int(le32(bytes, 10)) + (height - 1 - y) * stride + 3 * x;
        // Each pixel is stored as blue, green, red, hence the reversed order.
        return rgb(quint8(bytes[off + 2]), quint8(bytes[off + 1]), quint8(bytes[off]));
    }
};

BmpInfo readBmp(const QString &programPath)
{
    BmpInfo info;
    info.bytes = readAll(programPath);
    // The file header of 14 bytes and the info header of 40 make 54, which covers the reads below.
    // Anything else is returned with all numbers 0, and the 24-bit check in checkFile() then
    // fails.
    if (info.bytes.size() < 54 || !info.bytes.startsWith("BM"))
        return info;
    info.width = sle32(info.bytes, 18);
    // Read as signed because a negative height marks a bitmap stored from the top down; compared
    // with the positive height in the table, such a file fails.
    info.height = sle32(info.bytes, 22);
    info.bits = le16(info.bytes, 28);
    return info;
}

struct JpegError {
    // Must stay the first member: libjpeg hands back only a pointer to this part, and the error
    // handler casts it to the whole struct.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// Reads only the header, so the picture data itself is not decoded. When libjpeg raises an error,
// w and h keep the values the caller gave them.
bool jpegSize(const QByteArray &bytes, int &w, int &h)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    // The library's own error_exit ends the process, which would take all the other tests down
    // with it. The jump turns a bad picture into a false result.
    err.mgr.error_exit = [](j_common_ptr c) { longjmp(reinterpret_cast<JpegError *>(c->err)->jump, 1); };
    // Returns 0 when the jump point is set and 1 when the handler jumps back. It has to come
    // before the library calls that may raise an error.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // The library reads from this memory without copying it, so the bytes must outlive the
    // decompressor. An empty array, as a missing file gives, raises an error and ends in the false
    // result above.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    const bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK;
    w = int(cinfo.image_width);
    h = int(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

struct WavInfo {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    QByteArray samples;
    // Bytes divided by bytes a second: 44100 Hz, two channels and 16 bits make 176400 bytes a
    // second.
    double seconds() const { return ok ? double(samples.size()) / (rate * channels * (bits / 8)) : 0; }
};

WavInfo readWav(const QString &programPath)
{
    WavInfo w;
    const QByteArray b = readAll(programPath);
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return w;
    // The chunks follow the 12-byte RIFF header, each with a 4-byte name and a 4-byte size ahead
    // of its content. Chunks with other names are stepped over.
    for (int at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const int size = int(le32(b, at + 4));
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.rate = int(le32(b, at + 12));
            w.bits = le16(b, at + 22);
        } else if (id == "data") {
            w.samples = b.mid(at + 8, size);
            // Holds only if all the bytes announced are there and a rate is already known, so the
            // format chunk has to come before the data.
            w.ok = w.samples.size() == size && w.rate > 0;
        }
        // Chunks are padded to an even length without counting the pad in the size: a size of 5
        // moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return w;
}

// An ASSERT here returns from this function only and needs it to be void. They guard what later
// lines rely on, while an EXPECT lets the remaining checks still report.
void checkFile(const Expect &e)
{
    const QString path = resolve(QLatin1String(e.path));
    ASSERT_FALSE(path.isEmpty()) << e.path << " is missing from " << kFactory.toStdString();
    const QByteArray bytes = readAll(QLatin1String(e.path));
    ASSERT_FALSE(bytes.isEmpty()) << e.path << " is empty or unreadable";
    switch (e.kind) {
    case Kind::Bmp24: {
        const BmpInfo b = readBmp(QLatin1String(e.path));
        ASSERT_EQ(b.bits, 24) << e.path << ": not a 24-bit Windows bitmap";
        EXPECT_EQ(le32(bytes, 30), 0u) << e.path << ": compressed";
        const int stride = ((b.width * 3 + 3) / 4) * 4;
        // The pixel data must be there in full: a 103 x 103 picture needs 103 * 312 = 32136 bytes
        // after the data offset.
        EXPECT_GE(bytes.size(), qsizetype(le32(bytes, 10)) + qsizetype(stride) * b.height) << e.path << ": truncated";
        if (e.width) {
            EXPECT_EQ(b.width, e.width) << e.path;
            EXPECT_EQ(b.height, e.height) << e.path;  // positive: stored bottom-up
        }
        break;
    }
    case Kind::Jpeg: {
        int w = 0, h = 0;
        ASSERT_TRUE(jpegSize(bytes, w, h)) << e.path << ": libjpeg cannot read it";
        if (e.width) {
            EXPECT_EQ(w, e.width) << e.path;
            EXPECT_EQ(h, e.height) << e.path;
        }
        break;
    }
    case Kind::Wav: {
        const WavInfo w = readWav(QLatin1String(e.path));
        ASSERT_TRUE(w.ok) << e.path << ": no RIFF WAVE data";
        EXPECT_EQ(w.format, 1) << e.path << ": not PCM";
        EXPECT_EQ(w.bits, 16) << e.path;
        // Qt's sound effect drops the last ~150 ms, so every sound ends in 0.2 s of silence.
        const int tail = int(0.2 * w.rate) * w.channels * 2;
        // At 44100 Hz with one channel the tail is 8820 samples of 2 bytes, 17640 bytes. This
        // check also keeps the loop's start below from being negative.
        ASSERT_GE(w.samples.size(), tail) << e.path << ": shorter than 0.2 s";
        bool silent = true;
        for (int i = int(w.samples.size()) - tail; i < w.samples.size(); ++i)
            silent = silent && w.samples[i] == 0;
        EXPECT_TRUE(silent) << e.path << ": the last 0.2 s are not silent";
        break;
    }
    case Kind::Icon:
    case Kind::Cursor: {
        // The 6-byte header and one 16-byte directory entry, the least a file with one image can
        // have.
        ASSERT_GE(bytes.size(), 22) << e.path;
        EXPECT_EQ(le16(bytes, 0), 0) << e.path;
        // The type word tells the two apart, 1 for an icon and 2 for a cursor; the rest of the
        // layout is nearly the same, so they share this branch.
        EXPECT_EQ(le16(bytes, 2), e.kind == Kind::Icon ? 1 : 2) << e.path;
        const int count = le16(bytes, 4);
        ASSERT_GE(count, 1) << e.path;
        QList<int> sizes;
        for (int i = 0; i < count; ++i) {
            // Directory entries follow the header without gaps: image 0 at byte 6, image 1 at byte
            // 22.
            const int at = 6 + 16 * i;
            // The width is a single byte in which 0 stands for 256, so a 256-pixel image is listed
            // as 0 and does not disturb the search for 16 and 32.
            sizes << quint8(bytes[at]);
            const quint32 len = le32(bytes, at + 8), off = le32(bytes, at + 12);
            // Widened before adding, so that a large offset and length cannot wrap around in 32
            // bits and slip under the file size.
            EXPECT_LE(qsizetype(off) + len, bytes.size()) << e.path << ": image " << i << " past the end";
            if (e.kind == Kind::Cursor) {
                // In a cursor these two words are the hot spot; in an icon the same places hold
                // colour planes and bit depth, so they are tested for cursors only.
                EXPECT_LT(le16(bytes, at + 4), quint8(bytes[at])) << e.path << ": hot spot outside";
                EXPECT_LT(le16(bytes, at + 6), quint8(bytes[at + 1])) << e.path << ": hot spot outside";
            }
        }
        if (e.kind == Kind::Icon) {
            EXPECT_TRUE(sizes.contains(16)) << e.path << ": no 16 x 16 image for the tray";
            EXPECT_TRUE(sizes.contains(32)) << e.path << ": no 32 x 32 image";
        } else {
            // Comparing whole lists asks for exactly one image, 32 pixels wide.
            EXPECT_EQ(sizes, QList<int>{32}) << e.path;
        }
        break;
    }
    case Kind::Png:
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << e.path;
        // The header chunk comes first in a PNG, which puts the width at byte 16 and the height at
        // byte 20. Unlike the other formats here, both are big-endian.
        EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 16), quint32(e.width)) << e.path;
        EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 20), quint32(e.height)) << e.path;
        break;
    case Kind::TrueType:
        // The length is given because the tag begins with a zero byte: taken as a C string it
        // would be empty, and an empty prefix matches any file.
        EXPECT_TRUE(bytes.startsWith(QByteArray("\x00\x01\x00\x00", 4)) || bytes.startsWith("true"))
            << e.path << ": not a TrueType font";
        break;
    case Kind::Text: break;
    }
}

// Files of the factory folder that this part of the build makes: pictures, sounds, fonts,
// resources and the shipped data texts.
const Expect kOwned[] = {
    // Start-up: quotations, category pictures, moon bitmaps, sounds, rates, page pictures.
    {"Data\\QUOTES.DAT", Kind::Text},
    {"Backgrounds\\00 - Anniversary.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\01 - Astronomy.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\02 - Birthday.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\03 - Calculated.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\04 - Cinema.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\05 - Coffee.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\06 - Concert.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\07 - Date.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\08 - Day Out.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\09 - Doctors.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\10 - Drinks.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\11 - Fixed Event.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\12 - Meal.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\13 - Meeting.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\14 - Public Holiday.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\15 - Religious.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\16 - Sports.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\17 - Travel.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\18 - Vacation.bmp", Kind::Bmp24, 16, 15},
    {"Backgrounds\\19 - Wedding.bmp", Kind::Bmp24, 16, 15},
    {"Moons\\Leftmoon.bmp", Kind::Bmp24, 103, 103},
    {"Moons\\Rightmoon.bmp", Kind::Bmp24, 103, 103},
    {"Moons\\Dark_Blue_Moon.bmp", Kind::Bmp24, 103, 103},
    {"Moons\\Dark_Blue_Moon_Dark.bmp", Kind::Bmp24, 103, 103},
    {"Moons\\Dark_blue_moon.bmp", Kind::Bmp24, 103, 103},
    {"Moons\\Dark_blue_moon_dark.bmp", Kind::Bmp24, 103, 103},
    {"TIMESERVER.TXT", Kind::Text},
    {"Sounds\\CHIME.WAV", Kind::Wav},
    {"Sounds\\CUCKOO.WAV", Kind::Wav},
    {"Sounds\\DRUM.WAV", Kind::Wav},
    {"Sounds\\NOTIFY.WAV", Kind::Wav},
    {"Sounds\\SNAP.WAV", Kind::Wav},
    {"EURORATE2.INI", Kind::Text},
    {"EURO.WML", Kind::Text},
    {"Backgrounds\\MOON1.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\MOON1b.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\MOON2.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\MOON2b.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\MOON3.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\MOON4.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\MOON4b.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\MOON5.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\WorldZone.bmp", Kind::Bmp24, 1032, 516},
    {"Backgrounds\\NM3.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\FQ3.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\FM3.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\LQ3.BMP", Kind::Bmp24, 40, 40},
    {"Backgrounds\\On This Day 2.jpg", Kind::Jpeg},
    {"Backgrounds\\Clouds.jpg", Kind::Jpeg, 569, 408},
    {"Backgrounds\\Planets.jpg", Kind::Jpeg, 384, 384},
    // The default page pictures and the About picture (faded in over 569 x 408).
    {"Backgrounds\\Lunar Surface.JPG", Kind::Jpeg, 569, 408},
    {"Backgrounds\\Mars.JPG", Kind::Jpeg, 569, 408},
    {"Backgrounds\\Seashore.JPG", Kind::Jpeg, 569, 408},
    {"Backgrounds\\VL 2001 About.JPG", Kind::Jpeg, 569, 408},
    // Report samples in the preview box (265 x 376) and the planner and diary fill patterns.
    {"Backgrounds\\Type-01.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-02.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-03.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-04.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-05.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-06.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-07.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-10.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-11.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-13.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-14.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-16.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-17.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-18.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-19.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-20.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-21.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-22.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-23.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-24.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-25.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\Type-26.bmp", Kind::Bmp24, 265, 376},
    {"Backgrounds\\MyBrushBitmap.bmp", Kind::Bmp24, 8, 8},
    {"Backgrounds\\MyBrushBitmap2.bmp", Kind::Bmp24, 8, 8},
    // Optional sounds, all shipped, and the silence that ends the looping alarm.
    {"Sounds\\GRANDFATHER.WAV", Kind::Wav},
    {"Sounds\\BIG BEN.WAV", Kind::Wav},
    {"Sounds\\CHIME2.WAV", Kind::Wav},
    {"Sounds\\ALARM.WAV", Kind::Wav},
    {"Sounds\\LASER.WAV", Kind::Wav},
    {"Sounds\\HONK.WAV", Kind::Wav},
    {"Sounds\\ROOSTER.WAV", Kind::Wav},
    {"Sounds\\NULL.WAV", Kind::Wav},
    // Fonts the start-up requires in the Windows fonts folder.
    {"Windows\\FONTS\\VL5FONT.fon", Kind::TrueType},
    {"Windows\\FONTS\\BROADWAY.TTF", Kind::TrueType},
    {"Windows\\FONTS\\DejaVu_LICENCE.txt", Kind::Text},
    {"Windows\\FONTS\\Liberation_LICENCE.txt", Kind::Text},
    // The desk clock's seven-segment digits.
    {"Windows\\FONTS\\DSEG7Classic-Regular.ttf", Kind::TrueType},
    {"Windows\\FONTS\\DSEG_LICENCE.txt", Kind::Text},
    // Resources of the executable: icons, cursors and glyph lists.
    {"Resources\\NVLICON.ico", Kind::Icon},
    {"Resources\\PVLDAY.ico", Kind::Icon},
    {"Resources\\PVLTWI.ico", Kind::Icon},
    {"Resources\\ZNIGHT.ico", Kind::Icon},
    {"Resources\\ZDAY.ico", Kind::Icon},
    {"Resources\\ZTWI.ico", Kind::Icon},
    {"Resources\\QNEWS.ico", Kind::Icon},
    {"Resources\\BUSY_BEE.cur", Kind::Cursor},
    {"Resources\\ZOOM_CURSOR.cur", Kind::Cursor},
    {"Resources\\ImageList1.png", Kind::Png, 16 * 117, 16},
    {"Resources\\ImageList2.png", Kind::Png, 16 * 6, 16},
    // Data texts.
    {"DATA\\DIARY.TXT", Kind::Text},
    {"DATA\\DIARY_2010.TXT", Kind::Text},
    {"Data\\CONTACTS.TXT", Kind::Text},
    {"Data\\OTHISDAY.TXT", Kind::Text},
    {"Data\\BLOGS.TXT", Kind::Text},
    {"TIPS.TXT", Kind::Text},
    {"Data\\world_outlines.txt", Kind::Text},
};

// Test names from the file names, so that a failure names the file.
std::string testName(const char *path)
{
    // Parameterised test names may hold only letters, digits and underscores and must be unique in
    // their suite, so two paths in one table may not differ by punctuation alone. Data\QUOTES.DAT
    // becomes Data_QUOTES_DAT.
    std::string name;
    // The cast matters because isalnum is undefined for the negative values that a plain char can
    // have.
    for (const char *c = path; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Adds no set-up; it only ties the table's entry type to the suite.
class OwnedFile : public testing::TestWithParam<Expect> {};

// One test for each table entry, so a missing or malformed file does not hide the state of the
// others.
TEST_P(OwnedFile, IsPresentReadableAndWellFormed) { checkFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Factory, OwnedFile, testing::ValuesIn(kOwned),
                         [](const testing::TestParamInfo<Expect> &info) { return testName(info.param.path); });

TEST(FactoryPictures, NaturePacksHaveTwelveMonthsAndATemplate)
{
    const char *months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (int pack = 1; pack <= 3; ++pack) {
        const QString dir = QStringLiteral("Seasons_Nature_0%1\\").arg(pack);
        for (const char *m : months) {
            int w = 0, h = 0;
            const QByteArray b = readAll(dir + QLatin1String(m) + QStringLiteral(".JPG"));
            // Stops the whole test at the first picture that cannot be read, since its size would
            // mean nothing.
            ASSERT_TRUE(jpegSize(b, w, h)) << qPrintable(dir) << m;
            EXPECT_EQ(w, 400);
            EXPECT_EQ(h, 300);
        }
        int w = 0, h = 0;
        // The template only has to be a readable JPEG; its size is left open.
        EXPECT_TRUE(jpegSize(readAll(dir + QStringLiteral("Template.jpg")), w, h)) << qPrintable(dir);
    }
}

TEST(FactoryPictures, CategoryPicturesUseTheRedTransparentKey)
{
    for (int i = 0; i < 20; ++i) {
        // Entry 0 of the table is the quotations file, so entries 1 to 20 are the category
        // pictures 00 to 19. This rests on the table's order: an entry added ahead of them would
        // shift the range.
        const Expect &e = kOwned[1 + i];
        const BmpInfo b = readBmp(QLatin1String(e.path));
        ASSERT_EQ(b.width, 16) << e.path;
        // Every one of the 16 * 15 = 240 pixels falls into one of the two counts. Pure red is the
        // transparent key, so a shade even slightly off it counts as drawn.
        int key = 0, drawn = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                (b.pixel(x, y) == rgb(255, 0, 0) ? key : drawn)++;
        EXPECT_GT(key, 0) << e.path << ": nothing transparent";
        EXPECT_GT(drawn, 40) << e.path << ": hardly anything drawn";
    }
}

// The desk clock's seven position buttons (the four corners, the top and bottom centres and the
// remembered place) show cells 74 to 80 of the main image list: each cell is drawn, and no two
// are alike.
TEST(FactoryPictures, DeskClockPositionGlyphsAreDrawnAndDistinct)
{
    const QImage list = QImage::fromData(readAll(QStringLiteral("Resources\\ImageList1.png")));
    // An unreadable picture gives an empty image of width 0, so the test stops here before any
    // cells are cut out.
    ASSERT_EQ(list.width(), 16 * 117);
    QList<QImage> cells;
    for (int index = 74; index <= 80; ++index) {
        // Cells lie side by side, so cell 74 starts at x = 16 * 74 = 1184. The common format makes
        // the alpha test and the comparison of cells work on the same pixel layout.
        const QImage cell = list.copy(16 * index, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += qAlpha(cell.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 40) << "image " << index;
        // Compared with the cells already collected, so each pair is looked at once, when its
        // later cell comes up.
        EXPECT_FALSE(cells.contains(cell)) << "image " << index << " repeats another position";
        cells << cell;
    }
}

TEST(FactoryPictures, MoonMasksAreDarkOnTheSideThatIsNotLit)
{
    // Waxing, the base mask is dark (black) on the left and lit (white) on the right.
    const BmpInfo left = readBmp(QStringLiteral("Moons\\Leftmoon.bmp"));
    const BmpInfo right = readBmp(QStringLiteral("Moons\\Rightmoon.bmp"));
    ASSERT_EQ(left.width, 103);
    ASSERT_EQ(right.width, 103);
    // The first, middle and last of the 103 rows, with columns 10 and 92 at equal distances from
    // the centre column 51. As the outer rows count too, the masks must be split over their full
    // height and not just inside a disc.
    for (int y : {0, 51, 102}) {
        EXPECT_EQ(left.pixel(10, y), rgb(0, 0, 0));
        EXPECT_EQ(left.pixel(92, y), rgb(255, 255, 255));
        EXPECT_EQ(right.pixel(10, y), rgb(255, 255, 255));
        EXPECT_EQ(right.pixel(92, y), rgb(0, 0, 0));
    }
    // Outside the disc the Moon pictures show the blue that the rotation fills in (37, 37, 99),
    // so a tilted Moon has no seam; the lit Moon is brighter than the dark one at its centre.
    const BmpInfo lit = readBmp(QStringLiteral("Moons\\Dark_Blue_Moon.bmp"));
    const BmpInfo dark = readBmp(QStringLiteral("Moons\\Dark_Blue_Moon_Dark.bmp"));
    for (const BmpInfo *b : {&lit, &dark}) {
        // Opposite corners of the square, which lie outside the disc.
        EXPECT_EQ(b->pixel(0, 0), rgb(37, 37, 99));
        EXPECT_EQ(b->pixel(102, 102), rgb(37, 37, 99));
    }
    // A wide margin rather than just brighter: a dark centre of gray 20 asks for more than 60 in
    // the lit picture.
    EXPECT_GT(gray(lit.pixel(50, 50)), 3 * gray(dark.pixel(50, 50)));
}

TEST(FactorySounds, NullIsSilentAndTheOthersAreHeard)
{
    const WavInfo null = readWav(QStringLiteral("Sounds\\NULL.WAV"));
    ASSERT_TRUE(null.ok);
    // Silence in 16-bit samples is all zero bytes, so the number of zero bytes has to equal the
    // length.
    EXPECT_EQ(null.samples.count('\0'), null.samples.size());
    for (const char *name : {"CHIME", "CUCKOO", "DRUM", "NOTIFY", "SNAP", "GRANDFATHER", "BIG BEN", "CHIME2", "ALARM",
                             "LASER", "HONK", "ROOSTER"}) {
        const WavInfo w = readWav(QStringLiteral("Sounds\\%1.WAV").arg(QLatin1String(name)));
        ASSERT_TRUE(w.ok) << name;
        int peak = 0;
        // Steps through the 16-bit samples two bytes at a time, whichever channel they belong to.
        // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
        for (int i = 0; i + 1 < w.samples.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(w.samples.constData() + i))));
        // The quarter is a whole-number division, 8191, so the loudest sample has to reach at
        // least 8192.
        EXPECT_GT(peak, 32767 / 4) << name << " is too quiet";
        // Full scale on either side fails, as -32768 counts as 32768 here.
        EXPECT_LT(peak, 32767) << name << " clips";
        // The silence at the end counts towards this length, so 0.4 s leaves little more than 0.2
        // s for the sound itself.
        EXPECT_GT(w.seconds(), 0.4) << name;
        EXPECT_LT(w.seconds(), 30.0) << name;
    }
}

TEST(FactoryTexts, QuotationsAreWholeRecordsOfThreeShortStrings)
{
    const QByteArray dat = readAll(QStringLiteral("Data\\QUOTES.DAT"));
    ASSERT_GT(dat.size(), 0);
    // A record is three fields of 256 bytes, each a length byte followed by room for 255
    // characters. A remainder would mean a cut record, and the loops below would leave it out.
    ASSERT_EQ(dat.size() % 768, 0) << "QUOTES.DAT is not made of 768-byte records";
    for (int r = 0; r < dat.size() / 768; ++r)
        for (int field = 0; field < 3; ++field) {
            // Field 2 of record 1 starts at 768 + 512 = 1280.
            const int at = r * 768 + field * 256;
            const int len = quint8(dat[at]);
            EXPECT_GT(len, 0) << "record " << r << " field " << field << " is empty";
            // Only the characters covered by the length byte are looked at; what fills the rest of
            // the field is not checked. Reading them as unsigned keeps characters above 127 from
            // counting as negative.
            for (int i = 1; i <= len; ++i)
                EXPECT_GE(quint8(dat[at + i]), 0x20) << "record " << r << " holds a control character";
        }
}

TEST(FactoryTexts, DiariesAndContactsStartEmptyInTheirLayouts)
{
    const QStringList diary = lines(readAll(QStringLiteral("DATA\\DIARY.TXT")));
    EXPECT_EQ(diary.size(), 3660);
    // Joined without a separator, the lines give an empty text only if every one of them is empty.
    EXPECT_EQ(diary.join(QString()), QString());
    const QStringList diary2010 = lines(readAll(QStringLiteral("DATA\\DIARY_2010.TXT")));
    EXPECT_EQ(diary2010.size(), 366);
    // A line with 0 and a blank line after it; lines() drops just the final line end, so the blank
    // one is still counted.
    EXPECT_EQ(lines(readAll(QStringLiteral("Data\\CONTACTS.TXT"))), (QStringList{"0", ""}));
    // Folders are looked up with resolve() alone, because readAll() would give an empty array for
    // a folder that exists.
    EXPECT_FALSE(resolve(QStringLiteral("DATA\\DIARIES")).isEmpty())
        << "the per-year diary folder is part of the installation";
    EXPECT_FALSE(resolve(QStringLiteral("DIAGNOSTICS")).isEmpty()) << "the log folder is not created by the program";
    EXPECT_FALSE(resolve(QStringLiteral("Snapshots")).isEmpty()) << "the snapshot folder is not created by the program";
}

TEST(FactoryTexts, OnThisDayHasTenLinesForEveryDayOfALeapYear)
{
    const QStringList all = lines(readAll(QStringLiteral("Data\\OTHISDAY.TXT")));
    ASSERT_EQ(all.size(), 3660);
    int notes = 0;
    for (const QString &l : all) {
        EXPECT_LE(l.size(), 255);
        notes += !l.isEmpty();
    }
    EXPECT_GT(notes, 1000);
    // Day 60 is 29 February; the notes of a day are dated "YEAR - text".
    static const QRegularExpression dated(QStringLiteral("^\\d{3,4} - \\S"));
    // Blank lines are allowed, as a day need not fill its ten. The pattern needs a year of three
    // or four digits and text right after the dash and one space; the number reported counts from
    // 1.
    for (int i = 0; i < all.size(); ++i) {
        if (!all[i].isEmpty()) {
            EXPECT_TRUE(dated.match(all[i]).hasMatch()) << "line " << i + 1 << ": " << qPrintable(all[i]);
        }
    }
}

TEST(FactoryTexts, FeedListHoldsTwentySixFeedsOfFourLines)
{
    const QStringList feeds = lines(readAll(QStringLiteral("Data\\BLOGS.TXT")));
    // Stops on any other count, so the indexes below stay inside the list.
    ASSERT_EQ(feeds.size(), 26 * 4);
    for (int i = 0; i < 26; ++i) {
        EXPECT_FALSE(feeds[4 * i].isEmpty()) << "feed " << i << " has no name";
        // The third line of each group is the address: feed 1 has its name at index 4 and its
        // address at index 6. The second and fourth lines are not looked at.
        EXPECT_TRUE(feeds[4 * i + 2].startsWith(QStringLiteral("https://"))) << qPrintable(feeds[4 * i + 2]);
    }
}

TEST(FactoryTexts, TipsAndTimeServersAreOneEntryALine)
{
    const QStringList tips = lines(readAll(QStringLiteral("TIPS.TXT")));
    EXPECT_GE(tips.size(), 20);
    for (const QString &t : tips)
        EXPECT_FALSE(t.trimmed().isEmpty()) << "an empty tip";
    // At least two labels joined by dots, in small letters, digits and inner hyphens. This turns
    // away a scheme, a port, a blank line and stray spaces.
    static const QRegularExpression host(
        QStringLiteral("^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)+$"));
    for (const QString &s : lines(readAll(QStringLiteral("TIMESERVER.TXT"))))
        EXPECT_TRUE(host.match(s).hasMatch()) << qPrintable(s);
}

TEST(FactoryTexts, RateCacheHoldsEveryRateTheProgramReads)
{
    const QStringList ini = lines(readAll(QStringLiteral("EURORATE2.INI")));
    ASSERT_FALSE(ini.isEmpty());
    EXPECT_EQ(ini.first(), QStringLiteral("[EURORATES]"));
    QMap<QString, QString> values;
    // Takes the text before the first ":=" as the key and all that follows as the value. Section
    // headings are passed over, so a key found in two sections would keep its last value.
    for (const QString &l : ini)
        if (l.contains(QStringLiteral(":=")))
            values[l.section(QStringLiteral(":="), 0, 0)] = l.section(QStringLiteral(":="), 1);
    for (const char *code : {"USD", "GBP", "JPY", "CZK", "BGN", "DKK", "HUF", "PLN", "SEK", "CHF",
                             "NOK", "CAD", "HKD", "AUD", "MYR", "RUB", "SGD", "ZAR", "THB", "NZD"}) {
        bool ok = false;
        // A missing code looks up an empty text, which converts to 0 with ok false, so both checks
        // report it. The conversion takes a point as the decimal sign whatever the system's
        // language.
        EXPECT_GT(values.value(QLatin1String(code)).toDouble(&ok), 0.0) << code;
        EXPECT_TRUE(ok) << code;
    }
    EXPECT_TRUE(ini.contains(QStringLiteral("[DATES]")));
    // Checks the shape only: two digits, two digits, four digits. Which of the pairs is the day is
    // not decided here.
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    EXPECT_TRUE(date.match(values.value(QStringLiteral("Date"))).hasMatch());
    // The downloaded file is read as plain text: the code, then eight characters, then the rate.
    const QByteArray wml = readAll(QStringLiteral("EURO.WML"));
    for (const char *code : {"USD", "GBP", "JPY", "RUB"}) {
        const int at = int(wml.indexOf(code));
        ASSERT_GE(at, 0) << code;
        // Three letters of code and these eight characters put the rate at offset 11, and it runs
        // up to the next quote mark.
        EXPECT_EQ(wml.mid(at + 3, 8), QByteArray("' rate='")) << code;
        const QByteArray rate = wml.mid(at + 11).split('\'').first();
        // Compared as text and not as numbers, so the cache and the downloaded file must agree
        // digit for digit: 1.27 and 1.270 would differ.
        EXPECT_EQ(QString::fromLatin1(rate), values.value(QLatin1String(code))) << code;
    }
}

// Files of the start-up's required list that other generators and data/ deliver: each must be
// present, readable and not empty (their formats are checked by their own tests).
const char *const kFromElsewhere[] = {
    "Data\\TGWorld_Green.lyr",
    "Data\\TGStates_Green.lyr",
    "Data\\TGCities_80G.lyr",
    "Data\\Statecap_Black_72.lyr",
    "Data\\Other_Capitals76.lyr",
    "Data\\Other_Cities64.lyr",
    "Data\\Australasia5.lyr",
    "Data\\Can_Caps3.lyr",
    "Data\\Mx_Caps4.lyr",
    "VL600.INI",
    "VL2002.INI",
    "VL2003.INI",
    "VL2004.INI",
    "VL2005.INI",
    "VL2006.INI",
    "VL2003UP.INI",
    "Data\\SCHEMES.INI",
    "CONTRAST.INI",
    "VLCLOCK.INI",
    "news2009.ini",
    "OLDNEWS9.INI",
    "TIMEMEMO.INI",
    "Data\\TimeZones.TXT",
    "Data\\Memorised Locations.TXT",
    "Data\\User Defined.TXT",
    "Data\\Scheme601.TXT",
    "Data\\Scheme602.TXT",
    "Data\\Scheme603.TXT",
    "Data\\Scheme604.TXT",
    "Data\\Scheme605.TXT",
    "Data\\v6 Extra Events.TXT",
    // LUNAR_DX_32B.DLL is not a file here: our astronomy library is linked into the program.
};

// Has a plain path as its parameter, since these files have no kind or size to check here.
class FileFromElsewhere : public testing::TestWithParam<const char *> {};

TEST_P(FileFromElsewhere, IsPresentAndReadable)
{
    const QString path = resolve(QLatin1String(GetParam()));
    // Checked before opening, so a file that is absent is reported differently from one that
    // cannot be read.
    ASSERT_FALSE(path.isEmpty()) << GetParam() << " is missing from the factory folder";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam();
    EXPECT_GT(f.size(), 0) << GetParam();
}

// A new install's links: every [Web] address the program reads is a web page, the support
// address an e-mail address; the program's Internet shortcut, its folder of links and its
// read-me are there for "Create Shortcuts/URLs".
TEST(FactoryTexts, EveryShippedLinkIsAWebPage)
{
    base::IniFile news;
    ASSERT_TRUE(news.load(resolve(QStringLiteral("news2009.ini"))));
    for (const QString &key : app::NewsLinkKeys()) {
        // A missing key gives an empty text, which fails the pattern or the link check below and
        // so is reported under its name.
        const QString value = news.readString(QStringLiteral("Web"), key, QString());
        if (key == QLatin1String("Query")) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[\\w.+-]+@[\\w-]+(\\.[\\w-]+)+$")).match(value).hasMatch())
                << value.toStdString();
            // This key holds an e-mail address, so it must not reach the web link check.
            continue;
        }
        EXPECT_TRUE(app::IsWebLink(value) && value.startsWith(QLatin1String("https://")))
            << key.toStdString() << "=" << value.toStdString();
    }
    // The downloaded news file must carry all three sections to be taken; the shipped one too.
    EXPECT_TRUE(app::IsNewsFile(news));

    const QString home = utilities::ParseInternetShortcut(readAll(QStringLiteral("Velmiro 2009.url")));
    EXPECT_TRUE(home.startsWith(QLatin1String("https://"))) << home.toStdString();
    const QString folder = resolve(QStringLiteral("VL 2009 URLs"));
    ASSERT_FALSE(folder.isEmpty());
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.url")}, QDir::Files);
    EXPECT_GE(files.size(), 5);
    for (const QString &name : files) {
        // The names come from the folder listing itself, already in their spelling on disk, so
        // they need no resolve().
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(utilities::ParseInternetShortcut(f.readAll()).startsWith(QLatin1String("https://")))
            << name.toStdString();
    }
    EXPECT_TRUE(readAll(QStringLiteral("README.RTF")).startsWith("{\\rtf1"));
}

// Both suites use the prefix Factory; the fixture's name keeps their tests apart, so a file name
// may occur in both tables.
INSTANTIATE_TEST_SUITE_P(Factory, FileFromElsewhere, testing::ValuesIn(kFromElsewhere),
                         [](const testing::TestParamInfo<const char *> &info) { return testName(info.param); });

}  // namespace
