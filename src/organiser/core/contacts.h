// The contacts: up to 150 people or firms in Data\CONTACTS.TXT: line 1 the count, line 2
// empty, then each contact's 21 fields one to a line, followed by an empty line.
//
// A field never holds a line break in the file: a line break typed into the comments is
// written as U+2028 (LINE SEPARATOR), which no file of the Windows program can hold, and read
// back as a line break.
#pragma once

#include "base/text_file_io.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace organiser {

inline constexpr int MaxContacts = 150;
inline constexpr int ContactFieldCount = 21;
inline constexpr int ContactTextMax = 255;

struct TContactRec {
    QString Title, Surname, ChristianName, Company, JobTitle, Website;
    QString Address1, Address2, Address3, Address4, Address5, Address6;
    QString Home, Mobile, Work, Extension, Fax, EMail1, EMail2;
    QString Memo;  // line breaks are '\n' here
    QString Type;  // "0" personal, "1" business
    friend bool operator==(const TContactRec &, const TContactRec &) = default;
};

// The fields in their order in the file.
using ContactField = QString TContactRec::*;
extern const std::array<ContactField, ContactFieldCount> ContactFields;

// Records 1..count; record 0 is a spare slot that is never listed.
using TContactTable = std::array<TContactRec, MaxContacts + 1>;

// Reads the file's lines into table[1..count]. Faults (a count that is not 0..150, a file
// that ends inside a contact, a missing empty line, a type other than "0" or "1", a field of
// more than 255 characters) are answered one sentence each naming the line; the contacts read
// whole before a fault are kept.
QStringList ReadContactLines(const QStringList &lines, TContactTable &table, int &count);
// The same from a file's lines decoded as they are read: those after the contacts read are not,
// but for the first that holds more than blanks.
QStringList ReadContactLines(const base::TextLines &lines, TContactTable &table, int &count);
QStringList ContactFileLines(const TContactTable &table, int count);

// Sorts records 1..count by surname in the text's code order (capitals before small letters,
// a prefix before its extensions); contacts of one surname keep their order.
void SortContactsBySurname(TContactTable &table, int count);

// The rows listed for a filter (0 personal, 1 business, 2 all): "Surname, ChristianName" and
// the record each row shows.
struct ContactList {
    QStringList Rows;
    QVector<int> Records;
};
ContactList ListContacts(const TContactTable &table, int count, int filter);

// The status line for row (1-based; 0 when none is selected) of listCount rows.
QString ContactStatusText(int filter, int row, int listCount, int count);

// The export: 19 lines for each contact (see the contacts page).
QStringList ContactExportLines(const TContactTable &table, int count);

// The postal address as the address button copies it: the name, the company when asked for,
// the six address lines, each line ended by CR LF.
QString ContactAddressText(const TContactRec &contact, bool withCompany);

// Removes record index (1..count): the last record takes its place.
void RemoveContact(TContactTable &table, int &count, int index);

}  // namespace organiser
