#include "base/steps.h"

#include "base/own_folder.h"

#include <QMutex>
#include <QMutexLocker>

namespace base {

namespace {

QMutex startLock;
QString startedAs = QStringLiteral("velmiro");
bool chosenFolder = true;

}  // namespace

QString ShellWord(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

QString ShellCommand(const QString &words, const QStringList &paths)
{
    QString command = words;
    for (const QString &path : paths)
        command += QLatin1Char(' ') + ShellWord(path);
    return command;
}

void SetHowVelmiroStarts(const QString &program, bool folderChosen)
{
    const QMutexLocker hold(&startLock);
    startedAs = program;
    chosenFolder = folderChosen;
}

QString VelmiroCommand(const QString &options)
{
    QString program;
    bool chosen = true;
    {
        const QMutexLocker hold(&startLock);
        program = startedAs;
        chosen = chosenFolder;
    }
    // The program's own name stands alone; a path is one word, whatever it holds.
    QString command = program == QLatin1String("velmiro") ? program : ShellWord(program);
    // A default folder named with --appdir would keep the settings store in it: the command
    // names the folder exactly when the start was given it.
    const QString folder = ProgramFolder();
    if (chosen && !folder.isEmpty())
        command += QStringLiteral(" --appdir ") + ShellWord(folder);
    return command + QLatin1Char(' ') + options;
}

}  // namespace base
