// The program's INI files: "[Section]" lines followed by "key=value" lines. Unlike QSettings
// the key text is kept exactly: the trailing ": ", ":" or blank of keys such as
// "Distance Type: ", "Locked Zoom:" and "Chime " is part of the file format. Section and key
// names match without regard to case; the order of sections, keys and any other lines is kept,
// so rewriting a file changes only the values written.
#pragma once

#include "base/text_file_io.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <unordered_map>
#include <vector>

namespace base {

class IniFile {
public:
    // Parses file bytes (LF or CR LF; UTF-8, or Windows-1252 where a line is not UTF-8).
    // Never fails: a line that is neither a section header nor "key=value" is kept as it is.
    static IniFile parse(const QByteArray &bytes);
    // The text as written to disk: UTF-8, every line ended by CR LF.
    QByteArray serialize() const;

    // Reads the file at path. False, with the reason in error, when it cannot be read (missing,
    // unreadable, or larger than kMaxSettingsFileBytes; found tells which); the object is
    // then empty, so reads give their defaults.
    bool load(const QString &path, QString *error = nullptr, base::FileRead *found = nullptr);
    // Reads the file a write is about to update: a missing file reads as empty. False, with the
    // reason in error, when a file is there but could not be read (no permission, far too
    // large): the caller then leaves it alone, since its keys would be lost.
    bool loadForUpdate(const QString &path, QString *error = nullptr);
    // Replaces the file at path as a whole (temporary file, then rename), without the lines that
    // are not settings (strayLineCount). A file loaded with such lines is damaged: the bytes read
    // are first kept whole beside it, at KeptAsidePath, so that nothing of it is lost. False, with
    // a reason naming the file, when it cannot; the file on disk is then as it was.
    bool save(const QString &path, QString *error = nullptr) const;
    // Where save keeps a damaged file: "<path>.damaged", or with a number where that is taken.
    static QString KeptAsidePath(const QString &path);
    // The bytes of a damaged file as load read them, which a write keeps aside; empty when the
    // file read held settings alone, or none was read.
    const QByteArray &damagedBytes() const { return damagedBytes_; }

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    // Lines that are neither a section header, a "key=value" line, a blank line nor a comment
    // (";" or "#"), or are not text at all: the marks of a file cut short or damaged. They are
    // read as nothing and never written back.
    int strayLineCount() const;
    // The value of the first matching key of the first matching section.
    std::optional<QString> value(const QString &section, const QString &key) const;
    QStringList sectionNames() const;
    QStringList keys(const QString &section) const;

    // Typed reads. A missing key, or a value not of the type, gives def.
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    // Read as an integer: any non-zero value is true.
    bool readBool(const QString &section, const QString &key, bool def) const;
    // "dd/mm/yyyy" (one-digit day and month accepted), whatever the user's locale.
    QDate readDate(const QString &section, const QString &key, const QDate &def) const;

    // Writes replace the value of an existing key in place; a new key goes after the last key
    // of its section, a new section at the end of the file. A line break inside a value is
    // written as a blank, so a value can never start a line of its own.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);  // "1" / "0"
    void writeDate(const QString &section, const QString &key, const QDate &value);

    // The value rules on their own, for callers that hold the text already.
    static std::optional<int> parseInteger(const QString &text);
    static std::optional<QDate> parseDate(const QString &text);
    static QString formatDate(const QDate &date);

private:
    struct Line {
        bool isEntry = false;
        QString key;   // entries: the text before the first '='
        QString text;  // entries: the value; other lines: the whole line
        bool isStray() const;
    };
    // Names compared without regard to case, hashed by their case-folded characters: the key
    // text of the line is the map's key as it stands, so neither an index nor a look-up copies it.
    struct FoldedHash {
        std::size_t operator()(const QString &name) const;
    };
    struct FoldedEqual {
        bool operator()(const QString &a, const QString &b) const;
    };
    using NameIndex = std::unordered_map<QString, int, FoldedHash, FoldedEqual>;

    struct Section {
        QString name;
        QString header;  // the header line as read, so an untouched file is rewritten unchanged
        std::vector<Line> lines;
        // The first entry of each case-folded key: a start reads some five hundred keys, and a
        // walk of the section comparing names without case for each cost more than the reading.
        NameIndex firstEntry;
        void indexEntries();
    };

    const Section *findSection(const QString &name) const;
    Section &sectionForWrite(const QString &name);
    const Line *findEntry(const QString &section, const QString &key) const;

    std::vector<Line> preamble_;  // lines before the first section
    // The bytes of a file loaded with stray lines, until save has kept them aside.
    mutable QByteArray damagedBytes_;
    std::vector<Section> sections_;
    NameIndex firstSection_;  // case-folded name -> index of its first section
};

}  // namespace base
