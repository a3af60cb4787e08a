// The look of every page and every window the program opens, checked on their drawn pictures
// (look_check.h says what is checked). A page is looked at twice: as the page the program starts
// on and as a page first shown after the start (its controls are made then).
#include "app/core/appearance_rules.h"
#include "app/page_table.h"
#include "look_check.h"
#include "platform/file_chooser.h"
#include "support/ini_keys.h"
#include "support/qt_app.h"
#include "support/test_files.h"
#include "support/window_openings.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "worldtime/analog_clock.h"
#include "worldtime/new_city_form.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

using namespace looktest;

namespace {

class EveryPage : public ::testing::TestWithParam<std::tuple<int, Texts>> {};

TEST_P(EveryPage, StartedOnIt)
{
    const auto [page, texts] = GetParam();
    Program p(page, texts);
    lookAtPage(p, page, std::string("started on it, ") + textsName(texts) + " texts");
}

TEST_P(EveryPage, ShownAfterTheStart)
{
    const auto [page, texts] = GetParam();
    Program p(page == pgCalendar ? pgEvents : pgCalendar, texts);
    lookAtPage(p, page, std::string("shown after the start, ") + textsName(texts) + " texts");
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage,
                         ::testing::Combine(::testing::Range(0, int(PageCount)),
                                            ::testing::Values(Texts::Ordinary, Texts::Longest)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Texts>> &info) {
                             return std::string(PageTable()[std::size_t(std::get<0>(info.param))].sheetName) +
                                    textsName(std::get<1>(info.param));
                         });

// The three pages whose grids take the calendar font (the Calendar page, the Mini-View and the
// Options page's preview) at each size the Options page offers, each as the page started on and
// as one shown after the start: a day of March 2026 puts two-digit Sundays beside two-digit
// week numbers.
class CalendarFontSize : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(CalendarFontSize, KeepsTheGridsTextsWholeAndApart)
{
    const auto [page, points, startedOnIt] = GetParam();
    Program p(startedOnIt ? page : (page == pgCalendar ? pgEvents : pgCalendar), Texts::Ordinary, points);
    lookAtPage(p, page,
               std::string(startedOnIt ? "started on it" : "shown after the start") + ", calendar font " +
                   std::to_string(points) + " pt");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CalendarFontSize,
                         ::testing::Combine(::testing::Values(int(pgCalendar), int(pgMiniView), int(pgOptions)),
                                            ::testing::Range(app::kMinCalendarFontSize, app::kMaxCalendarFontSize + 1),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int, bool>> &info) {
                             return std::string(PageTable()[std::size_t(std::get<0>(info.param))].sheetName) +
                                    std::to_string(std::get<1>(info.param)) + "pt" +
                                    (std::get<2>(info.param) ? "StartedOnIt" : "ShownAfterTheStart");
                         });

// A page picture's brightness bar, shown by a click on its value label (which "View Brightness
// Controls" shows), covers none of the page's texts and controls.
class BrightnessBar : public ::testing::TestWithParam<int> {};

TEST_P(BrightnessBar, CoversNothingOfItsPage)
{
    const int page = GetParam();
    Program p(page, Texts::Longest, 0, [](Program &q) {
        testsupport::SetIniKey(q.f.fake->file("CONTRAST.INI"), "Contrast", "AutoBrightness: ", "1");
    });
    const char *const valueLabels[] = {"dxfLabel15", "dxfLabel16", "dxfLabel17"};
    const int index = page == pgEvents ? 0 : page == pgMoonPhases ? 1 : 2;
    auto *value = p.form().findChild<ui::TLabel *>(QLatin1String(valueLabels[index]));
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(value->isVisible());
    ui::userClick(value);
    lookAtPage(p, page, "with its brightness bar shown");
}

INSTANTIATE_TEST_SUITE_P(Pages, BrightnessBar, ::testing::Values(int(pgEvents), int(pgMoonPhases), int(pgAstronomy)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(PageTable()[std::size_t(info.param)].sheetName);
                         });

// The Sundial page back at its normal size after full screen, once and twice: its tool row
// shows every button whole, as when the page was first shown.
TEST(SundialLook, BackFromFullScreenShowsTheToolsWhole)
{
    Program p(pgSundial);
    auto *fullScreen = p.form().findChild<ui::TToolButton *>(QStringLiteral("ToolButton44"));
    ASSERT_NE(fullScreen, nullptr);
    for (const char *how : {"back from full screen", "back from full screen a second time"}) {
        ui::userClick(fullScreen);
        QApplication::processEvents();
        ui::userClick(fullScreen);
        QApplication::processEvents();
        lookAtPage(p, pgSundial, how);
    }
}

// Every zone label of the shipped zone list, in each place that shows one closed: the
// Location page's zone field and the New City dialog's zone box.
TEST(TimeZoneLook, EveryZoneLabelShowsWholeWhereItIsShownClosed)
{
    Program p(pgLocation);
    TForm1 &f = p.form();
    const QStringList labels = f.TimeZoneLabels;
    ASSERT_GT(labels.size(), 30);
    for (const QString &label : labels) {
        f.TimeZoneEdit->setText(label);
        report(lookAt(&f, f.TimeZoneEdit, "LocationTabSheet", "zone " + label.left(8).toStdString()));
    }
    f.Button1Click(nullptr);  // the Location page's "New"
    QApplication::processEvents();
    auto *dialog = f.findChild<TNewCityForm *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->NewTimeZoneCombo->Count(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        dialog->NewTimeZoneCombo->setItemIndex(i);
        report(lookAt(dialog, dialog->NewTimeZoneCombo, "NewCity", "zone " + labels[i].left(8).toStdString()));
    }
}

// The file chooser the program's boxes open (the toolkit's own, as on a desktop that offers
// none) as Startup Applications' "Add File" opens it, on a folder of programs: its list shows
// every column whole.
TEST(FileChooserLook, OpensWithEveryColumnOfItsListWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"backup-the-photographs-every-night", "calendar-of-the-village-fete.sh", "notes.txt"}) {
        const QString path = folder.filePath(QLatin1String(name));
        ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(path, QByteArray(40000, 'x')));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
    Program p;
    QWidget *startup = testsupport::WindowOpeningNamed("AutoRunEntries").open(p.form());
    ASSERT_NE(startup, nullptr);
    QApplication::processEvents();
    QFileDialog dialog(startup, QStringLiteral("Open"), folder.path(), QStringLiteral("Programs (*)"));
    platform::PrepareFileChooser(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    dialog.show();
    // The folder is read on a thread of its own.
    auto *list = dialog.findChild<QTreeView *>();
    ASSERT_NE(list, nullptr);
    testsupport::waitFor([list] { return list->model()->rowCount(list->rootIndex()) == 3; });
    ASSERT_EQ(list->model()->rowCount(list->rootIndex()), 3);
    report(lookAt(&dialog, &dialog, "FileChooser", "opened on a folder of programs"));
}

// ---- Every window the program opens ----

const std::vector<testsupport::WindowOpening> &openings() { return testsupport::WindowOpenings(); }

class EveryWindow : public ::testing::TestWithParam<int> {};

TEST_P(EveryWindow, Opened)
{
    const testsupport::WindowOpening &o = openings()[std::size_t(GetParam())];
    Program p;
    QWidget *window = o.open(p.form());
    ASSERT_NE(window, nullptr) << o.name;
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible()) << o.name;
    report(lookAt(window, window, o.name, "opened"));
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::Range(0, int(openings().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(openings()[std::size_t(info.param)].name);
                         });

}  // namespace

namespace {

// A phase window without a phase (a month of four) shows no empty square, on the page as
// started on it and when the months change under it.
TEST(MoonPhasesLook, RowsWithoutAPhaseShowNoSquare)
{
    Program p(pgMoonPhases);
    int empty = 0;
    for (int shown = 0; shown < 3; ++shown) {
        for (int n = 1; n <= 15; ++n) {
            auto *image = p.form().findChild<ui::TImage *>(QStringLiteral("Moon%1Img").arg(n));
            auto *name = p.form().findChild<ui::TLabel *>(QStringLiteral("MoonLabel%1").arg(24 + n - 1));
            ASSERT_TRUE(image && name) << n;
            const bool phase = !name->Caption().trimmed().isEmpty();
            empty += !phase;
            EXPECT_EQ(image->isVisible(), phase) << "window " << n << " of the months shown " << shown;
        }
        ui::userClick(p.form().findChild<ui::TToolButton *>(QStringLiteral("ToolButton16")));  // the year views
        QApplication::processEvents();
        if (shown == 1)
            ui::userClick(p.form().findChild<ui::TToolButton *>(QStringLiteral("ToolButton15")));
        QApplication::processEvents();
    }
    EXPECT_GT(empty, 0) << "no window without a phase was seen";
}

}  // namespace

namespace {

// The eight world clock faces write their numerals in one size.
TEST(ClockFacesLook, EveryFaceHasNumeralsOfOneSize)
{
    Program p(pgClocks);
    std::set<int> heights;
    std::string sizes;
    for (int n = 1; n <= 8; ++n) {
        auto *clock = p.form().findChild<TVornakAnalogClock *>(QStringLiteral("Analog%1").arg(n));
        ASSERT_NE(clock, nullptr) << n;
        // The drawn height of the numerals, whatever the face's line spacing.
        const int h = QFontMetrics(clock->TextFont()).tightBoundingRect(QStringLiteral("12")).height();
        heights.insert(h);
        sizes += " Analog" + std::to_string(n) + ": " + std::to_string(h) + " (" +
                 QFontInfo(clock->TextFont()).family().toStdString() + " " +
                 std::to_string(QFontInfo(clock->TextFont()).pixelSize()) + " px)";
    }
    EXPECT_EQ(heights.size(), 1u) << "numeral heights:" << sizes;
}

}  // namespace
