#pragma once

#include "app/core/font_verdicts.h"

#include <QFont>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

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
// file of another size or other bytes is not the same face. The files among `anyName` (kept under
// names of the program's own) are looked for by their bytes under whatever name.
QSet<QString> FontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                const QSet<QString> &anyName = {});

// Whether two files of `size` bytes hold the same bytes.
using SameBytes = std::function<bool(const QString &a, const QString &b, qint64 size)>;
bool SameFileBytes(const QString &a, const QString &b, qint64 size);

// As FontsTheSystemHas, taking from `known` the verdict of each file it holds for the same
// folders, whose files are still as they were then: the program's file, and the system's file
// it was found identical to. The other files are compared (by `same`), and `known` is brought
// up to date with what was found; `changed` tells whether it differs from what it held. A file
// the system held no copy of stays so until the program's file or the folders change: registering
// it although the system has since gained the same face draws nothing different.
QSet<QString> FontsTheSystemHasKnown(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                     FontVerdicts &known, bool &changed, const SameBytes &same = SameFileBytes,
                                     const QSet<QString> &anyName = {});

// The font files directly in `folder` (.ttf, .otf, .fon in any case), by name without regard to
// case: the plain files and the links among them, whose reading names them.
QStringList FontFilesIn(const QString &folder);

// FontsTheSystemHas for every font file in `folder`, begun now on a thread of its own, so that
// it runs beside what the caller does next (a first start compares the factory's copies of the
// program's fonts while the toolkit starts). Replaces a check begun earlier and not taken.
void BeginFontCheck(const QString &folder, const QStringList &systemDirs);
// What the check begun for the same folder and system folders found among `files`, waited for;
// false when none was begun for them. A check is taken once.
bool TakeFontCheck(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                   QSet<QString> &found);
// Waits for a check begun and not taken: a start that ends before it takes the check (a stop, an
// --abandon) ends after it, since the check reads through what the program's end takes down.
void EndFontCheck();

}  // namespace app
