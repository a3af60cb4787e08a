#pragma once

#include <QFont>
#include <QSet>
#include <QString>
#include <QStringList>

namespace app {

// The window's font, which every control takes unless it sets its own: one of the program's
// font names (8 points at 96 dots per inch, 11 pixels).
inline constexpr char kWindowFontName[] = "MS Sans Serif";
inline constexpr int kWindowFontPixels = 11;

// The program's own font names and the families that stand in for them.
struct FontStandIn {
    const char *programName;
    const char *family;
};
extern const FontStandIn kFontStandIns[5];

// The family standing in for one of the program's font names; any other name is its own family.
QString StandInFamily(const QString &name);

// A font of the family standing in for `name`, as QFont(name, pointSize) would be. Asking for
// the stand-in itself spares the toolkit a failed match and the system's fallback query for a
// name no installed font has, before it tries the substitution.
QFont ProgramFont(const QString &name, int pointSize = -1);

// The font files among `files` (names in the folder `folder`) that already exist byte for byte
// in one of `systemDirs` or their subfolders under the same file name: the system provides that
// face, so registering the program's copy again adds nothing but start-up time. A same-named
// file of another size or other bytes is not the same face.
QSet<QString> FontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs);

// The font files directly in `folder` (.ttf, .otf, .fon in any case) that can be read, by name
// without regard to case.
QStringList FontFilesIn(const QString &folder);

}  // namespace app
