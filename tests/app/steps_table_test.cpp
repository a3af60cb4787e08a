// Every message that gives a step, found in the code (the link's step, the missing file's, the
// unreadable, damaged or misplaced file's, the read-only settings file's), with its fault made in
// a program folder chosen with --appdir (a name with a blank and a quote in it) and in the user's
// own default folder: the real program started, the step it gives carried out literally (each
// command typed into a shell with the same home), and then the next start comes up, says
// nothing of the file, makes no second program folder, and every other file is as it was.
#include "real_start.h"

#include "platform/real_services.h"
#include "support/mend_step.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <sys/stat.h>

namespace stepstable {

using namespace realstart;

enum class Fault { Link, Missing, Junk, Unreadable, AFolder, ReadOnly };

const char *nameOf(Fault f)
{
    switch (f) {
    case Fault::Link: return "Link";
    case Fault::Missing: return "Missing";
    case Fault::Junk: return "Junk";
    case Fault::Unreadable: return "Unreadable";
    case Fault::AFolder: return "AFolder";
    case Fault::ReadOnly: return "ReadOnly";
    }
    return "";
}

struct Row {
    Fault fault;
    const char *file;  // relative to the program folder
    // Files the step changes besides the file itself, as the message says (the favourites come
    // back with the keys that find the home among them).
    QStringList alsoChanged = {};
};

// The faults whose messages give a step: a link at each file a start cannot go without (the
// settings, the data files, the fonts), a file missing, junk in the favourites, a file of mode
// 000, a folder in a file's place, a read-only settings file.
const Row kRows[] = {
    {Fault::Link, "VL2004.INI"},
    {Fault::Link, "VL2002.INI"},
    {Fault::Link, "Data/CONTACTS.TXT"},
    {Fault::Link, "Data/SCHEMES.INI"},
    {Fault::Link, "Data/Memorised Locations.TXT"},
    {Fault::Link, "Data/DIARY_2010.TXT"},
    {Fault::Link, "Data/QUOTES.DAT"},
    {Fault::Link, "Windows/FONTS/VL5FONT.fon"},
    {Fault::Link, "Windows/FONTS/BROADWAY.TTF"},
    {Fault::Missing, "VL2004.INI"},
    {Fault::Missing, "Data/CONTACTS.TXT"},
    {Fault::Missing, "Data/Memorised Locations.TXT", {"VL600.INI", "Data/SCHEMES.INI"}},
    {Fault::Junk,
     "Data/Memorised Locations.TXT",
     {"VL600.INI", "Data/SCHEMES.INI", "Data/Memorised Locations.TXT.unread"}},
    {Fault::Unreadable, "VL2005.INI"},
    {Fault::AFolder, "Data/CONTACTS.TXT"},
    {Fault::ReadOnly, "VL600.INI"},
};

struct Case {
    Row row;
    bool chosenFolder;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << nameOf(c.row.fault) << " " << c.row.file << (c.chosenFolder ? ", --appdir" : ", the default folder");
}

// Every file under the folder with a digest of its bytes (and its mode's write bit), links
// not followed.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        QByteArray digest = S_ISLNK(st.st_mode) ? "<link>" : "<unreadable>";
        QFile f(path);
        if (!S_ISLNK(st.st_mode) && f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        out[QDir(dir).relativeFilePath(path)] = digest + ((st.st_mode & S_IWUSR) ? "" : " read-only");
    }
    return out;
}

QStringList changedBetween(const std::map<QString, QByteArray> &before, const std::map<QString, QByteArray> &after)
{
    QStringList changed;
    for (const auto &[path, digest] : before) {
        const auto now = after.find(path);
        if (now == after.end() || now->second != digest)
            changed << path;
    }
    for (const auto &[path, digest] : after)
        if (before.find(path) == before.end())
            changed << path;
    return changed;
}

// A program folder and its home, the folder chosen or the home's default one.
struct Folder {
    QTemporaryDir home;
    QString app;
    bool chosen;
    explicit Folder(bool chosenFolder) : chosen(chosenFolder)
    {
        app = chosen ? home.path() + "/my Velmiro's folder" : home.path() + "/data/velmiro";
        makeFolderAt(app);
    }
    void prepare(Start &s) const
    {
        s.homeDir = home.path();
        s.chosenFolder = chosen;
    }
    // Started twice, as a folder that has started before: the files a first start makes are there.
    void settle() const
    {
        start();
        start();
    }
    // A start until it is up or has ended; its message boxes.
    QStringList start(Outcome *outcome = nullptr, int *exitCode = nullptr) const
    {
        Start s;
        prepare(s);
        s.begin(app);
        // The work a start leaves until after its first paint (the notices of what it met, the
        // day's files, the installation record) is done before it is ended.
        const Outcome o = s.wait(app, 3);
        if (outcome)
            *outcome = o;
        if (exitCode)
            *exitCode = s.exitCode;
        return messages(s.output);
    }
    // A command typed into a shell with the same home: true when it ended with status 0.
    bool type(const QString &command, QString *output) const
    {
        Start s;
        prepare(s);
        s.beginCommand(command);
        const bool ended = s.process.waitForFinished(120000);
        *output = QString::fromLocal8Bit(s.process.readAllStandardError());
        return ended && s.process.exitStatus() == QProcess::NormalExit && s.process.exitCode() == 0;
    }
    // The program folders there are (a settings file beside the program's fonts): this one, and
    // any other a step made.
    QStringList programFolders() const
    {
        QStringList found;
        QDirIterator it(home.path(), {"VL600.INI"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString folder = QFileInfo(it.next()).absolutePath();
            if (QFileInfo(folder + "/Windows/FONTS").isDir())
                found << folder;
        }
        return found;
    }
};

// The files a start changes on a folder of the kind that is undamaged: its own bookkeeping.
const QStringList &ownFiles(bool chosen)
{
    static std::map<bool, QStringList> own;
    if (own.find(chosen) == own.end()) {
        Folder folder(chosen);
        folder.settle();
        const auto before = snapshot(folder.home.path());
        folder.start();
        own[chosen] = changedBetween(before, snapshot(folder.home.path()));
    }
    return own[chosen];
}

bool makeFault(const QString &app, const Row &row, const QString &elsewhere)
{
    const QString path = app + "/" + QLatin1String(row.file);
    switch (row.fault) {
    case Fault::Link: {
        // What the link leads to is the program's own file, moved elsewhere.
        const QString target = elsewhere + "/" + QFileInfo(path).fileName();
        return QFile::rename(path, target) && QFile::link(target, path);
    }
    case Fault::Missing: return QFile::remove(path);
    case Fault::Junk: {
        QFile f(path);
        const QByteArray junk = randomBytes(3000, 7);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(junk) == junk.size();
    }
    case Fault::Unreadable: return QFile::setPermissions(path, QFile::WriteOwner);
    case Fault::AFolder: return QFile::remove(path) && QDir().mkpath(path + "/inside");
    case Fault::ReadOnly: return QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return false;
}

class StepsTable : public ::testing::TestWithParam<Case> {};

TEST_P(StepsTable, TheStepDoneLiterallyMendsTheFaultAndNothingElse)
{
    testsupport::ensureQtApp();
    const Row &row = GetParam().row;
    const bool chosen = GetParam().chosenFolder;
    const QStringList own = ownFiles(chosen);
    Folder folder(chosen);
    QTemporaryDir elsewhere;
    // A folder that has started before.
    folder.settle();
    const auto before = snapshot(folder.home.path());
    const QString path = folder.app + "/" + QLatin1String(row.file);
    const QString shown = QDir::toNativeSeparators(path);
    ASSERT_TRUE(makeFault(folder.app, row, elsewhere.path())) << path.toStdString();

    const QStringList told = folder.start().filter(shown);
    ASSERT_FALSE(told.isEmpty()) << "nothing told of " << shown.toStdString();
    // The step: the commands it gives, in their order; a link whose step gives none removed.
    const QString message = told.join('\n');
    const QStringList shell = testsupport::StepCommands(message);
    const QStringList velmiro = testsupport::VelmiroCommands(message);
    if (shell.isEmpty() && velmiro.isEmpty() && row.fault == Fault::Link && message.contains("remove the link"))
        ASSERT_TRUE(QFile::remove(path));
    else
        ASSERT_FALSE(shell.isEmpty() && velmiro.isEmpty()) << "no command in:\n" << message.toStdString();
    for (const QString &command : shell) {
        QString output;
        ASSERT_TRUE(folder.type(command, &output)) << command.toStdString() << "\n" << output.toStdString();
    }
    for (const QString &command : velmiro) {
        QString output;
        ASSERT_TRUE(folder.type(command, &output)) << command.toStdString() << "\n" << output.toStdString();
    }

    Outcome outcome;
    int exitCode = -1;
    const QStringList after = folder.start(&outcome, &exitCode);
    ASSERT_EQ(outcome, Outcome::Up) << "the start after the step ended (" << exitCode << "):\n"
                                    << after.join('\n').toStdString() << "\nthe step was given in:\n"
                                    << message.toStdString();
    EXPECT_TRUE(after.filter(shown).isEmpty()) << after.join('\n').toStdString();
    EXPECT_EQ(folder.programFolders(), QStringList{folder.app}) << "a second program folder";
    QStringList changed;
    for (const QString &file : changedBetween(before, snapshot(folder.home.path()))) {
        const QString relative = chosen ? file.mid(QStringLiteral("my Velmiro's folder/").size())
                                        : file.mid(QStringLiteral("data/velmiro/").size());
        // (The error log keeps a line of what was told.)
        if (!own.contains(file) && !row.alsoChanged.contains(relative) && !relative.startsWith("Data Copy/") &&
            relative != QLatin1String("Diagnostics/VLERRLOG.TXT"))
            changed << file;
    }
    EXPECT_TRUE(changed.isEmpty()) << "changed besides the file: " << changed.join(", ").toStdString()
                                   << "\nthe step was given in:\n"
                                   << message.toStdString();
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Row &row : kRows)
        for (const bool chosen : {true, false})
            all.push_back({row, chosen});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name = std::string(nameOf(info.param.row.fault)) + "_";
    for (const char *c = info.param.row.file; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + (info.param.chosenFolder ? "_ChosenFolder" : "_DefaultFolder");
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StepsTable, ::testing::ValuesIn(cases()), caseName);

// A restore asked for while Velmiro runs on the folder (by any name of it): the start says so
// and ends with a failure, leaving every file as it was; the command it gives, typed once the
// running Velmiro has ended, restores.
TEST(StepsTable, ARestoreWhileVelmiroRunsIsRefusedAndItsCommandWorksOnceItHasEnded)
{
    testsupport::ensureQtApp();
    for (const bool chosen : {true, false}) {
        Folder folder(chosen);
        folder.settle();
        Start running;
        folder.prepare(running);
        running.begin(folder.app);
        auto instance = platform::makeFolderInstance(folder.app);
        ASSERT_TRUE(testsupport::waitFor([&] { return instance->askRunningToShow(300); }, 120000));
        const auto before = snapshot(folder.app);
        // The folder's other name: a link to it beside the home's folders.
        const QString other = folder.home.path() + "/another name";
        ASSERT_TRUE(QFile::link(folder.app, other));
        QString output;
        const QString asked = QStringLiteral("'%1' --appdir '%2' --restore-locations").arg(kProgram, other);
        EXPECT_FALSE(folder.type(chosen ? asked : "'" + kProgram + "' --factory-settings", &output))
            << output.toStdString();
        const QStringList refused = messages(output);
        ASSERT_EQ(refused.size(), 1) << output.toStdString();
        EXPECT_TRUE(refused[0].contains("not restored")) << refused[0].toStdString();
        const QStringList commands = testsupport::VelmiroCommands(refused[0]);
        ASSERT_EQ(commands.size(), 1) << refused[0].toStdString();
        EXPECT_EQ(changedBetween(before, snapshot(folder.app)), QStringList());
        running.end();
        ASSERT_TRUE(folder.type(commands[0], &output)) << commands[0].toStdString() << "\n" << output.toStdString();
        EXPECT_EQ(messages(output).filter("restored!").size(), 1) << output.toStdString();
        EXPECT_EQ(folder.programFolders(), QStringList{folder.app});
    }
}

}  // namespace stepstable
