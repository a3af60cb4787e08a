/*
 * Opens the program's windows one by one for tests, each by the handler calls or simulated clicks
 * that lead to it. A table pairs names with functions that take a started main window, drive it
 * and answer the widget that then shows the result. Building the table opens nothing; a window
 * appears only when a caller runs a row's function. Callers walk the whole table or fetch one row
 * by name. Several rows act on the same member of the main form, so their answers can be the same
 * widget when they run on one form.
 */
#include "support/window_openings.h"

#include "app/form1.h"
#include "app/help_window.h"
#include "app/tips_form.h"
#include "organiser/event_dialog.h"
#include "platform/box_owner.h"
#include "print/go_page.h"
#include "support/fake_platform.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "utilities/autorun_form.h"
#include "utilities/convert_form.h"
#include "utilities/file_operations_form.h"
#include "utilities/financial_calculator.h"
#include "utilities/system_info_form.h"
#include "utilities/zoom_form.h"
#include "worldtime/atomic_form.h"
#include "worldtime/compare_form.h"
#include "worldtime/core/location_lists.h"
#include "worldtime/desk_clock_form.h"
#include "worldtime/new_city_form.h"
#include "worldtime/replace_form.h"

#include <stdexcept>
#include <string>

namespace testsupport {

const std::vector<WindowOpening> &WindowOpenings()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // good. The first string differs in every row, while the second may repeat, as "Desktop Clock"
    // does.
    static const std::vector<WindowOpening> table = {
        {"DeskClock", "Desktop Clock",
         [](TForm1 &f) -> QWidget * {
             f.Image3Click(nullptr);
             f.Form6->Timer1Timer(nullptr);  // the weekday comes with the first second
             return f.Form6;
         }},
        {"DeskClockCompact", "Desktop Clock",
         [](TForm1 &f) -> QWidget * {
             f.OpenDeskClockMinimised();
             // Ticked by hand as in the row above, so the clock's contents do not depend on a real
             // second passing.
             f.Form6->Timer1Timer(nullptr);
             return f.Form6;
         }},
        {"AlarmClock", "Alarm Clock",
         [](TForm1 &f) -> QWidget * {
             // The tab is chosen first because the button sits on that page.
             ui::userSelectTab(f.PageControl1, pgOptions);
             ui::userClick(f.AlarmClockButton);
             return f.AlarmWindow;
         }},
        {"HelpWindow", "Velmiro Help",
         [](TForm1 &f) -> QWidget * {
             f.HelpJump(QStringLiteral("Contents"));
             return f.HelpViewer;
         }},
        {"Tips", "Velmiro Tips",
         [](TForm1 &f) -> QWidget * {
             f.Button23Click(nullptr);  // the Help page's "Tips"
             return f.NewTipForm;
         }},
        {"MiniView", "Velmiro 2009",
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgMiniView);
             // The mini view is a page of the main window, so the main window itself is the
             // answer.
             return &f;
         }},
        {"MiniViewJulian", "Velmiro 2009",
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgMiniView);
             // Starts from the same page as MiniView and answers the same window; only this click
             // sets the two apart.
             ui::userClick(f.ToolButton9);
             return &f;
         }},
        {"CompareLocations", "Compare Locations",
         [](TForm1 &f) -> QWidget * {
             // A favourite's clock clicked on the Clocks page: home beside that favourite.
             ui::userSelectTab(f.PageControl1, pgClocks);
             ui::userMouseDown(f.ClockCityLabels[2], ui::mbLeft);
             return f.Form4;
         }},
        {"NewCity", "Add A New User Defined Location",
         [](TForm1 &f) -> QWidget * {
             f.BuildPage(pgLocation);
             f.Button1Click(nullptr);  // the Location page's "New"
             return f.NewCityForm;
         }},
        {"EventDialog", "Create New Event",
         [](TForm1 &f) -> QWidget * {
             f.BuildPage(pgEventEditor);
             f.NewEventButtonClick(nullptr);
             return f.Form2;
         }},
        {"TimeSync", "Atomic Clock Synchronization",
         [](TForm1 &f) -> QWidget * {
             f.AtomicClock1Click(nullptr);  // the tray menu's "Atomic Clock ..."
             // Asked for after the handler has run; this form comes from a function giving a
             // reference, not from a pointer member.
             return &f.AtomicForm();
         }},
        {"FileOperations", "File Operations",
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgHelp);
             // Sent as a press of the mouse button, not as a whole click; the SystemInformation
             // row does the same with the right button.
             ui::userMouseDown(f.Button19, ui::mbLeft);  // "Backups"
             return &f.FileOperationsForm();
         }},
        {"ConvertForm", "Conversion Calculator",
         [](TForm1 &f) -> QWidget * {
             f.BuildPage(pgConvert);
             f.BitBtn4Click(nullptr);
             return f.ConvertForm1;
         }},
        {"AutoRunEntries", "Startup Applications",
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgOptions);
             ui::userClick(f.BitBtn24);
             return f.NewAutoRunForm;
         }},
        {"SystemInformation", "System Information",
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgHelp);
             ui::userMouseDown(f.Button45, ui::mbRight);  // "Diagnostics", the right button
             return f.SystemInfoForm;
         }},
        {"ReplaceFavourite", "Replace Favourite",
         [](TForm1 &f) -> QWidget * {
             // "Store" with the first place of the user's list, which is not among the favourites.
             ui::userSelectTab(f.PageControl1, pgLocation);
             // The list comes before the place: index 0 below counts within the list chosen here.
             ui::userChoose(f.ContinentCombo, worldtime::UserDefinedList);
             ui::userChoose(f.CityCombo, 0);
             ui::userClick(f.Button16);
             return f.ReplaceForm;
         }},
        {"FinancialCalculator", "Loan Payment Calculator",
         [](TForm1 &f) -> QWidget * {
             f.BuildPage(pgConvert);
             f.BitBtn2Click(nullptr);  // "Loan Calculator"
             // The mortgage row answers this same member, so on one form it stands for whichever
             // calculator was opened last.
             return f.Fc_Form1;
         }},
        {"MortgageCalculator", "Capital & Interest Mortgage Calculator",
         [](TForm1 &f) -> QWidget * {
             f.BuildPage(pgConvert);
             f.BitBtn5Click(nullptr);  // "Mortgage Calculator"
             return f.Fc_Form1;
         }},
        {"EditCity", "Edit User Defined Location",
         [](TForm1 &f) -> QWidget * {
             // "Edit" with the first place of the user's list, which is not among the favourites.
             ui::userSelectTab(f.PageControl1, pgLocation);
             ui::userChoose(f.ContinentCombo, worldtime::UserDefinedList);
             ui::userChoose(f.CityCombo, 0);
             f.Button5Click(nullptr);
             // The member the NewCity row answers too: adding and editing a place share it, and
             // the handler called decides which it is.
             return f.NewCityForm;
         }},
        {"EditEvent", "Edit Existing Event",
         [](TForm1 &f) -> QWidget * {
             // A double click on an event of the user's own (the first two rows are calculated).
             ui::userSelectTab(f.PageControl1, pgEventEditor);
             ui::TListBox *events = f.EventEditorListBox;
             // Rows count from zero, so item 2 is the third row, the first after the two
             // calculated ones. The list must hold at least three events for this to land on one.
             // The centre of the row's rectangle keeps the double click inside that row.
             ui::userDblClick(events, events->visualItemRect(events->item(2)).center());
             return f.Form2;
         }},
        {"Zoom", "Zoom",
         [](TForm1 &f) -> QWidget * {
             // Where the display lets a program read the screen, as an X11 display does.
             static_cast<FakeMachineFacts &>(*f.Platform().machine).screenPicture = QImage(8, 8, QImage::Format_RGB32);
             f.ShowMagnifier();
             return f.Form11;
         }},
        {"GoToPage", "Go to Page Number",
         [](TForm1 &f) -> QWidget * {
             // The print preview's page number box, without its own loop: placed as the preview
             // places it before its loop.
             auto *dialog = new print::TGoPageForm(&f);
             // Closing the dialog deletes it, so a caller must not use the answered pointer after
             // that.
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->setPageCount(1);
             platform::KeepAboveWindowsOnTop(dialog);
             dialog->show();
             return dialog;
         }},
    };
    return table;
}

const WindowOpening &WindowOpeningNamed(std::string_view name)
{
    // Compares the whole name, case included, so "Zoom" finds its row and "zoom" does not.
    for (const WindowOpening &o : WindowOpenings())
        if (o.name == name)
            return o;
    // An unknown name throws rather than answering some other row, and the message carries the
    // name asked for. The reference returned above points into the static table, so it outlives
    // the call.
    throw std::logic_error("no window opening " + std::string(name));
}

}  // namespace testsupport
