// The quotations file: records of 768 bytes (three short strings of a length byte and 255
// character bytes), its texts in Windows-1252 with CR LF line breaks, the searches, the export,
// and the file kept for the run, written whole at every change.
#include "organiser/core/quotations.h"

#include "base/text_file_io.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace organiser;

namespace {

// A record built byte by byte from the layout: each field a length byte and 255 bytes, the
// bytes after the text of no meaning (filled here with 'Z' to prove they are not read).
QByteArray handRecord(const QByteArray &quote, const QByteArray &author, const QByteArray &type)
{
    QByteArray out;
    for (const QByteArray &f : {quote, author, type}) {
        QByteArray field(256, 'Z');
        field[0] = char(f.size());
        field.replace(1, f.size(), f);
        out += field;
    }
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(QuoteRecords, AFieldIsItsLengthByteAndTheBytesItCounts)
{
    const QByteArray bytes = handRecord("Carpe diem.", "Horace", "Time");
    ASSERT_EQ(bytes.size(), QuoteRecordBytes);
    const TQuoteRec r = DecodeQuoteRecord(bytes.constData());
    EXPECT_EQ(r, (TQuoteRec{"Carpe diem.", "Horace", "Time"}));

    const QByteArray written = EncodeQuoteRecord(r);
    ASSERT_EQ(written.size(), 768);
    EXPECT_EQ(written[0], char(11));
    EXPECT_EQ(written.mid(1, 11), QByteArray("Carpe diem."));
    EXPECT_EQ(written[256], char(6));
    EXPECT_EQ(written.mid(257, 6), QByteArray("Horace"));
    EXPECT_EQ(written[512], char(4));
    EXPECT_EQ(written.mid(513, 4), QByteArray("Time"));
}

TEST(QuoteRecords, TextsAreWindows1252WithCrLfLineBreaks)
{
    // Windows-1252 code chart: 0xE9 e acute, 0x96 en dash, 0x93 and 0x94 the double quotes.
    struct Case {
        QString text;
        QByteArray stored;
    };
    const Case cases[] = {
        {QStringLiteral("Caf\u00e9 \u2013 \u201cyes\u201d"), QByteArray("Caf\xe9 \x96 \x93yes\x94")},
        {QStringLiteral("two\nlines"), QByteArray("two\r\nlines")},
        {QString(), QByteArray()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeQuoteField(c.text), c.stored) << c.text.toStdString();
        EXPECT_EQ(DecodeQuoteField(c.stored), c.text) << c.text.toStdString();
    }
    // A lone CR from another editor is a line break too.
    EXPECT_EQ(DecodeQuoteField("a\rb"), QStringLiteral("a\nb"));
}

TEST(QuoteRecords, TextWithoutAWindows1252CodeIsKeptAsUtf8)
{
    const QString text = QStringLiteral("\u4e00\u65e5\u4e00\u5584 \u2014 Zhu Xi");
    const QByteArray stored = EncodeQuoteField(text);
    EXPECT_EQ(stored, text.toUtf8());
    EXPECT_EQ(DecodeQuoteField(stored), text);
}

TEST(QuoteRecords, ALongTextIsCutTo255BytesAtAWholeCharacter)
{
    EXPECT_EQ(EncodeQuoteField(QString(300, QLatin1Char('x'))), QByteArray(255, 'x'));
    // A line break whose LF would be byte 256 goes whole.
    EXPECT_EQ(EncodeQuoteField(QString(254, QLatin1Char('x')) + QStringLiteral("\ny")), QByteArray(254, 'x'));
    // Three-byte characters: 85 fit in 255 bytes; the 86th is not cut in half.
    const QByteArray utf8 = EncodeQuoteField(QString(100, QChar(0x65e5)));
    EXPECT_EQ(utf8.size(), 255);
    EXPECT_EQ(DecodeQuoteField(utf8), QString(85, QChar(0x65e5)));
    const QByteArray mixed = EncodeQuoteField(QStringLiteral("a") + QString(100, QChar(0x65e5)));
    EXPECT_EQ(mixed.size(), 253);
    EXPECT_EQ(DecodeQuoteField(mixed), QStringLiteral("a") + QString(84, QChar(0x65e5)));
}

TEST(QuoteRecords, AFileOfPartRecordsKeepsTheWholeOnesAndSaysSo)
{
    const QByteArray two = handRecord("One", "A", "T") + handRecord("Two", "B", "T");
    QVector<TQuoteRec> records;
    QString problem;
    EXPECT_TRUE(DecodeQuoteFile(two, records, &problem));
    EXPECT_EQ(records.size(), 2);
    EXPECT_FALSE(DecodeQuoteFile(two + "extra", records, &problem));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].Quote, QStringLiteral("Two"));
    EXPECT_TRUE(problem.contains(QStringLiteral("1541 bytes"))) << problem.toStdString();
}

// A record's fields are text of Windows-1252 (or UTF-8, which the program writes where a
// character has no code there), line breaks and tabs the only control characters: a record of
// anything else is no quotation, left out and told, and the file is not written over. Once a file
// of random bytes a whole number of records long was shown, record by record, as quotations.
TEST(QuoteRecords, ARecordWhoseFieldsAreNotTextIsNoQuotation)
{
    struct Case {
        QByteArray quote, author, type;
        bool text;
    };
    const Case cases[] = {
        {"Two lines,\r\nkept.", "Anon", "Life", true},
        {"Caf\xe9 \x80 \x9c", "\xc9mile", "Art", true},      // Windows-1252
        {"\xe6\x97\xa5\xe6\x9c\xac", "\xc3\xa9", "", true},  // UTF-8
        {"A\tB", "", "", true},
        {"", "", "", true},
        {"Bell\x07", "Anon", "Life", false},
        {"Fine", QByteArray("Nul\0", 4), "Life", false},
        {"Fine", "Anon", "Del\x7f", false},
        {"Undefined \x81", "Anon", "Life", false},  // no character of Windows-1252
        {"\xc2\x85 C1", "Anon", "Life", false},     // UTF-8 of a control character
    };
    for (const Case &c : cases) {
        const QByteArray bytes = handRecord("First", "A", "T") + handRecord(c.quote, c.author, c.type);
        QVector<TQuoteRec> records;
        QString problem;
        EXPECT_EQ(DecodeQuoteFile(bytes, records, &problem), c.text) << c.quote.toStdString();
        ASSERT_EQ(records.size(), c.text ? 2 : 1) << c.quote.toStdString();
        EXPECT_EQ(records[0].Quote, QStringLiteral("First"));
        if (!c.text)
            EXPECT_TRUE(problem.contains(QStringLiteral("quotation 2 holds bytes that are no text")))
                << problem.toStdString();
    }
}

TEST(QuoteRecords, RandomBytesAWholeNumberOfRecordsLongAreToldAndNeverWrittenOver)
{
    QByteArray junk(30720, Qt::Uninitialized);
    quint32 state = 2463534242u;
    for (char &b : junk) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = char(state >> 24);
    }
    QVector<TQuoteRec> records;
    QString problem;
    EXPECT_FALSE(DecodeQuoteFile(junk, records, &problem));
    EXPECT_TRUE(records.isEmpty()) << records.first().Quote.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("40 of its 40 quotations hold bytes that are no text")))
        << problem.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QUOTES.DAT"));
    writeAll(path, junk);
    QuoteFile file;
    EXPECT_EQ(file.Open(path, &problem), QuoteFile::Opened::Faulty);
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
    QString error;
    EXPECT_FALSE(file.Append(TQuoteRec{QStringLiteral("q"), QStringLiteral("a"), QString()}, &error));
    EXPECT_EQ(readAll(path), junk);
}

TEST(QuoteRecords, SearchesMatchTheWholeFieldWithItsCase)
{
    const QVector<TQuoteRec> records = {{"a", "Seneca", "Time"},
                                        {"b", "seneca", "Life"},
                                        {"c", "Seneca the Younger", "Time"},
                                        {"d", "Seneca", "Courage"}};
    EXPECT_EQ(FindQuote(records, QuoteField::Author, "Seneca", 0), 0);
    EXPECT_EQ(FindQuote(records, QuoteField::Author, "Seneca", 1), 3);
    EXPECT_EQ(FindQuote(records, QuoteField::Author, "Seneca", 4), -1);
    EXPECT_EQ(FindQuote(records, QuoteField::Author, "seneca", 0), 1);
    EXPECT_EQ(FindQuote(records, QuoteField::Category, "Time", 1), 2);
    EXPECT_EQ(FindQuote(records, QuoteField::Category, "time", 0), -1);
}

TEST(QuoteRecords, TheExportOfThreeQuotationsIsTwelveLines)
{
    const QVector<TQuoteRec> records = {{"One.", "A", "T1"}, {"Two.", "B", "T2"}, {"Three.", "C", "T3"}};
    const QStringList expected = {"1/3", "\"One.\"", "A", "", "2/3", "\"Two.\"", "B", "", "3/3", "\"Three.\"", "C", ""};
    EXPECT_EQ(QuoteExportLines(records), expected);
}

class QuoteFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + QStringLiteral("/QUOTES.DAT"); }
};

TEST_F(QuoteFileTest, AMissingFileIsMadeEmpty)
{
    QuoteFile file;
    QString problem;
    EXPECT_EQ(file.Open(path(), &problem), QuoteFile::Opened::Created);
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(file.IsEmpty());
}

TEST_F(QuoteFileTest, EveryChangeRewritesTheWholeFile)
{
    writeAll(path(), handRecord("One", "A", "T") + handRecord("Two", "B", "T"));
    QuoteFile file;
    QString problem, error;
    ASSERT_EQ(file.Open(path(), &problem), QuoteFile::Opened::Read);
    ASSERT_TRUE(file.Insert(1, {"Mid", "M", "T"}, &error));
    ASSERT_TRUE(file.Append({"End", "E", "T"}, &error));
    ASSERT_TRUE(file.Overwrite(0, {"First", "F", "T"}, &error));
    ASSERT_TRUE(file.Remove(2, &error));
    const QByteArray bytes = readAll(path());
    ASSERT_EQ(bytes.size(), 3 * 768);
    QVector<TQuoteRec> back;
    ASSERT_TRUE(DecodeQuoteFile(bytes, back, &problem));
    EXPECT_EQ(back, (QVector<TQuoteRec>{{"First", "F", "T"}, {"Mid", "M", "T"}, {"End", "E", "T"}}));
    EXPECT_EQ(back, file.Records());
}

// The insertion once held at most 2001 records in memory; a longer file must lose nothing.
TEST_F(QuoteFileTest, InsertingIntoAFileOfMoreThan2001QuotationsKeepsThemAll)
{
    QByteArray bytes;
    for (int i = 0; i < 2100; ++i)
        bytes += handRecord(QByteArray::number(i), "A", "T");
    writeAll(path(), bytes);
    QuoteFile file;
    QString problem, error;
    ASSERT_EQ(file.Open(path(), &problem), QuoteFile::Opened::Read);
    ASSERT_TRUE(file.Insert(5, {"new", "N", "T"}, &error));
    QVector<TQuoteRec> back;
    ASSERT_TRUE(DecodeQuoteFile(readAll(path()), back, &problem));
    ASSERT_EQ(back.size(), 2101);
    EXPECT_EQ(back[5].Quote, QStringLiteral("new"));
    EXPECT_EQ(back[6].Quote, QStringLiteral("5"));
    EXPECT_EQ(back[2100].Quote, QStringLiteral("2099"));
}

TEST_F(QuoteFileTest, AFileNotReadWholeIsNeverWrittenOver)
{
    const QByteArray bytes = handRecord("One", "A", "T") + "cut short";
    writeAll(path(), bytes);
    QuoteFile file;
    QString problem, error;
    EXPECT_EQ(file.Open(path(), &problem), QuoteFile::Opened::Faulty);
    EXPECT_TRUE(problem.contains(path())) << problem.toStdString();
    EXPECT_EQ(file.Size(), 1);
    EXPECT_FALSE(file.Append({"Two", "B", "T"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(file.Size(), 1);
    EXPECT_EQ(readAll(path()), bytes);
}
