// The pictures read only when something shows them: the tray's pictures of the day and of the
// news, the program's icon the About box shows, and the Location page's time zone map. Each found
// damaged each way (empty, junk, unreadable, a folder in its place) is told once, naming it, with
// a true reason and a step; the step taken as the user takes it, the next run that shows it says
// nothing of it.
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "support/mend_step.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using testsupport::FormFixture;

enum class Damage { Empty, Junk, Unreadable, AFolder };

struct Row {
    const char *file;  // relative to the program folder
    const char *shownBy;
    // What shows the picture; with atStart, the start itself reads it first.
    std::function<void(TForm1 &)> show;
    bool atStart = false;
};

const Row kRows[] = {
    // A start at noon shows the day's picture at its first tick.
    {"Resources/PVLDAY.ico", "the tray's day picture", [](TForm1 &) {}, true},
    {"Resources/ZTWI.ico", "the tray's twilight picture", [](TForm1 &w) { w.RefreshTrayIcon(QStringLiteral("ZTWI")); }},
    {"Resources/QNEWS.ico", "the news icon", [](TForm1 &w) { w.AddNewsTrayIcon(); }},
    {"Resources/NVLICON.ico", "the About box", [](TForm1 &w) { w.Close1Click(nullptr); }, true},
    {"Backgrounds/WorldZone.bmp", "the time zone map",
     [](TForm1 &w) {
         ui::userSelectTab(w.PageControl1, pgLocation);
         w.ToolButton46MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
     }},
};

struct Case {
    const Row *row;
    Damage damage;
};

const char *nameOf(Damage d)
{
    static const char *const names[] = {"Empty", "Junk", "Unreadable", "AFolder"};
    return names[int(d)];
}

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.row->file << " (" << c.row->shownBy << "), " << nameOf(c.damage);
}

// The words that say truly what is wrong; a junk file's depend on the file.
const char *reasonOf(Damage d)
{
    switch (d) {
    case Damage::Empty: return "is empty";
    case Damage::Junk: return "";
    case Damage::Unreadable: return "Permission denied";
    case Damage::AFolder: return "folder stands where";
    }
    return "";
}

bool damage(const QString &path, Damage d)
{
    switch (d) {
    case Damage::Empty: return QFile(path).resize(0);
    case Damage::Junk: {
        QByteArray bytes(3000, Qt::Uninitialized);
        QRandomGenerator gen(7);
        gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        testsupport::WriteFileBytes(path, bytes);
        return true;
    }
    case Damage::Unreadable: return testsupport::MakeUnreadable(path);
    case Damage::AFolder: return QFile::remove(path) && QDir().mkpath(path + "/inside");
    }
    return false;
}

// A folder that has started before, with a notification area; its window started anew over it
// as often as asked.
struct Program {
    std::unique_ptr<FormFixture> f = std::make_unique<FormFixture>(false);

    Program()
    {
        testsupport::SetIniKey(file("VL600.INI"), "Settings", "Times VL Used: ", "5");
        f->fake->tray->present = true;
    }
    QString file(const QString &relative) const { return f->fake->file(relative); }
    // The window's start, then what shows the picture (at the start too, with the damage made
    // before it); the boxes they showed.
    QStringList run(const Row &row, const std::function<void()> &beforeShowing)
    {
        const testsupport::ScopedNoFileOverride asAUser;
        if (row.atStart)
            beforeShowing();
        try {
            f->start();
            if (!row.atStart)
                beforeShowing();
            row.show(**f);
        } catch (const testsupport::ProcessExit &) {}
        QStringList boxes;
        for (const testsupport::ShownMessage &m : f->fake->dialogs->shown)
            boxes << m.text;
        f->fake->dialogs->shown.clear();
        return boxes;
    }
    void again()
    {
        f->form.reset();
        f->fake->renew();
        f->fake->tray->present = true;
        f->form = std::make_unique<TForm1>(f->fake->take());
    }
};

class LoaderDamage : public ::testing::TestWithParam<Case> {};

TEST_P(LoaderDamage, IsToldOnceWithItsReasonAndAStepThatMendsIt)
{
    const Row &row = *GetParam().row;
    const Damage d = GetParam().damage;
    Program p;
    const QString path = p.file(QLatin1String(row.file));
    const QString shown = QDir::toNativeSeparators(path);
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the program folder has no " << row.file;

    const QStringList told = p.run(row, [&] { ASSERT_TRUE(damage(path, d)); }).filter(shown);
    ASSERT_EQ(told.size(), 1) << "told " << told.size() << " times:\n" << told.join("\n----\n").toStdString();
    const QString &message = told.first();
    if (*reasonOf(d)) {
        EXPECT_TRUE(message.contains(QLatin1String(reasonOf(d)), Qt::CaseInsensitive))
            << "the reason is not \"" << reasonOf(d) << "\": " << message.toStdString();
    }
    for (const Damage other : {Damage::Empty, Damage::Junk, Damage::Unreadable, Damage::AFolder})
        if (other != d && *reasonOf(other)) {
            EXPECT_FALSE(message.contains(QLatin1String(reasonOf(other)), Qt::CaseInsensitive))
                << "the reason given is another damage's: " << message.toStdString();
        }

    const QStringList commands = testsupport::StepCommands(message);
    ASSERT_FALSE(commands.isEmpty()) << "no step: " << message.toStdString();
    for (const QString &command : commands)
        ASSERT_TRUE(testsupport::RunStep(command)) << command.toStdString();
    p.again();
    const QStringList after = p.run(row, [] {});
    EXPECT_TRUE(after.filter(shown).isEmpty()) << "after the step:\n" << after.join("\n----\n").toStdString();
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Row &row : kRows)
        for (const Damage d : {Damage::Empty, Damage::Junk, Damage::Unreadable, Damage::AFolder})
            all.push_back({&row, d});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *c = info.param.row->file; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_" + nameOf(info.param.damage);
}

INSTANTIATE_TEST_SUITE_P(EveryPictureEveryWay, LoaderDamage, ::testing::ValuesIn(cases()), caseName);

}  // namespace
