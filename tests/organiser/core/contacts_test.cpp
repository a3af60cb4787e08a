// The contact book: the file's lines read and written (with the comments' line breaks kept off
// the file), the faults of a damaged file, the surname sort, the filters and their status line,
// the export, the address text, the removal; and the dialling codes in their two orders.
#include "organiser/core/contacts.h"
#include "organiser/core/dialling_codes.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace organiser;

namespace {

// The other fields keep their defaults, so a test sets by hand those it needs.
TContactRec contact(const QString &surname, const QString &christian, const QString &type)
{
    TContactRec c;
    c.Surname = surname;
    c.ChristianName = christian;
    c.Type = type;
    return c;
}

// The lines of one contact as the file holds them: 21 fields, then the empty line.
QStringList contactLines(const QStringList &fields)
{
    QStringList lines = fields;
    // This makes 22 lines a contact, the step by which the line numbers in the fault messages
    // below advance.
    lines << QString();
    return lines;
}

// The list counts from 0 and the file's fields from 1, so f[1] is field 2, the surname, and f[20]
// is field 21, the type. Fields not set here stay empty but still take up their lines.
QStringList fields21(const QString &surname, const QString &type)
{
    QStringList f(21);
    f[0] = QStringLiteral("Mr");
    f[1] = surname;
    f[2] = QStringLiteral("John");
    f[20] = type;
    return f;
}

}  // namespace

TEST(ContactFile, LinesAreTheCountAnEmptyLineAnd21FieldsAndAnEmptyLineEach)
{
    // Contacts start at index 1 of the table. The braces give every record its default value, so
    // whole tables can be compared later without stray contents.
    TContactTable table{};
    table[1] = contact(QStringLiteral("Smith"), QStringLiteral("Ann"), QStringLiteral("0"));
    table[1].Title = QStringLiteral("Ms");
    table[1].EMail2 = QStringLiteral("ann@example.org");
    table[2] = contact(QStringLiteral("Jones"), QStringLiteral("Bo"), QStringLiteral("1"));
    const QStringList lines = ContactFileLines(table, 2);
    // Two lines of heading, then 21 fields and an empty line for each of two contacts: 46.
    ASSERT_EQ(lines.size(), 2 + 2 * 22);
    EXPECT_EQ(lines[0], QStringLiteral("2"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("Ms"));
    EXPECT_EQ(lines[3], QStringLiteral("Smith"));
    EXPECT_EQ(lines[4], QStringLiteral("Ann"));
    // Field n of the first contact is at lines[n + 1], after the two heading lines. The second
    // contact starts 22 lines further on, at lines[24], which puts its surname at lines[25].
    EXPECT_EQ(lines[20], QStringLiteral("ann@example.org"));  // field 19, EMail2
    EXPECT_EQ(lines[22], QStringLiteral("0"));                // field 21, Type
    EXPECT_EQ(lines[23], QString());
    EXPECT_EQ(lines[25], QStringLiteral("Jones"));

    TContactTable back{};
    // Starting from -1 shows that the reader sets the count itself.
    int count = -1;
    EXPECT_TRUE(ReadContactLines(lines, back, count).isEmpty());
    ASSERT_EQ(count, 2);
    EXPECT_EQ(back[1], table[1]);
    EXPECT_EQ(back[2], table[2]);
}

// A line break typed into the comments once split a contact over two lines of the file and
// shifted every field after it.
TEST(ContactFile, CommentLineBreaksStayOffTheFileAndComeBack)
{
    // The memo holds both a bare line feed and a carriage return with line feed. Both come back as
    // a plain line feed, so the memo read is not identical to the one written, but its line
    // structure is.
    TContactTable table{};
    table[1] = contact(QStringLiteral("Smith"), QStringLiteral("Ann"), QStringLiteral("0"));
    table[1].Memo = QStringLiteral("Met at the fair.\nCall in May.\r\nBirthday 3 June.");
    table[2] = contact(QStringLiteral("Taylor"), QStringLiteral("Bo"), QStringLiteral("1"));
    const QStringList lines = ContactFileLines(table, 2);
    ASSERT_EQ(lines.size(), 46);
    // The number of list entries alone would not show a break, since one kept inside an entry
    // leaves the count at 46 and splits the line only once the text is written out; hence the look
    // into each line.
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
    TContactTable back{};
    int count = 0;
    EXPECT_TRUE(ReadContactLines(lines, back, count).isEmpty());
    ASSERT_EQ(count, 2);
    EXPECT_EQ(back[1].Memo, QStringLiteral("Met at the fair.\nCall in May.\nBirthday 3 June."));
    // The second contact is the witness for the fields' alignment: one surplus line in the first
    // would put its surname and type in the wrong places.
    EXPECT_EQ(back[2].Surname, QStringLiteral("Taylor"));
    EXPECT_EQ(back[2].Type, QStringLiteral("1"));
}

TEST(ContactFile, FaultsNameTheirLineAndKeepTheContactsReadWhole)
{
    struct Case {
        const char *what;
        QStringList lines;
        int count;
        const char *fault;  // start of the first fault
    };
    const QStringList one = contactLines(fields21(QStringLiteral("Smith"), QStringLiteral("0")));
    QStringList badType = fields21(QStringLiteral("Smith"), QStringLiteral("2"));
    QStringList longField = fields21(QString(256, QLatin1Char('x')), QStringLiteral("0"));
    QStringList shifted = fields21(QStringLiteral("Smith"), QStringLiteral("0"));
    // The stray text becomes the 22nd line after the heading, exactly where the empty line is due.
    shifted << QStringLiteral("stray");
    const Case cases[] = {
        {"no count", {QStringLiteral("two"), QString()}, 0, "line 1: the count \"two\""},
        {"negative count", {QStringLiteral("-1"), QString()}, 0, "line 1: the count \"-1\""},
        {"cut short", QStringList{QStringLiteral("2"), QString()} + one + QStringList{QStringLiteral("Mr")}, 1,
         "line 26: the file ends inside contact 2 of 2"},
        {"no empty line", QStringList{QStringLiteral("1"), QString()} + shifted, 1,
         "line 24: an empty line was expected after contact 1"},
        {"type", QStringList{QStringLiteral("1"), QString()} + contactLines(badType), 1,
         "line 23: the contact type \"2\""},
        {"long field", QStringList{QStringLiteral("1"), QString()} + contactLines(longField), 1,
         "line 4: a field of 256 characters"},
        {"count too small", QStringList{QStringLiteral("1"), QString()} + one + one, 1,
         "line 25: text after the last of the 1 contacts"},
        {"text after blank lines",
         QStringList{QStringLiteral("1"), QString()} + one + QStringList(40, QStringLiteral(" ")) +
             QStringList{QStringLiteral("x")},
         1, "line 65: text after the last of the 1 contacts"},
    };
    for (const Case &c : cases) {
        TContactTable table{};
        int count = -1;
        const QStringList faults = ReadContactLines(c.lines, table, count);
        ASSERT_FALSE(faults.isEmpty()) << c.what;
        // Only the start of the first fault is compared, so its further wording and any later
        // faults are left open.
        EXPECT_TRUE(faults[0].startsWith(QLatin1String(c.fault))) << c.what << ": " << faults[0].toStdString();
        EXPECT_EQ(count, c.count) << c.what;
        // Read from the file's lines decoded as they are needed: the same faults and contacts.
        TContactTable lazy{};
        // Its own count and table keep the second reading from passing on what the first one left
        // behind. All three results must agree: faults, count and the whole table, including
        // whatever a broken contact left in it.
        int lazyCount = -1;
        EXPECT_EQ(ReadContactLines(base::TextLines(base::EncodeTextLines(c.lines)), lazy, lazyCount), faults) << c.what;
        EXPECT_EQ(lazyCount, count) << c.what;
        EXPECT_EQ(lazy, table) << c.what;
    }
}

// The names run from S0 while the table runs from 1, so S149 sits at index 150 and S150, the
// 151st, is the contact left out. The excess must be reported as well as cut off, and the fault
// names the count found in the file.
TEST(ContactFile, ACountAbove150ReadsThe150TheBookHolds)
{
    QStringList lines{QStringLiteral("151"), QString()};
    for (int k = 0; k < 151; ++k)
        lines << contactLines(fields21(QStringLiteral("S%1").arg(k), QStringLiteral("0")));
    TContactTable table{};
    int count = 0;
    const QStringList faults = ReadContactLines(lines, table, count);
    EXPECT_EQ(count, 150);
    EXPECT_EQ(table[150].Surname, QStringLiteral("S149"));
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults[0].contains(QStringLiteral("151"))) << faults[0].toStdString();
    TContactTable lazy{};
    int lazyCount = 0;
    EXPECT_EQ(ReadContactLines(base::TextLines(base::EncodeTextLines(lines)), lazy, lazyCount), faults);
    EXPECT_EQ(lazyCount, 150);
    EXPECT_EQ(lazy, table);
}

// Here the file has 23 lines, 2 of heading and 21 of fields. The empty line may be missing only
// because nothing follows; any other text in its place is a fault, as the stray line above shows.
TEST(ContactFile, TheLastContactMayEndTheFileWithoutItsEmptyLine)
{
    QStringList lines{QStringLiteral("1"), QString()};
    lines << fields21(QStringLiteral("Smith"), QStringLiteral("0"));
    TContactTable table{};
    int count = 0;
    EXPECT_TRUE(ReadContactLines(lines, table, count).isEmpty());
    EXPECT_EQ(count, 1);
}

TEST(ContactBook, TheSurnameSortPutsCapitalsFirstAndKeepsEqualNamesInOrder)
{
    TContactTable table{};
    // The second name is a tag that tells the two Smiths apart after the sort: c stood before e
    // and must still do so. Capitals have lower character codes than small letters, so smith comes
    // after Taylor, and Smith precedes Smithson as its beginning.
    const char *names[][2] = {{"smith", "a"}, {"Taylor", "b"}, {"Smith", "c"}, {"Smithson", "d"}, {"Smith", "e"}};
    for (int k = 0; k < 5; ++k)
        table[std::size_t(k + 1)] = contact(QLatin1String(names[k][0]), QLatin1String(names[k][1]), "0");
    // The count is passed along because the table has a fixed size; just the first five contacts
    // take part.
    SortContactsBySurname(table, 5);
    QStringList order;
    for (int k = 1; k <= 5; ++k)
        order << table[std::size_t(k)].Surname + QLatin1Char('/') + table[std::size_t(k)].ChristianName;
    EXPECT_EQ(order, (QStringList{"Smith/c", "Smith/e", "Smithson/d", "Taylor/b", "smith/a"}));
}

// The filter is 0 for personal, 1 for business and 2 for both; 0 and 1 match the text of the Type
// field. With 2, 5 and 9 as business contacts, the ten split into three and seven.
TEST(ContactBook, FiltersListTheirRowsAndTheStatusLineCountsThem)
{
    TContactTable table{};
    for (int k = 1; k <= 10; ++k)
        table[std::size_t(k)] = contact(QStringLiteral("S%1").arg(k), QStringLiteral("C"),
                                        k == 2 || k == 5 || k == 9 ? QStringLiteral("1") : QStringLiteral("0"));
    const ContactList business = ListContacts(table, 10, 1);
    EXPECT_EQ(business.Rows, (QStringList{"S2, C", "S5, C", "S9, C"}));
    // Records holds the table index behind each row. A filtered row number is not an index itself:
    // the second business row is contact 5.
    EXPECT_EQ(business.Records, (QVector<int>{2, 5, 9}));
    EXPECT_EQ(ListContacts(table, 10, 0).Rows.size(), 7);
    EXPECT_EQ(ListContacts(table, 10, 2).Rows.size(), 10);

    // The arguments are the filter, the position in the list, the number listed and the number in
    // the book. Under filter 2 the last two are the same, so the total is not given separately.
    EXPECT_EQ(ContactStatusText(1, 1, 3, 10), QStringLiteral(" 1 of 3 Business Contacts; Total: 10"));
    EXPECT_EQ(ContactStatusText(0, 2, 7, 10), QStringLiteral(" 2 of 7 Personal Contacts; Total: 10"));
    EXPECT_EQ(ContactStatusText(2, 4, 10, 10), QStringLiteral(" 4 of 10 Total Contacts"));
}

// Removing 2 of 5 copies S5 into place 2 and lowers the count to 4, while S3 and S4 stay where
// they are. The order is therefore not kept, and an index held for the last contact is out of date
// afterwards.
TEST(ContactBook, RemovingMovesTheLastContactIntoThePlace)
{
    TContactTable table{};
    for (int k = 1; k <= 5; ++k)
        table[std::size_t(k)] = contact(QStringLiteral("S%1").arg(k), QStringLiteral("C"), QStringLiteral("0"));
    int count = 5;
    RemoveContact(table, count, 2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(table[2].Surname, QStringLiteral("S5"));
    EXPECT_EQ(table[4].Surname, QStringLiteral("S4"));
    // The only contact removed leaves an empty book.
    int one = 1;
    RemoveContact(table, one, 1);
    EXPECT_EQ(one, 0);
    // With the book already empty the call must change nothing; otherwise the count would drop to
    // -1.
    RemoveContact(table, one, 1);
    EXPECT_EQ(one, 0);
}

TEST(ContactBook, TheExportIs19LinesAContact)
{
    TContactTable table{};
    TContactRec &c = table[1];
    // This assigns the whole record, so it has to come before the single fields, which it would
    // otherwise reset. Through the reference it all lands in table[1].
    c = contact(QStringLiteral("Smith"), QStringLiteral("Ann"), QStringLiteral("0"));
    c.Title = QStringLiteral("Ms");
    c.Company = QStringLiteral("Acme");
    c.Home = QStringLiteral("01632 960001");
    c.Mobile = QStringLiteral("07700 900001");
    c.Work = QStringLiteral("01632 960002");
    c.Extension = QStringLiteral("12");
    c.Fax = QStringLiteral("01632 960003");
    c.Website = QStringLiteral("www.example.org");
    c.Memo = QStringLiteral("Friend");
    table[2] = contact(QStringLiteral("Jones"), QStringLiteral("Bo"), QStringLiteral("1"));
    const QStringList lines = ContactExportLines(table, 2);
    // Two contacts of 19 lines, filled in or not: a fixed length puts the second one at lines[19]
    // whatever fields the first has.
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines[0], QStringLiteral("Ms Ann Smith"));
    EXPECT_EQ(lines[1], QStringLiteral("Acme"));
    EXPECT_EQ(lines[9], QStringLiteral("Tel. 01632 960001"));
    EXPECT_EQ(lines[10], QStringLiteral("Mob. 07700 900001"));
    EXPECT_EQ(lines[11], QStringLiteral("Work. 01632 960002"));
    EXPECT_EQ(lines[12], QStringLiteral("Ext. 12"));
    EXPECT_EQ(lines[13], QStringLiteral("Fax. 01632 960003"));
    EXPECT_EQ(lines[16], QStringLiteral("Web: www.example.org"));
    EXPECT_EQ(lines[17], QStringLiteral("Friend"));
    EXPECT_EQ(lines[18], QString());
    // Jones has no title, but the space after the title is still written, which gives the leading
    // blank.
    EXPECT_EQ(lines[19], QStringLiteral(" Bo Jones"));
}

// Each line ends with a carriage return and line feed, the last one too. Empty address fields keep
// their lines, so the text has seven lines without the company and eight with it, and Exeter stays
// two lines below the street.
TEST(ContactBook, TheAddressHasTheCompanyOnlyWhenAskedAndKeepsEmptyLines)
{
    TContactRec c = contact(QStringLiteral("Smith"), QStringLiteral("Ann"), QStringLiteral("0"));
    c.Title = QStringLiteral("Ms");
    c.Company = QStringLiteral("Acme");
    c.Address1 = QStringLiteral("1 High Street");
    c.Address3 = QStringLiteral("Exeter");
    EXPECT_EQ(ContactAddressText(c, false),
              QStringLiteral("Ms Ann Smith\r\n1 High Street\r\n\r\nExeter\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(ContactAddressText(c, true),
              QStringLiteral("Ms Ann Smith\r\nAcme\r\n1 High Street\r\n\r\nExeter\r\n\r\n\r\n\r\n"));
}

// Expected entries from the ITU-T E.164 list of assigned country codes.
TEST(DiallingCodes, BothListsHoldTheSameAbout230EntriesInTheirOrders)
{
    const QStringList byCode = DiallingCodesByCode();
    const QStringList byCountry = DiallingCodesByCountry();
    // A range instead of an exact number lets a few entries come or go without a change here.
    EXPECT_GE(byCode.size(), 220);
    EXPECT_LE(byCode.size(), 250);
    // Comparing as sets leaves the order out and checks the contents alone. The next check
    // compares the size of the set with that of the list, so a repeated entry in byCode would
    // show.
    EXPECT_EQ(QSet<QString>(byCode.begin(), byCode.end()), QSet<QString>(byCountry.begin(), byCountry.end()));
    EXPECT_EQ(QSet<QString>(byCode.begin(), byCode.end()).size(), byCode.size());
    for (const char *entry :
         {"1 - Canada",        "1 - United States", "7 - Russia",          "7 - Kazakhstan", "20 - Egypt",
          "27 - South Africa", "33 - France",       "44 - United Kingdom", "49 - Germany",   "55 - Brazil",
          "61 - Australia",    "81 - Japan",        "86 - China",          "91 - India",     "234 - Nigeria",
          "353 - Ireland",     "380 - Ukraine",     "886 - Taiwan",        "972 - Israel",   "998 - Uzbekistan"})
        EXPECT_TRUE(byCode.contains(QLatin1String(entry))) << entry;
    // By code: the digits compared as text.
    EXPECT_EQ(byCode.first(), QStringLiteral("1 - American Samoa"));
    EXPECT_LT(byCode.indexOf(QStringLiteral("20 - Egypt")), byCode.indexOf(QStringLiteral("211 - South Sudan")));
    // This pair and the next tell text order from number order: as text 299 comes before 30 and
    // 692 before 7, where as numbers they would be the other way round.
    EXPECT_LT(byCode.indexOf(QStringLiteral("299 - Greenland")), byCode.indexOf(QStringLiteral("30 - Greece")));
    EXPECT_LT(byCode.indexOf(QStringLiteral("692 - Marshall Islands")), byCode.indexOf(QStringLiteral("7 - Russia")));
    EXPECT_EQ(byCode.last(), QStringLiteral("998 - Uzbekistan"));
    // By country: the names in alphabetical order.
    EXPECT_EQ(byCountry.first(), QStringLiteral("93 - Afghanistan"));
    EXPECT_EQ(byCountry.last(), QStringLiteral("263 - Zimbabwe"));
    for (int i = 1; i < byCountry.size(); ++i) {
        // Everything after the first " - " is the country's name, so a name with the same
        // separator inside it stays whole. Neighbours may compare equal, and capitals make no
        // difference.
        const QString a = byCountry[i - 1].section(QStringLiteral(" - "), 1);
        const QString b = byCountry[i].section(QStringLiteral(" - "), 1);
        EXPECT_LE(QString::compare(a, b, Qt::CaseInsensitive), 0) << a.toStdString() << " / " << b.toStdString();
    }
}
