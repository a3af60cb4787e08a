#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace app {

// The font files among `files` (names in the folder `folder`) that already exist byte for byte
// in one of `systemDirs` or their subfolders under the same file name: the system provides that
// face, so registering the program's copy again adds nothing but start-up time. A same-named
// file of another size or other bytes is not the same face.
QSet<QString> FontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs);

// The font files directly in `folder` (.ttf, .otf, .fon in any case) that can be read, by name
// without regard to case.
QStringList FontFilesIn(const QString &folder);

}  // namespace app
