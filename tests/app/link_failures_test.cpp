// Every Save, Restore and close that writes a file which a link stands in place of, when the link
// was named earlier in the run (by the start that read the file, or by the window that did):
// the link is named once, but the failure it causes is told each time, in a box that names the
// file that was not saved.
#include "door_operations.h"

#include "base/own_folder.h"
#include "support/log_lines.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace linkfailures {

using namespace doortest;
using testsupport::IsLink;

struct Failing {
    Op op;
    QString path;  // relative to the program folder, '/'-separated
    // What names the link first, when the start does not read the file: run once before.
    std::optional<Op> namedBy = std::nullopt;
};

// The writes of files a start or a window reads, found in the code: the settings' Save (each of
// the files it writes), the appearance scheme's and the report layout's saves, the event
// schemes, the favourites, the contacts, the quotations, the diaries, On This Day, the restore
// of the preferences, the desk clock's Save and the clock synchronisation's window closed. (The
// other restores put a file of their own in a link's place; an event scheme not read has no
// events to tick.)
std::vector<Failing> failings()
{
    return {
        {Op::SaveSettings, "VL600.INI"},
        {Op::SaveSettings, "VL2002.INI"},
        {Op::SaveSettings, "VL2003.INI"},
        {Op::SaveSettings, "VL2004.INI"},
        {Op::SaveSettings, "VL2005.INI"},
        {Op::SaveSettings, "VL2006.INI"},
        {Op::SaveSettings, "CONTRAST.INI"},
        {Op::SaveSettings, "Data/SCHEMES.INI"},
        {Op::SaveAppearanceScheme, "VL600.INI"},
        {Op::SaveReportLayout, "VL2003.INI"},
        {Op::SaveReportLayout, "VL2006.INI"},
        {Op::NewEventScheme, "Data/SCHEMES.INI"},
        {Op::StoreFavourite, "Data/Memorised Locations.TXT"},
        {Op::SaveContact, "Data/CONTACTS.TXT"},
        {Op::SaveQuotation, "Data/QUOTES.DAT"},
        {Op::SaveDiary, "Data/DIARIES/DIARY_2026.TXT"},
        {Op::JoinOld2010Diary, "Data/DIARY_2010.TXT"},
        {Op::SaveOnThisDay, kDayFile + ".TXT"},
        {Op::RestoreOnThisDay, kDayFile + ".TXT"},
        {Op::RestorePreferences, "VL2004.INI"},
        {Op::DeskClockSave, "VLCLOCK.INI"},
        {Op::SyncSettings, "TIMEMEMO.INI", Op::OpenAtomicClock},
    };
}

// Moves the program's own file at place to the folder elsewhere and puts a link to it there.
void plantLink(const QString &place, const QString &elsewhere)
{
    const QString target = QDir(elsewhere).filePath(QFileInfo(place).fileName());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(place).absolutePath())) << place.toStdString();
    if (QFileInfo::exists(place)) {
        ASSERT_TRUE(QDir().rename(place, target)) << place.toStdString();
    } else {
        testsupport::WriteFileBytes(target, "\r\n");
    }
    ASSERT_TRUE(QFile::link(target, place)) << place.toStdString();
}

void PrintTo(const Failing &f, std::ostream *os) { *os << operation(f.op).name << " writing " << f.path.toStdString(); }

class LinkFailures : public ::testing::TestWithParam<Failing> {};

TEST_P(LinkFailures, TheFailureIsToldEachTimeThoughTheLinkWasNamedBefore)
{
    const Failing &w = GetParam();
    QTemporaryDir elsewhere;
    Case c;
    const testsupport::LogLines quiet;
    c.atStart = [&] { plantLink(c.file(w.path), elsewhere.path()); };
    ASSERT_NO_FATAL_FAILURE(c.prepare(w.op));
    const QString place = c.file(w.path);
    ASSERT_TRUE(IsLink(place));
    if (w.namedBy)
        c.run(*w.namedBy);
    // The window names what nobody told of once it gets to it.
    QCoreApplication::processEvents();
    const QString shown = QDir::toNativeSeparators(place);
    for (const QString &notice : base::LinksNotYetNamed(base::Telling::Box))
        ASSERT_FALSE(notice.contains(shown + QStringLiteral(" is a link"))) << "the link was not named before";
    c.f->fake->dialogs->shown.clear();

    QStringList naming, all;
    try {
        c.run(w.op);
        QCoreApplication::processEvents();
    } catch (const testsupport::ProcessExit &) {
    } catch (const std::exception &e) {
        // What no handler caught, the application's handler shows as it ends the program: a
        // stop, and whatever the user had not saved besides is lost with it.
        ADD_FAILURE() << "the program stops instead of telling the failure: " << e.what();
    }

    for (const testsupport::ShownMessage &m : c.f->fake->dialogs->shown) {
        all << m.text;
        if (m.text.contains(shown))
            naming << m.text;
    }
    EXPECT_TRUE(IsLink(place)) << "the link is gone";
    EXPECT_EQ(naming.size(), 1) << "the failure was not told once, naming the file; told:\n"
                                << all.join("\n----\n").toStdString();
}

std::string rowName(const ::testing::TestParamInfo<Failing> &info)
{
    std::string name = std::string(operation(info.param.op).name) + "_";
    for (const QChar ch : info.param.path)
        name += ch.isLetterOrNumber() ? char(ch.toLatin1()) : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWriteOfAFileRead, LinkFailures, ::testing::ValuesIn(failings()), rowName);

}  // namespace linkfailures
