// The rules of docs/ARCHITECTURE.md that can be read off the sources, each checked over every
// file of src/: a rule broken names the file and the line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct SourceLine {
    QString file;  // relative to src/
    int number;
    QString text;
};

// Every line of every source file of src/, comments and all.
const std::vector<SourceLine> &sourceLines()
{
    static const std::vector<SourceLine> lines = [] {
        std::vector<SourceLine> all;
        const QDir src(QStringLiteral(VELMIRO_SOURCE_DIR "/src"));
        QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            int number = 0;
            for (const QByteArray &line : f.readAll().split('\n'))
                all.push_back({src.relativeFilePath(path), ++number, QString::fromUtf8(line)});
        }
        return all;
    }();
    return lines;
}

// The lines of files the predicate takes that match the pattern, as "file:line: text".
QStringList matching(const QRegularExpression &pattern, const std::function<bool(const QString &file)> &inFile)
{
    QStringList found;
    for (const SourceLine &l : sourceLines())
        if (inFile(l.file) && pattern.match(l.text).hasMatch())
            found << QStringLiteral("%1:%2: %3").arg(l.file).arg(l.number).arg(l.text.trimmed());
    return found;
}

bool isCore(const QString &file)
{
    return file.contains(QLatin1String("/core/")) || file.startsWith("astronomy/lunar_dx/");
}

TEST(HouseRules, TheFilesAreThere) { ASSERT_GT(sourceLines().size(), 50000u); }

// Dependencies point down: a core includes no window module's header, nothing of app/ but its
// core, and no control of ui/.
TEST(HouseRules, NoCoreIncludesAWindowModuleAppOrControlHeader)
{
    const QRegularExpression windowHeader(QStringLiteral(
        R"(#include\s+"(app|calendar|astronomy|organiser|worldtime|print|reports|utilities|ui)/[A-Za-z0-9_]+\.h")"));
    EXPECT_EQ(matching(windowHeader, isCore).join('\n').toStdString(), "");
}

// The system is called by platform/ (its stand-ins for the Windows services) and base/ (the door
// to the disk) only: no other file includes the system's own headers.
TEST(HouseRules, OnlyThePlatformAndTheDiskDoorCallTheSystem)
{
    const QRegularExpression systemHeader(
        QStringLiteral(R"(#include\s+<(unistd|fcntl|dirent|signal|poll|spawn|dlfcn|pwd|grp|termios|sys/\w+)\.h>)"));
    EXPECT_EQ(matching(systemHeader,
                       [](const QString &file) {
                           return !file.startsWith(QLatin1String("platform/")) &&
                                  !file.startsWith(QLatin1String("base/"));
                       })
                  .join('\n')
                  .toStdString(),
              "");
}

// No control is looked up by its name in src/: a typo must fail to compile. Only the user-action
// helpers, which tests drive, find controls by name.
TEST(HouseRules, NoControlIsLookedUpByName)
{
    const QRegularExpression lookup(QStringLiteral(R"(\bfindChild(ren)?\s*<)"));
    EXPECT_EQ(matching(lookup, [](const QString &file) { return !file.startsWith(QLatin1String("ui/user_actions")); })
                  .join('\n')
                  .toStdString(),
              "");
}

// Every modal box runs through platform::ExecBox: the only exec() of a box is ExecBox's own; the
// others are the applications'.
TEST(HouseRules, EveryModalBoxRunsThroughExecBox)
{
    const QRegularExpression exec(QStringLiteral(R"(\b(\w+)\s*(\.|->)\s*exec\s*\(\s*\))"));
    const std::set<QString> allowed = {"platform/box_owner.cpp: box", "platform/fetch_main.cpp: app",
                                       "app/main.cpp: app"};
    QStringList others;
    for (const SourceLine &l : sourceLines()) {
        const QRegularExpressionMatch m = exec.match(l.text);
        if (m.hasMatch() && !l.text.trimmed().startsWith(QLatin1String("//")) &&
            !allowed.count(l.file + QStringLiteral(": ") + m.captured(1)))
            others << QStringLiteral("%1:%2: %3").arg(l.file).arg(l.number).arg(l.text.trimmed());
    }
    EXPECT_EQ(others.join('\n').toStdString(), "");
}

// Nothing waits in an event loop of its own but a modal box (ExecBox) and the start's wait for
// its window's first paint (no input, at most a second): a download runs in the background and
// what follows it runs from its answer. A wait in a loop of its own holds every loop below it,
// a box's answer and Exit among them, until it ends.
TEST(HouseRules, NothingWaitsInAnEventLoopOfItsOwnButABox)
{
    const QRegularExpression loop(QStringLiteral(R"(\bQEventLoop\b|\bprocessEvents\s*\()"));
    EXPECT_EQ(matching(loop, [](const QString &file) { return file != QLatin1String("app/startup_sequence.cpp"); })
                  .join('\n')
                  .toStdString(),
              "");
}

// Nor does the window's thread wait for a socket, a process's output or a name lookup: the time
// synchronisation's query looks its server up and takes its reply in the background, and what
// follows runs from the answer. A download's sockets live in a process of its own.
TEST(HouseRules, NoSocketOrNameLookupWaitsOnTheWindowsThread)
{
    const QRegularExpression wait(QStringLiteral(
        R"(\bwaitFor(ReadyRead|BytesWritten|Connected|Disconnected|NewConnection)\s*\(|\bQHostInfo::fromName\b)"));
    EXPECT_EQ(matching(wait, [](const QString &) { return true; }).join('\n').toStdString(), "");
}

}  // namespace
