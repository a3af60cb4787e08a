// Looks at what stands at a path, for code that asks before it reads, plays or shows a file:
// the door's own answer (own_folder.h), so that below the program folder nothing is looked at
// through a link, as nothing is read through one.
#pragma once

#include <QString>

namespace base {

// Whether a plain file stands at path, with its size (when asked); no byte of it is read.
// Below the program folder a link at path or on its way is no file: what it leads to is not
// looked at, and the link is named as a read of the file would name it (LinkNotRead), for the
// user to be told once. Elsewhere (a file the user chose, the installed files) a link of the
// user's to a plain file is one.
bool PlainFileAt(const QString &path, qint64 *size = nullptr);

}  // namespace base
