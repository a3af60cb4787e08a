// The step a message of the program gives to mend a file or folder, taken as the user would take
// it: the shell commands the message names, run as the user types them.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testsupport {

// The commands a message gives as its step, in their order ("chmod u+rw "..."", "chmod u+w
// "..."", "chmod -R u+rwX "..."", "mv "..." "..."" or "cp "..." ""..."); empty when it gives none.
inline QStringList StepCommands(const QString &message)
{
    static const QRegularExpression command(QStringLiteral("(chmod (-R )?u\\+[rwxX]+|mv|cp) \"[^\"]*\"( \"[^\"]*\")?"));
    QStringList commands;
    for (auto it = command.globalMatch(message); it.hasNext();)
        commands << it.next().captured(0);
    return commands;
}

// The first of them; empty when it gives none.
inline QString StepCommand(const QString &message) { return StepCommands(message).value(0); }

// Runs the command through the shell; true when it ran and succeeded.
inline bool RunStep(const QString &command)
{
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    return shell.waitForFinished(30000) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

}  // namespace testsupport
