// The quotations: Data\QUOTES.DAT holds records of 768 bytes one after another, no header; a
// record is three short strings (the text, the author and the type), each a length byte and 255
// character bytes. The record number (0-based) is its place in the file.
//
// The file is read once at start-up and kept for the whole run with a current position (the
// record shown). Every change replaces the file whole through base::ReplaceFile: a
// failed write leaves the old file and the records in memory as they were. A file that is
// there but could not be read whole is never written over.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace organiser {

inline constexpr int QuoteRecordBytes = 768;
inline constexpr int QuoteFieldBytes = 256;  // the length byte and 255 character bytes
inline constexpr int QuoteTextMax = 255;

struct TQuoteRec {
    QString Quote;  // line breaks are '\n' here, CR LF in the file
    QString Author;
    QString Category;  // the "type"
    friend bool operator==(const TQuoteRec &, const TQuoteRec &) = default;
};

// One field as the file stores it: Windows-1252 when every character has a code there, else
// UTF-8 (which a Windows-1252 reader shows as odd letters, but nothing typed is lost); line
// breaks as CR LF; cut to 255 bytes, never inside a character or between CR and LF.
QByteArray EncodeQuoteField(const QString &text);
// A stored field's text bytes (without the length byte): UTF-8 when they are valid UTF-8 with
// any byte above 0x7F, else Windows-1252; CR LF and lone CR become '\n'.
QString DecodeQuoteField(const QByteArray &bytes);

// A record's 768 bytes; the bytes after each text are zero.
QByteArray EncodeQuoteRecord(const TQuoteRec &record);
// Reads a record from 768 bytes at data.
TQuoteRec DecodeQuoteRecord(const char *data);

// Whether a stored field's text bytes (without the length byte) are text as the program writes
// it: characters of Windows-1252 (or UTF-8), with no control character but the line break and
// the tab.
bool IsQuoteFieldText(const QByteArray &bytes);

// Reads the file's bytes as records. A size that is not a whole number of records, or a record
// whose fields are not text (IsQuoteFieldText), answers false with the fault in problem; the
// whole records that are quotations are kept, in their order.
bool DecodeQuoteFile(const QByteArray &bytes, QVector<TQuoteRec> &records, QString *problem);

// Which field a search compares.
enum class QuoteField { Author, Category };
// The first record from `from` on whose field equals text exactly (case counts); -1 when none.
int FindQuote(const QVector<TQuoteRec> &records, QuoteField field, const QString &text, int from);

// The export: for each record four lines: "k/n", the quote in double quotes (its own line
// breaks kept as lines), the author and an empty line. The type is not exported.
QStringList QuoteExportLines(const QVector<TQuoteRec> &records);

class QuoteFile {
public:
    enum class Opened {
        Read,     // the file was read whole
        Created,  // it was missing and has been made empty
        Faulty,   // it is there but could not be read (whole): problem says why; never written
    };
    // Reads the file at path (missing: made empty). Position goes to 0.
    Opened Open(const QString &path, QString *problem);

    const QString &Path() const { return path_; }
    int Size() const { return int(records_.size()); }
    bool IsEmpty() const { return records_.isEmpty(); }
    const QVector<TQuoteRec> &Records() const { return records_; }
    // The record at r (0..Size() - 1).
    const TQuoteRec &Record(int r) const { return records_.at(r); }

    // The current record; kept inside 0..Size() - 1 by every change (0 for an empty file).
    int Position = 0;

    // Each change writes the whole file; false, with the reason in error and nothing changed,
    // when it could not be written.
    bool Append(const TQuoteRec &record, QString *error);
    bool Overwrite(int r, const TQuoteRec &record, QString *error);
    // The record takes place r; the records from r on move one place up.
    bool Insert(int r, const TQuoteRec &record, QString *error);
    bool Remove(int r, QString *error);

private:
    bool Replace(const QVector<TQuoteRec> &next, QString *error);
    QString path_;
    QVector<TQuoteRec> records_;
    QString refusal_;  // why the file is not to be written, when it was not read whole
};

}  // namespace organiser
