/*
 * Converts the contact table to and from the lines of its file, and sorts, filters, exports and
 * removes contacts. Records occupy places 1 to count of the table, and place 0 is not used here.
 * Reading and writing both walk ContactFields, so they agree on the order of lines. Reading
 * reports its faults as texts and keeps the contacts it got through. Sorting and removal move
 * records, so record numbers taken from ListContacts before them no longer hold.
 */
#include "organiser/core/contacts.h"

#include <utility>

namespace organiser {

// This order is the order of the lines in the file. Changing it would load existing files into the
// wrong fields.
const std::array<ContactField, ContactFieldCount> ContactFields = {
    &TContactRec::Title,    &TContactRec::Surname,  &TContactRec::ChristianName, &TContactRec::Company,
    &TContactRec::JobTitle, &TContactRec::Website,  &TContactRec::Address1,      &TContactRec::Address2,
    &TContactRec::Address3, &TContactRec::Address4, &TContactRec::Address5,      &TContactRec::Address6,
    &TContactRec::Home,     &TContactRec::Mobile,   &TContactRec::Work,          &TContactRec::Extension,
    &TContactRec::Fax,      &TContactRec::EMail1,   &TContactRec::EMail2,        &TContactRec::Memo,
    &TContactRec::Type,
};

namespace {

// Stands in for a line break inside a field, because each field must stay on one line of the file.
constexpr QChar kNoteLineSeparator(0x2028);

QString FieldToFile(QString text)
{
    // The pair has to be replaced first; otherwise the two single replacements would turn one
    // "\r\n" into two separators.
    text.replace(QStringLiteral("\r\n"), QString(kNoteLineSeparator));
    text.replace(QLatin1Char('\r'), kNoteLineSeparator);
    text.replace(QLatin1Char('\n'), kNoteLineSeparator);
    return text;
}

// Every kind of line break comes back as a plain "\n", whatever it was before saving.
QString FieldFromFile(QString text) { return text.replace(kNoteLineSeparator, QLatin1Char('\n')); }

QString AtLine(int line, const QString &fault) { return QStringLiteral("line %1: %2").arg(line).arg(fault); }

}  // namespace

namespace {

// One body serves both line containers, which only need value, size and indexing.
template <typename Lines>
QStringList readContactLines(const Lines &lines, TContactTable &table, int &count)
{
    // The count rises only once a contact is stored, so after an early return it still tells how
    // many complete contacts the table holds.
    count = 0;
    QStringList faults;
    bool ok = false;
    const QString countText = lines.value(0).trimmed();
    int n = countText.toInt(&ok);
    if (!ok || n < 0) {
        faults << AtLine(1, QStringLiteral("the count \"%1\" is not a number of contacts").arg(countText));
        return faults;
    }
    if (n > MaxContacts) {
        faults << AtLine(1, QStringLiteral("the count %1 is more than the %2 contacts the book holds; the first %2 "
                                           "are read")
                                .arg(n)
                                .arg(MaxContacts));
        n = MaxContacts;
    }
    int at = 2;  // 0-based index of the next contact's first line
    for (int k = 1; k <= n; ++k) {
        // This is checked before any field is read, so a cut-off contact is reported and never
        // stored in part.
        if (at + ContactFieldCount > lines.size()) {
            faults << AtLine(int(lines.size()) + 1,
                             QStringLiteral("the file ends inside contact %1 of %2").arg(k).arg(n));
            return faults;
        }
        TContactRec contact;
        for (int i = 0; i < ContactFieldCount; ++i) {
            const QString &text = lines[at + i];
            // An overlong field is reported but still loaded in full.
            if (text.size() > ContactTextMax)
                faults << AtLine(
                    at + i + 1,
                    QStringLiteral("a field of %1 characters, more than %2").arg(text.size()).arg(ContactTextMax));
            contact.*ContactFields[std::size_t(i)] = FieldFromFile(text);
        }
        // A contact with an unknown type is kept as well; ListContacts then shows it only when the
        // filter is 2.
        if (contact.Type != QLatin1String("0") && contact.Type != QLatin1String("1"))
            faults << AtLine(
                at + ContactFieldCount,
                QStringLiteral("the contact type \"%1\" is neither 0 (personal) nor 1 (business)").arg(contact.Type));
        table[std::size_t(k)] = contact;
        count = k;
        at += ContactFieldCount;
        // Each contact ends with an empty line; the last one may end the file instead.
        if (at < lines.size() && !lines[at].isEmpty()) {
            // Reading stops here because the following fields could no longer be matched to their
            // lines. Contact k itself is already stored and counted.
            faults << AtLine(at + 1, QStringLiteral("an empty line was expected after contact %1").arg(k));
            return faults;
        }
        ++at;
    }
    // Blank lines at the end are accepted, and only the first line with text is reported.
    for (int i = at; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) {
            faults << AtLine(i + 1, QStringLiteral("text after the last of the %1 contacts").arg(n));
            break;
        }
    return faults;
}

}  // namespace

QStringList ReadContactLines(const QStringList &lines, TContactTable &table, int &count)
{
    return readContactLines(lines, table, count);
}

QStringList ReadContactLines(const base::TextLines &lines, TContactTable &table, int &count)
{
    return readContactLines(lines, table, count);
}

// Writes the layout that ReadContactLines expects: the count, an empty line, then each contact's
// fields followed by an empty line.
QStringList ContactFileLines(const TContactTable &table, int count)
{
    QStringList lines{QString::number(count), QString()};
    for (int k = 1; k <= count; ++k) {
        for (const ContactField field : ContactFields)
            lines << FieldToFile(table[std::size_t(k)].*field);
        lines << QString();
    }
    return lines;
}

// Neighbours are swapped until a pass makes no swap. Only a strictly greater surname moves, so
// equal surnames keep their order and the loop is sure to end. The comparison is case-sensitive,
// which puts "Zed" before "adam".
void SortContactsBySurname(TContactTable &table, int count)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int k = 1; k < count; ++k)
            if (QString::compare(table[std::size_t(k)].Surname, table[std::size_t(k + 1)].Surname) > 0) {
                std::swap(table[std::size_t(k)], table[std::size_t(k + 1)]);
                swapped = true;
            }
    }
}

// Rows and Records grow together, so a row's index also finds its record number. With types 1, 0,
// 0 and filter 0, the two rows shown map to records 2 and 3.
ContactList ListContacts(const TContactTable &table, int count, int filter)
{
    ContactList list;
    for (int k = 1; k <= count; ++k) {
        const TContactRec &c = table[std::size_t(k)];
        if (filter == 2 || (filter == 0 && c.Type == QLatin1String("0")) ||
            (filter == 1 && c.Type == QLatin1String("1"))) {
            list.Rows << c.Surname + QStringLiteral(", ") + c.ChristianName;
            list.Records << k;
        }
    }
    return list;
}

// Filter 0 with row 2, listCount 5 and count 9 gives " 2 of 5 Personal Contacts; Total: 9".
QString ContactStatusText(int filter, int row, int listCount, int count)
{
    const QString rows = QStringLiteral(" %1 of %2").arg(row).arg(listCount);
    switch (filter) {
    case 0: return rows + QStringLiteral(" Personal Contacts; Total: %1").arg(count);
    case 1: return rows + QStringLiteral(" Business Contacts; Total: %1").arg(count);
    default: return rows + QStringLiteral(" Total Contacts");
    }
}

QStringList ContactExportLines(const TContactTable &table, int count)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k) {
        const TContactRec &c = table[std::size_t(k)];
        // Empty fields still get their line, so each contact has 17 lines before its memo.
        lines << c.Title + QLatin1Char(' ') + c.ChristianName + QLatin1Char(' ') + c.Surname << c.Company << c.JobTitle
              << c.Address1 << c.Address2 << c.Address3 << c.Address4 << c.Address5 << c.Address6
              << QStringLiteral("Tel. ") + c.Home << QStringLiteral("Mob. ") + c.Mobile
              << QStringLiteral("Work. ") + c.Work << QStringLiteral("Ext. ") + c.Extension
              << QStringLiteral("Fax. ") + c.Fax << c.EMail1 << c.EMail2 << QStringLiteral("Web: ") + c.Website;
        // A memo takes one line for each of its own, and an empty memo still adds one empty line.
        lines << c.Memo.split(QLatin1Char('\n'));
        lines << QString();
    }
    return lines;
}

QString ContactAddressText(const TContactRec &c, bool withCompany)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = c.Title + QLatin1Char(' ') + c.ChristianName + QLatin1Char(' ') + c.Surname + crlf;
    if (withCompany)
        text += c.Company + crlf;
    // Unused address lines are kept as blank lines, and the text ends with a line break.
    for (const QString *line : {&c.Address1, &c.Address2, &c.Address3, &c.Address4, &c.Address5, &c.Address6})
        text += *line + crlf;
    return text;
}

void RemoveContact(TContactTable &table, int &count, int index)
{
    if (index < 1 || index > count)
        return;
    // The last record fills the gap, so nothing else shifts but a sorted table loses its order.
    // With count 5 and index 2, record 5 moves to place 2, place 5 is blanked and count becomes 4.
    // If index is the last record, it is simply blanked.
    table[std::size_t(index)] = table[std::size_t(count)];
    table[std::size_t(count)] = TContactRec{};
    --count;
}

}  // namespace organiser
