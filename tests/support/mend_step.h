// The step a message of the program gives to mend a file or folder, taken as the user would take
// it: the shell commands the message names, run as the user types them.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testsupport {

// One word of the shell as the messages quote a path: in single quotes (a quote in it as '\''),
// or in double quotes.
inline const QString kShellWord = QStringLiteral("(?:'[^']*'(?:\\\\''[^']*')*|\"[^\"]*\")");

// The commands a message gives as its step, in their order ("chmod u+rw '...'", "chmod u+w
// '...'", "chmod -R u+rwX '...'", "rm '...'", "mv '...' '...'" or "cp '...' '...'"); empty when
// it gives none.
inline QStringList StepCommands(const QString &message)
{
    static const QRegularExpression command(
        QStringLiteral("(?:chmod (?:-R )?u\\+[rwxX]+|mv|cp|rm)(?: %1){1,2}").arg(kShellWord));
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

// The commands that start Velmiro a message gives as its step ("velmiro --appdir '/x y'
// --restore-locations"), in their order; empty when it gives none.
inline QStringList VelmiroCommands(const QString &message)
{
    static const QRegularExpression command(
        QStringLiteral("(?:velmiro|'[^']*/velmiro')(?: --appdir %1)?(?: --[a-z-]+)+").arg(kShellWord));
    QStringList commands;
    for (auto it = command.globalMatch(message); it.hasNext();)
        commands << it.next().captured(0);
    return commands;
}

// The options such a command gives Velmiro, the folder aside ("--restore-locations").
inline QString VelmiroOptions(const QString &command)
{
    static const QRegularExpression options(QStringLiteral("((?: --[a-z-]+)+)$"));
    const QString found = options.match(command).captured(1);
    return found.mid(found.startsWith(QLatin1Char(' ')) ? 1 : 0);
}

}  // namespace testsupport
