// Files that belong together (the settings files one Save writes, the files a restore puts
// back): gathered first, then written as one change through base::ReplaceFilesTogether, so that
// they all land or none do, and a kill among their renames is finished by the next start
// (RemoveInterruptedWrites). A file whose bytes would not change is not written at all.
#pragma once

#include "base/ini_file.h"
#include "base/text_file_io.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace base {

class FileSet {
public:
    // The file at path, whole, with bytes; what stands at its name is met as atTheName says.
    void replace(const QString &path, const QByteArray &bytes, AtTheName atTheName = AtTheName::TheFileRead);
    // A copy of the file at source (read as ReadWholeFile reads it) into target, whatever stands
    // there (a restore's file).
    void copy(const QString &source, const QString &target);
    // The INI file at path, as it is on the disk with edit applied (a missing file starts
    // empty). Edits of one file in one set add up.
    void editIni(const QString &path, const std::function<void(IniFile &)> &edit);

    // Why the set cannot be written, one line a file (a file that cannot be read, a copy's
    // source missing); empty while it can.
    const QStringList &failures() const { return failures_; }
    // Writes the files that change, as one change, unless a failure was met: all or nothing.
    // False with failures() saying why; nothing on the disk changed then.
    bool commit();

private:
    struct Pending {
        QByteArray bytes;
        AtTheName atTheName = AtTheName::TheFileRead;
        bool isIni = false;
        IniFile ini;
        QByteArray before;  // the file's bytes as read (for an INI file: as read and written back)
        bool unchanged = false;
    };
    Pending &at(const QString &path);

    std::map<QString, Pending> files_;  // by clean absolute path
    QStringList failures_;
};

}  // namespace base
