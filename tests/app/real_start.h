// Starts of the real program, offscreen and unattended (its message boxes written to its standard
// error and answered as a user who agrees would), on a program folder of its own: shared by the
// tests that start the program as a user does.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace realstart {

inline const QString kProgram = QStringLiteral(VELMIRO_PROGRAM);
inline const QString kFactory = QStringLiteral(VELMIRO_FACTORY_DIR);

enum class Outcome { Up, Stopped, Crashed, Hung };

// One runtime folder (a private one, as the session's is) for the test and every start of the
// program: the program listens there, and the test asks there whether it is up.
QString runtimeDir();

// One start of the real program on a folder, with a home of its own.
struct Start {
    QTemporaryDir home;
    QProcess process;
    QString output;  // standard error: the log lines and the unattended message boxes
    int exitCode = -1;
    QString factory = kFactory;  // the installed factory tree
    QStringList wrapper;         // a command the program is started through, with its arguments
    QString homeDir;             // the home it runs with; empty: home, its own
    // Started on the folder given (--appdir); else on the user's own default folder (which
    // must be the one appDir names: homeDir's data/velmiro).
    bool chosenFolder = true;

    void begin(const QString &appDir, const QStringList &options = {});
    // A command the user types in a shell, with the environment a start has.
    void beginCommand(const QString &command);
    // Waits until the program ends, or answers that its start-up is over (it shows its
    // window when asked); a start that does neither within a long time has hung. moreAsks more
    // answers are waited for before the program is ended: the work its first paint leaves for
    // the event loop (the fonts it does without until then) is done by the second.
    Outcome wait(const QString &appDir, int moreAsks = 0);
    // Waits while the program runs until its output holds text (a message shown while the
    // window is up); answers whether it does.
    bool waitForOutput(const QString &text, int timeoutMs = 120000);
    void end();
};

// A program folder as the user's after some starts: the factory files, the fourth start next,
// on the page the settings name (the Calendar page, as the factory's).
QString makeFolder(const QTemporaryDir &dir, int startPage = 0);
// The same at the path app.
QString makeFolderAt(const QString &app, int startPage = 0);

// The message boxes in a start's output, as its unattended boxes write them.
QStringList messages(const QString &output);
// A message of the program as its unattended box writes it.
QString shownAs(const char *kind, const QString &text);

// A start with --factory-settings on the folder, which restores them all and ends.
void factorySettingsStart(const QString &app, const std::string &label);

// Bytes of no meaning, the same for the same seed.
QByteArray randomBytes(qint64 size, quint32 seed);

}  // namespace realstart
