#include "base/file_looks.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>

namespace base {

bool PlainFileAt(const QString &path, qint64 *size)
{
    if (path.isEmpty())
        return false;
    // Below the program folder the stamp is of what stands at the name itself.
    if (const FileStamp stamp = StampOnDisk(path, true); stamp.exists) {
        if (size)
            *size = stamp.size;
        return true;
    }
    if (const QString link = LinkOnTheWay(path); !link.isEmpty())
        LinkNotRead(link, QDir::cleanPath(link) != QDir::cleanPath(path));
    return false;
}

}  // namespace base
