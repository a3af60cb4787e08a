// After a box, prompt or dialog that a window other than the main window opens, that window is
// in front again with the keyboard, on an X server with a window manager (Xvfb and openbox,
// started by this test): above every window of the program it overlaps, with and without
// "Always On Top", whatever the window manager did when the box went (it gives the keyboard to
// a window of its own choosing, and never to a tool window such as the Alarm Clock window) and
// whatever the window's command does with the answer (the Alarm Clock window's prompts make the
// main window top-most again). A window that closes itself before its boxes (File Operations,
// Replace Favourite) leaves the user in the main window, which then has the front. The windows
// are those with boxes of their own: the Help, Tips, System Information, Zoom, Conversion
// Calculator and Compare Locations windows open none. The user opens each box with a click
// through the X server and answers it with a key. Skipped only where Xvfb or openbox is not
// installed (scripts/setup installs both).
#include "base/ini_file.h"
#include "organiser/event_dialog.h"
#include "print/prev_form.h"
#include "support/desktop_user.h"
#include "support/fake_sntp_server.h"
#include "support/qt_app.h"
#include "support/window_openings.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "utilities/autorun_form.h"
#include "utilities/file_operations_form.h"
#include "utilities/financial_calculator.h"
#include "worldtime/atomic_form.h"
#include "worldtime/core/location_lists.h"
#include "worldtime/desk_clock_form.h"
#include "worldtime/new_city_form.h"
#include "worldtime/replace_form.h"
#include "worldtime/sntp_send.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::onWindowThread;
using testsupport::XUser;
using testsupport::xWindow;
using testsupport::XWindowId;

namespace {

// Files a user picks in a file chooser: a text file, which is no sound and no program.
QString aTextFile()
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("note.txt"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("A note\n");
    return path;
}

// How the user answers one box: a key, after choosing a file in a file chooser.
struct Answer {
    const char *key;
    std::function<QString()> file = {};
};

// A box a window opens: what the user does in the window first (on the window's thread), and
// the control the user then clicks to open it; the answers to it and to the boxes it leads to.
struct Box {
    const char *name;
    std::function<QWidget *(TForm1 &)> control;
    std::vector<Answer> answers;
    unsigned button = 1;  // the X button of the click
};

// A window other than the main window and every box it opens; `closesItself` when it closes
// before its boxes open. A window that takes a place the user picks on a page is opened anew
// for each round, with another place each time (`open`, when given).
struct WindowBoxes {
    const char *window;  // as the window openings name it
    bool closesItself;
    std::vector<Box> boxes;
    std::function<QWidget *(TForm1 &, int round)> open = {};
    // A modal window opens from the user's click on this control of the main window (and is
    // closed once its box is answered).
    std::function<QWidget *(TForm1 &)> openedBy = {};
};

// A time server on 127.0.0.1 three seconds ahead of the clock, for the whole run.
testsupport::FakeSntpServer &timeServer()
{
    static auto *server = new testsupport::FakeSntpServer([](const QByteArray &request) {
        const std::uint32_t sent = testsupport::GetBigEndian32(request, 40);
        return std::vector<testsupport::ScriptedReply>{{testsupport::ServerReply(request, sent + 3)}};
    });
    return *server;
}

// The print preview open now.
print::TPreviewForm *previewShown() { return qobject_cast<print::TPreviewForm *>(QApplication::activeModalWidget()); }

ui::TComboBox *withUserSound(TForm1 &f)
{
    ui::userChoose(f.ComboBox9, f.ComboBox9->Items().indexOf(QStringLiteral("User Sound")));
    return f.ComboBox9;
}

const std::vector<WindowBoxes> &windows()
{
    static const std::vector<WindowBoxes> list = {
        {"AlarmClock",
         false,
         {
             {"AlarmNoteAnswered", [](TForm1 &f) -> QWidget * { return f.BitBtn22; }, {{"Return"}}},
             {"AlarmNoteEscaped", [](TForm1 &f) -> QWidget * { return f.BitBtn22; }, {{"Escape"}}},
             {"ChooseUserSoundCancelled",
              [](TForm1 &f) -> QWidget * {
                  withUserSound(f);
                  return f.ToolButton59;
              },
              {{"Escape"}}},
             {"UserSoundRefused",
              [](TForm1 &f) -> QWidget * {
                  withUserSound(f);
                  return f.ToolButton59;
              },
              {{"Return", aTextFile}, {"Return"}}},
         }},
        {"DeskClock",
         false,
         {
             {"Foreground", [](TForm1 &f) -> QWidget * { return f.Form6->Button7; }, {{"Escape"}}},
             {"Background", [](TForm1 &f) -> QWidget * { return f.Form6->Button8; }, {{"Escape"}}},
             {"TimeColourByRightClick", [](TForm1 &f) -> QWidget * { return f.Form6->Label1; }, {{"Escape"}}, 3},
             // The clock's other texts pass a press on to the clock area: its right button
             // chooses the background.
             {"BackgroundByRightClick", [](TForm1 &f) -> QWidget * { return f.Form6->Label3; }, {{"Escape"}}, 3},
             {"SaveFails",
              [](TForm1 &f) -> QWidget * {
                  // A folder where the clock's settings file belongs cannot be read or replaced.
                  const QString clock = f.AppDir + QStringLiteral("VLCLOCK.INI");
                  QFile::remove(clock);
                  QDir().mkpath(clock);
                  return f.Form6->Button6;
              },
              {{"Return"}}},
         }},
        {"MortgageCalculator",
         false,
         {
             {"InvalidRate",
              [](TForm1 &f) -> QWidget * {
                  f.Fc_Form1->MortgageAmountEdit->setText(QStringLiteral("1000"));
                  f.Fc_Form1->MortgageRateEdit->setText(QStringLiteral("100"));
                  f.Fc_Form1->MortgageTermEdit->setText(QStringLiteral("12"));
                  return f.Fc_Form1->CalcBtn;
              },
              {{"Return"}}},
             {"PrintSchedule",
              [](TForm1 &f) -> QWidget * {
                  f.Fc_Form1->MortgageAmountEdit->setText(QStringLiteral("100000"));
                  f.Fc_Form1->MortgageRateEdit->setText(QStringLiteral("5"));
                  f.Fc_Form1->MortgageTermEdit->setText(QStringLiteral("25"));
                  ui::userClick(f.Fc_Form1->CalcBtn);
                  return f.Fc_Form1->PrintBtn;
              },
              {{"Escape"}}},
         }},
        {"NewCity",
         false,
         {
             {"PlaceRefused", [](TForm1 &f) -> QWidget * { return f.NewCityForm->Button2; }, {{"Return"}}},
             {"NoDaylightRuleNotConfirmed",
              [](TForm1 &f) -> QWidget * {
                  TNewCityForm *d = f.NewCityForm;
                  ui::userSetText(d->NewCityEdit, QStringLiteral("Testville"));
                  ui::userSetText(d->NewCountryEdit, QStringLiteral("Testland"));
                  if (!d->CheckBox1->Checked())
                      ui::userToggle(d->CheckBox1);
                  ui::userSetText(d->LatDegEdit, QStringLiteral("45"));
                  ui::userSetText(d->LatMinEdit, QStringLiteral("30"));
                  ui::userSetText(d->LonDegEdit, QStringLiteral("30"));
                  ui::userChoose(d->NewTimeZoneCombo, 1);
                  return d->Button2;
              },
              {{"Escape"}}},
         }},
        {"EventDialog",
         false,
         {{"EventWithoutName", [](TForm1 &f) -> QWidget * { return f.Form2->SaveButton; }, {{"Return"}}}}},
        {"FileOperations",
         true,
         {
             {"RestoreSettingsNotConfirmed",
              [](TForm1 &f) -> QWidget * {
                  ui::userClick(f.FileOperationsForm().Restore1);
                  return f.FileOperationsForm().Button2;
              },
              {{"Escape"}}},
             {"FloppyBackupFolderNotChosen",
              [](TForm1 &f) -> QWidget * {
                  ui::userClick(f.FileOperationsForm().Restore5);
                  return f.FileOperationsForm().Button2;
              },
              {{"Return"}, {"Escape"}}},
         }},
        {"TimeSync",
         false,
         {{"StampNotWritten",
           [](TForm1 &f) -> QWidget * {
               // "Set Time" against a time server of the test's own, once as it works (which
               // clears what a failure before it said), then with a folder in the place of the
               // stamp it writes.
               TAtomicForm &sync = f.AtomicForm();
               sync.ComboBox1->setText(QStringLiteral("127.0.0.1"));
               sync.SntpClient->TargetPort = timeServer().port();
               sync.SntpClient->Timeout = 1000;
               auto &clock = static_cast<testsupport::FakeClock &>(*f.Platform().clock);
               clock.allowSet = true;
               const QString stamp = f.AppDir + QStringLiteral("TIMESTAMP.TXT");
               QDir(stamp).removeRecursively();
               ui::userClick(sync.BitBtn2);
               testsupport::waitFor([&sync] { return !sync.Querying(); });
               QFile::remove(stamp);
               QDir().mkpath(stamp);
               return sync.BitBtn2;
           },
           {{"Return"}}}}},
        {"ReplaceFavourite",
         true,
         {{"HomeNotChosen", [](TForm1 &f) -> QWidget * { return f.ReplaceForm->Button2; }, {{"Escape"}}}},
         // "Store" with a place of the user's list not among the favourites yet: the one stored
         // in the round before is one now.
         [](TForm1 &f, int round) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgLocation);
             ui::userChoose(f.ContinentCombo, worldtime::UserDefinedList);
             ui::userChoose(f.CityCombo, round);
             ui::userClick(f.Button16);
             return f.ReplaceForm;
         }},
        {"PrintPreview",
         false,
         {
             {"Print", [](TForm1 &) -> QWidget * { return previewShown()->PrintBut; }, {{"Escape"}}},
         },
         {},
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgReports);
             return f.SpeedButton37;  // "Preview"
         }},
        {"AutoRunEntries",
         false,
         {
             {"SaveNotConfirmed", [](TForm1 &f) -> QWidget * { return f.NewAutoRunForm->Button6; }, {{"Escape"}}},
             {"ProgramNotChosen", [](TForm1 &f) -> QWidget * { return f.NewAutoRunForm->Button5; }, {{"Escape"}}},
             {"AllUsersRefused",
              [](TForm1 &f) -> QWidget * { return f.NewAutoRunForm->Button4; },
              {{"Return", aTextFile}, {"Return"}, {"Return"}}},
             {"TitleNotGiven",
              [](TForm1 &f) -> QWidget * { return f.NewAutoRunForm->Button5; },
              {{"Return", aTextFile}, {"Escape"}}},
         }},
    };
    return list;
}

// The box open now, shown: its window; 0 while none is.
XWindowId openBox()
{
    return onWindowThread([] {
        QWidget *box = QApplication::activeModalWidget();
        return box && box->isVisible() ? xWindow(box) : XWindowId(0);
    });
}

// What is wrong with where a window is: empty when it is above every window of the program it
// overlaps and has the keyboard, and the program sees it active.
QString notInFront(XUser &x, QWidget *window)
{
    const XWindowId id = onWindowThread([window] { return xWindow(window); });
    const QList<XWindowId> stack = x.stacking();
    const qsizetype at = stack.indexOf(id);
    if (at < 0 || !x.viewable(id))
        return QStringLiteral("not on the screen");
    QStringList wrong;
    const QRect area = x.screenRect(id);
    for (qsizetype i = at + 1; i < stack.size(); ++i)
        if (x.viewable(stack[i]) && x.screenRect(stack[i]).intersects(area))
            wrong << QStringLiteral("under \"%1\"").arg(x.title(stack[i]));
    if (x.focus() != id)
        wrong << QStringLiteral("the keyboard is with \"%1\"").arg(x.title(x.focus()));
    else if (onWindowThread([window] { return QApplication::activeWindow() != window; }))
        wrong << QStringLiteral("the program does not see it active");
    return wrong.join(QStringLiteral("; "));
}

// The user opens the box from the window (first the window itself, where a click on the main
// window opens it), answers the box and what follows it, and looks at where the window is then,
// or the main window for a window that closes itself: what is wrong with it, empty when it is in
// front with the keyboard. A window opened here is closed at the end.
QString answerBox(TForm1 &f, QWidget *window, const WindowBoxes &w, const Box &box)
{
    QString wrong;
    testsupport::actAsUser([&](XUser &x) {
        if (w.openedBy) {
            const testsupport::Spot opener = testsupport::spotOf(onWindowThread([&] { return w.openedBy(f); }));
            x.click(x.toScreen(opener.window, opener.at));
            if (!XUser::waitFor([&] { return (window = onWindowThread(QApplication::activeModalWidget)); }, 15000)) {
                wrong = QStringLiteral("the window did not open");
                return;
            }
        }
        const XWindowId id = onWindowThread([window] { return xWindow(window); });
        if (!XUser::waitFor([&] { return x.viewable(id) && x.focus() == id; }, 15000)) {
            wrong = QStringLiteral("the window did not come up with the keyboard");
            return;
        }
        const testsupport::Spot at = testsupport::spotOf(onWindowThread([&] { return box.control(f); }));
        x.click(x.toScreen(at.window, at.at), box.button);
        for (const Answer &answer : box.answers) {
            XWindowId shown = 0;
            if (!XUser::waitFor(
                    [&] { return (shown = openBox()) != id && shown && x.viewable(shown) && x.focus() == shown; },
                    15000)) {
                wrong = QStringLiteral("no box with the keyboard for %1").arg(QLatin1String(answer.key));
                return;
            }
            if (answer.file) {
                // Typed into the chooser's file name box, where Return takes it.
                const QString file = answer.file();
                onWindowThread([&] {
                    auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                    auto *name = chooser ? chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
                    if (name) {
                        name->setFocus();
                        name->setText(file);
                    }
                });
            }
            x.key(answer.key);
            XUser::waitFor([&] { return !x.viewable(shown); }, 15000);
        }
        onWindowThread(testsupport::sendToolkitRequests);
        x.windowManagerCaughtUp();
        QWidget *front = w.closesItself ? &f : window;
        XUser::waitFor([&] { return (wrong = notInFront(x, front)).isEmpty(); }, 15000);
        if (w.openedBy)
            onWindowThread([window] { window->close(); });
    });
    return wrong;
}

class WindowAfterItsBoxes : public testsupport::OnTheTestDesktop, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(WindowAfterItsBoxes, HasTheFrontAndTheKeyboardAgain)
{
    const WindowBoxes &w = windows()[GetParam()];
    testsupport::RealBoxesWindow program;
    TForm1 &f = *program;
    for (const bool onTop : {false, true}) {
        if (onTop) {
            ui::userSelectTab(f.PageControl1, pgOptions);
            ui::userToggle(f.OnTopCheckBox);
            ASSERT_TRUE(f.AlwaysOnTop);
        }
        QWidget *window = nullptr;
        for (const Box &box : w.boxes) {
            SCOPED_TRACE(std::string(box.name) + (onTop ? " with Always On Top" : " without Always On Top"));
            if (!w.openedBy) {
                window = w.open ? w.open(f, onTop ? 1 : 0) : testsupport::WindowOpeningNamed(w.window).open(f);
                ASSERT_NE(window, nullptr);
            }
            EXPECT_EQ(answerBox(f, window, w, box).toStdString(), "");
        }
        if (window)
            window->close();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowAfterItsBoxes, ::testing::Range(std::size_t(0), windows().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return std::string(windows()[info.param].window);
                         });

// "Latest Updates" answered Yes (its update downloading), then "Velmiro News" answered with junk:
// while its warning box is open the window manager minimises the main window (its title bar's
// button, or the desktop's "show desktop"), which takes the box along, or is asked to close the
// main window. Either way a window of the program stays on the screen with the keyboard, for the
// user to answer, and once it is answered the main window is on the screen again. Once the
// minimised main window took the box with it and the program ran on with no window at all: on a
// desktop without a notification area or a task bar nothing brought either back.
class MainWindowGoneWhileABoxIsOpen : public testsupport::OnTheTestDesktop {};

TEST_F(MainWindowGoneWhileABoxIsOpen, LeavesAWindowToAnswerAndThenTheMainWindow)
{
    testsupport::RealBoxesWindow program;
    TForm1 &f = *program;
    base::IniFile settings;
    ASSERT_TRUE(settings.loadForUpdate(f.AppPath(QStringLiteral("VL2006.INI"))));
    settings.writeString(QStringLiteral("Internet"), QStringLiteral("News Server: "),
                         QStringLiteral("http://127.0.0.1:9/news"));
    ASSERT_TRUE(settings.save(f.AppPath(QStringLiteral("VL2006.INI"))));
    testsupport::FakeNet &net = *program.fake->net;
    net.responses[QStringLiteral("http://127.0.0.1:9/news/news2009.ini")] = "<html><body>Moved</body></html>";
    net.held << QStringLiteral("http://127.0.0.1:9/news/VL800UP.EXE");
    f.NewsFileRead = true;
    f.LatestVersion = QStringLiteral("1.00");
    f.LatestBuild = QStringLiteral("2");
    ui::userSelectTab(f.PageControl1, pgHelp);
    const XWindowId main = xWindow(&f);
    for (const bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "the main window minimised" : "the main window asked to close");
        testsupport::actAsUser([&](XUser &x) {
            ASSERT_TRUE(XUser::waitFor([&] { return x.viewable(main); }, 15000));
            const auto clickOn = [&](QWidget *(*control)(TForm1 &)) {
                const testsupport::Spot at = testsupport::spotOf(onWindowThread([&] { return control(f); }));
                x.click(x.toScreen(at.window, at.at));
            };
            XWindowId box = 0;
            const auto boxWithTheKeyboard = [&] { return (box = openBox()) && x.viewable(box) && x.focus() == box; };
            clickOn([](TForm1 &form) -> QWidget * { return form.BitBtn9; });  // "Latest Updates"
            ASSERT_TRUE(XUser::waitFor(boxWithTheKeyboard, 15000));
            x.key("Return");  // Yes
            ASSERT_TRUE(XUser::waitFor([&] { return !openBox(); }, 15000));
            ASSERT_TRUE(onWindowThread([&] { return f.UpdateDownloading; }));
            clickOn([](TForm1 &form) -> QWidget * { return form.BitBtn7; });  // "Velmiro News"
            ASSERT_TRUE(XUser::waitFor(boxWithTheKeyboard, 15000));
            if (minimised)
                x.minimise(main);
            else
                x.askToClose(main);
            // The program has heard of it (a close asked for leaves the box on the screen meanwhile).
            testsupport::programCaughtUp(x, main);
            EXPECT_TRUE(XUser::waitFor(boxWithTheKeyboard, 15000)) << "no window of the program to answer";
            if (!box)
                return;
            x.key("Return");
            EXPECT_TRUE(XUser::waitFor([&] { return !openBox(); }, 15000)) << "the box was not answered";
            EXPECT_TRUE(XUser::waitFor([&] { return x.viewable(main); }, 15000)) << "the main window is gone";
        });
        // Whatever the case left, the next one starts from the main window on the screen.
        f.showNormal();
        f.raise();
    }
}

}  // namespace

// The cases run on a desktop started once for them, before the application connects to it.
int main(int argc, char **argv) { return testsupport::RunOnTestDesktop(argc, argv); }
