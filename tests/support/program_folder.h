// The program folder for a test that works in a folder of its own (the fake platform's, or one
// without a whole fake platform): set as a start sets it, and the one before back when the scope
// ends.
#pragma once

#include "base/own_folder.h"

#include <QString>

namespace testsupport {

class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const QString &folder) : before_(base::ProgramFolder())
    {
        base::SetProgramFolder(folder);
    }
    ~ProgramFolderScope() { base::SetProgramFolder(before_); }
    ProgramFolderScope(const ProgramFolderScope &) = delete;
    ProgramFolderScope &operator=(const ProgramFolderScope &) = delete;

private:
    QString before_;
};

}  // namespace testsupport
