// What the last start found when it compared the program's font files with the system's: for
// each file, the system's file that holds the same bytes under its name, or none. A later start
// that finds both files as they were takes the answer instead of walking the system's font
// folders and reading every face again.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

// What proves a file unchanged without reading it: where it lies and its size and times as
// stat(2) gives them. Any write, rename onto it or change of its mode moves the status-change
// time; a file put in its place has another inode.
struct FileKey {
    qint64 device = 0, inode = 0, size = 0, modifiedNs = 0, changedNs = 0;
    friend bool operator==(const FileKey &, const FileKey &) = default;
};

// The key of the plain file at path (links are followed); false when there is none.
bool KeyOfFile(const QString &path, FileKey &key);

struct FontVerdict {
    QString file;        // the program's file name in its fonts folder
    FileKey program;     // that file as it was compared
    QString systemPath;  // the system's identical file; empty: the system holds none
    FileKey system;      // that file as it was compared (only with a systemPath)
    // The family the file holds, kept (only with a systemPath) for a file whose name is mapped to
    // its family: with the system's copy standing in, the program's is not registered to learn it.
    QString family;
    friend bool operator==(const FontVerdict &, const FontVerdict &) = default;
};

// The verdicts hold for the program's fonts folder and the system's font folders (in order)
// they were found for.
struct FontVerdicts {
    QString folder;
    QStringList systemDirs;
    QList<FontVerdict> fonts;
    friend bool operator==(const FontVerdicts &, const FontVerdicts &) = default;
};

// Limits on what is read back: far above the few dozen fonts a program folder holds.
inline constexpr int kMaxFontVerdicts = 1024;
inline constexpr qint64 kMaxFontVerdictsFileBytes = 256 * 1024;

// The verdicts as the text of their file, and back. Decoding is all or nothing: anything
// malformed, out of range or beyond the limits answers false and leaves `out` empty.
QByteArray EncodeFontVerdicts(const FontVerdicts &verdicts);
bool DecodeFontVerdicts(const QByteArray &bytes, FontVerdicts &out);

}  // namespace app
