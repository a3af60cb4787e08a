// Every list the program shows of things the user adds shows an entry just added at once, as
// the user looks at it next, and a window's list keeps it when the window is closed and opened
// again: Startup Applications, the contacts, the quotations, the event schemes, the events of a
// scheme, the user-defined places, the memorised (favourite) places, the appearance schemes,
// the desk clock's recently chosen fonts and the weekly diary.
#include "organiser/event_dialog.h"
#include "support/form_fixture.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "utilities/autorun_form.h"
#include "worldtime/core/location_lists.h"
#include "worldtime/desk_clock_form.h"
#include "worldtime/new_city_form.h"
#include "worldtime/replace_form.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Added {
    const char *list;
    // What the user does to add the entry; it answers the entry's text as the list shows it.
    std::function<QString(TForm1 &, testsupport::FakePlatform &)> add;
    // The list's rows as the user sees them now.
    std::function<QStringList(TForm1 &)> rows;
    // For a list in a window of its own: the window closed and opened again.
    std::function<void(TForm1 &)> reopen = {};
};

QStringList treeRows(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

// The Location page showing a list of places.
void showPlaces(TForm1 &f, int list)
{
    ui::userSelectTab(f.PageControl1, pgLocation);
    ui::userChoose(f.ContinentCombo, list);
}

const std::vector<Added> &additions()
{
    static const std::vector<Added> table = {
        {"StartupApplications",
         [](TForm1 &f, testsupport::FakePlatform &fake) {
             fake.desktop->programs << QStringLiteral("/usr/bin/nightly-backup");
             f.BitBtn24Click(nullptr);  // the Options page's "Startup Applications"
             fake.dialogs->fileAnswers = {QStringLiteral("/usr/bin/nightly-backup")};
             fake.dialogs->inputAnswers = {QStringLiteral("Nightly Backup")};
             ui::userClick(f.NewAutoRunForm->Button5);  // "Add File to Current User Startup"
             return QStringLiteral("Nightly Backup");
         },
         [](TForm1 &f) { return treeRows(f.NewAutoRunForm->ListView1); },
         [](TForm1 &f) {
             f.NewAutoRunForm->close();
             f.BitBtn24Click(nullptr);
         }},
        {"Contacts",
         [](TForm1 &f, testsupport::FakePlatform &) {
             ui::userSelectTab(f.PageControl1, pgContacts);
             ui::userClick(f.NewContactBut);
             ui::userSetText(f.SurnameEdit, QStringLiteral("Quarrington"));
             ui::userSetText(f.ChristianNameEdit, QStringLiteral("Ann"));
             ui::userClick(f.NewContactBut);  // "Save Contact"
             return QStringLiteral("Quarrington, Ann");
         },
         [](TForm1 &f) { return f.ContactsListBox->Items(); }},
        {"Quotations",
         [](TForm1 &f, testsupport::FakePlatform &) {
             ui::userSelectTab(f.PageControl1, pgOnThisDay);
             ui::userClick(f.QuoteBut);
             ui::userClick(f.Button18);  // "New"
             ui::userSetText(f.Memo3, QStringLiteral("A quotation of the user's own."));
             ui::userSetText(f.AuthorEdit, QStringLiteral("Ann"));
             ui::userClick(f.Button20);  // "Save"
             return QStringLiteral("A quotation of the user's own.");
         },
         // The quotation the panel shows after "First" and "Last".
         [](TForm1 &f) {
             ui::userClick(f.BitBtn26);
             ui::userClick(f.BitBtn29);
             return QStringList{f.Memo3->Text()};
         }},
        {"EventSchemes",
         [](TForm1 &f, testsupport::FakePlatform &fake) {
             ui::userSelectTab(f.PageControl1, pgEventEditor);
             fake.dialogs->inputAnswers = {QStringLiteral("Holidays")};
             ui::userClick(f.NewSchemeButton);
             return QStringLiteral("Holidays");
         },
         [](TForm1 &f) { return f.SchemeBox->Items(); }},
        {"Events",
         [](TForm1 &f, testsupport::FakePlatform &) {
             ui::userSelectTab(f.PageControl1, pgEventEditor);
             ui::userClick(f.NewEventButton);
             TForm2 &d = *f.Form2;
             ui::userSetText(d.Event, QStringLiteral("Village Fete"));
             ui::userChoose(d.EventDay, 0);
             ui::userChoose(d.EventWeekDay, 6);
             ui::userChoose(d.EventMonth, 6);
             ui::userClick(d.SaveButton);
             return QStringLiteral("Village Fete");
         },
         [](TForm1 &f) { return f.EventEditorListBox->Items(); }},
        {"UserDefinedPlaces",
         [](TForm1 &f, testsupport::FakePlatform &fake) {
             showPlaces(f, worldtime::UserDefinedList);
             ui::userClick(f.Button1);  // "New"
             TNewCityForm *d = f.NewCityForm;
             if (d->CheckBox1->Checked())
                 ui::userToggle(d->CheckBox1);  // decimal degrees
             ui::userSetText(d->NewCityEdit, QStringLiteral("Dunmore"));
             ui::userSetText(d->NewCountryEdit, QStringLiteral("Ireland"));
             ui::userSetText(d->LatitudeEdit, QStringLiteral("52.2"));
             ui::userSetText(d->LongitudeEdit, QStringLiteral("7.1"));
             ui::userChoose(d->NewTimeZoneCombo, 1);
             // No daylight rule is fine; not among the favourites.
             fake.dialogs->answers = {platform::BtnYes, platform::BtnNo};
             ui::userClick(d->Button2);  // "Save"
             return QStringLiteral("Dunmore");
         },
         [](TForm1 &f) { return f.CityCombo->Items(); }},
        {"MemorisedPlaces",
         [](TForm1 &f, testsupport::FakePlatform &) {
             // A place of another list stored over a favourite that is not the home.
             showPlaces(f, 1);
             ui::userChoose(f.CityCombo, 3);
             const QString city = f.CityCombo->Text();
             ui::userClick(f.Button16);  // "Store"
             ui::userClick(f.ReplaceForm->Button2);
             showPlaces(f, worldtime::MemorisedList);
             return city;
         },
         [](TForm1 &f) { return f.CityCombo->Items(); }},
        {"AppearanceSchemes",
         [](TForm1 &f, testsupport::FakePlatform &) {
             ui::userSelectTab(f.PageControl1, pgOptions);
             const int size = f.UpDown4->Position() == 13 ? 12 : 13;
             f.UpDown4->setPosition(size);
             ui::userClick(f.Button3);  // "Save Scheme"
             return f.dxfFontBox->Text() + QStringLiteral(" (%1)").arg(size);
         },
         [](TForm1 &f) { return f.ComboBox3->Items(); }},
        {"DeskClockFonts",
         [](TForm1 &f, testsupport::FakePlatform &) {
             f.Image3Click(nullptr);
             ui::TComboBox *fonts = f.Form6->dxfFontNameComboBox1;
             const QString chosen = QFontDatabase::families().constLast();
             ui::userChoose(fonts, fonts->Items().lastIndexOf(chosen));
             return chosen;
         },
         // The recently chosen fonts head the chooser.
         [](TForm1 &f) { return f.Form6->RecentFonts; },
         [](TForm1 &f) {
             f.Form6->close();
             f.Image3Click(nullptr);
         }},
        {"WeeklyDiary",
         [](TForm1 &f, testsupport::FakePlatform &) {
             ui::userSetDate(f.DateTimePicker1, QDate(2026, 12, 17));
             ui::userClick(f.ToolButton55);  // "Diary"
             ui::userSetText(f.TransMemo2, QStringLiteral("Dentist 9:00"));
             ui::userClick(f.ToolButton53);  // "Save Diary"
             ui::userClick(f.ToolButton58);  // "Weekly Diary"
             return QStringLiteral("Dentist 9:00");
         },
         [](TForm1 &f) {
             QStringList days;
             for (ui::TMemo *m : f.WeekDiaryMemos)
                 if (m)
                     days << m->Text();
             return days;
         }},
    };
    return table;
}

class AddedEntry : public ::testing::TestWithParam<std::size_t> {};

TEST_P(AddedEntry, ShowsInItsListAtOnce)
{
    const Added &a = additions()[GetParam()];
    testsupport::FormFixture f(false);
    f.fake->clock->current = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    f.start();
    const QString entry = a.add(*f, *f.fake);
    QApplication::processEvents();
    EXPECT_TRUE(a.rows(*f).contains(entry)) << a.list << ": \"" << entry.toStdString() << "\" is not in "
                                            << a.rows(*f).join(QStringLiteral(" | ")).left(600).toStdString();
    if (a.reopen) {
        a.reopen(*f);
        QApplication::processEvents();
        EXPECT_TRUE(a.rows(*f).contains(entry))
            << a.list << ", opened again: \"" << entry.toStdString() << "\" is not in "
            << a.rows(*f).join(QStringLiteral(" | ")).left(600).toStdString();
    }
    for (const testsupport::ShownMessage &m : f.fake->dialogs->shown)
        EXPECT_NE(m.kind, platform::MsgKind::Error) << a.list << ": " << m.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lists, AddedEntry, ::testing::Range(std::size_t(0), additions().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return std::string(additions()[info.param].list);
                         });

}  // namespace
