// The Options page's home-place, star-sign and statistics settings: each is changed through
// its control, reaches its key through "&Save Settings", comes back into the control at the
// next start, and changes what it is there for.
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "support/picker_keys.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Drives the real main form through its controls as a user would, on a faked set of program files,
// screen and clock. The form in f is the running program: a test starts it, works a control, reads
// the form's fields and captions, and in most tests clicks the save button and reads the key back.
// A second fixture, g, stands for the next start. Its keys are written by hand before start(), so
// that reading a setting is checked apart from writing it. start() ends on the Options page, and
// select() returns there after moving the calendar.
class OptionsSettings : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    // Takes the fixture as a parameter because the keys of the next start belong to g, while key()
    // below reads the files of f alone. Call it before start() on the same fixture, since the
    // expected control states come from what is stored at that point.
    void setKey(testsupport::FormFixture &on, const char *file, const char *section, const char *key,
                const QString &value)
    {
        testsupport::SetIniKey(on.fake->file(QLatin1String(file)), QLatin1String(section), QLatin1String(key), value);
    }
    QString key(const char *file, const char *section, const char *key) const
    {
        return testsupport::IniKey(f.fake->file(QLatin1String(file)), QLatin1String(section), QLatin1String(key));
    }
    void start(testsupport::FormFixture &on)
    {
        on.start();
        ui::userSelectTab(on->PageControl1, pgOptions);
        QApplication::processEvents();
    }
    void showPage(int page)
    {
        ui::userSelectTab(f->PageControl1, page);
        QApplication::processEvents();
    }
    // The calendar on a date, as the user picks it; then back to the Options page.
    void select(QDate date)
    {
        showPage(pgCalendar);
        ui::userSetDate(f->DateTimePicker1, date);
        showPage(pgOptions);
    }
};

// London, the factory home place, keeps the United Kingdom's rule: in 2009 from day 88 (29 March)
// to day 298 (25 October).
TEST_F(OptionsSettings, DaylightNoneClearsTheHomeWindowAndManualActsAsAutomatic)
{
    start(f);
    ui::TComboBox *combo = f->DaylightCombo;
    ASSERT_EQ(combo->Items(), QStringList({"Automatic", "Manual", "None"}));
    EXPECT_EQ(combo->ItemIndex(), 0);
    struct Case {
        int item;
        int mode, start, end;
        const char *stored;
    };
    // The order matters: "None" comes first so that "Manual" has to refill an emptied window (0, 0
    // to 88, 298), and comes again last so that it has to clear a filled one.
    const Case cases[] = {
        {2, 2, 0, 0, "2"},
        {1, 0, 88, 298, "0"},  // "Manual" is kept as "Automatic"
        {0, 0, 88, 298, "0"},
        {2, 2, 0, 0, "2"},
    };
    // Raised before each use, so the four cases pick 2, 3, 4 and 5 June. A repeated date would be
    // no date change, and the window would keep the values of the case before.
    int day = 1;
    for (const Case &c : cases) {
        ui::userChoose(combo, c.item);
        EXPECT_EQ(f->HomeDstMode, c.mode) << c.item;
        // The mode counts from the next date change on.
        select(QDate(2009, 6, ++day));
        EXPECT_EQ(f->Home.HomeDstStart, c.start) << c.item;
        EXPECT_EQ(f->Home.HomeDstEnd, c.end) << c.item;
        ui::userClick(f->BitBtnApply);
        // The colon and the trailing space belong to the key's name as it is passed here.
        EXPECT_EQ(key("VL600.INI", "Settings", "Daylight Type: "), QLatin1String(c.stored)) << c.item;
    }

    for (const char *stored : {"2", "1", "0"}) {
        testsupport::FormFixture g{false};
        setKey(g, "VL600.INI", "Settings", "Daylight Type: ", QLatin1String(stored));
        start(g);
        // A stored "1" is expected back as 0, just as choosing "Manual" is. One number serves for
        // both checks because the modes 0 and 2 equal the combo rows of "Automatic" and "None".
        const int mode = QLatin1String(stored) == QLatin1String("2") ? 2 : 0;
        EXPECT_EQ(g->DaylightCombo->ItemIndex(), mode) << stored;
        EXPECT_EQ(g->HomeDstMode, mode) << stored;
    }
}

// London is 51.51 N, 0.13 W: 51°30' and 0°07' in degrees and minutes.
TEST_F(OptionsSettings, DegreesAndMinutesOffShowsDecimalCoordinates)
{
    start(f);
    ui::TCheckBox *box = f->DMS_CheckBox;
    ASSERT_EQ(box->Caption(), QString::fromUtf8("Degrees\u00b0 Minutes'"));
    // The factory settings have it on.
    ASSERT_TRUE(box->Checked());
    f->BuildPage(pgLocation);  // made when first shown
    const QString dmsLatitude = f->LatitudeEdit->Text();
    // 0.51 of a degree is 30.6 minutes, shown as 30 whole minutes and not rounded up to 31. Only
    // the start is compared, so whatever follows the minutes is left open.
    EXPECT_TRUE(dmsLatitude.startsWith(QString::fromUtf8("51\u00b030'"))) << dmsLatitude.toStdString();

    ui::userToggle(box);
    EXPECT_FALSE(f->ShowDegreesMinutes);
    EXPECT_EQ(f->LatitudeEdit->Text(), QStringLiteral("51.51"));
    // The edit shows the bare size, with no minus sign for a longitude west of Greenwich.
    EXPECT_EQ(f->LongitudeEdit->Text(), QStringLiteral("0.13"));
    // The home lines of the other pages say the same.
    for (const FormMember<ui::TLabel> &line : std::initializer_list<FormMember<ui::TLabel>>{
             &TForm1::Label11, &TForm1::AstroLabel319, &TForm1::MoonLabel353}) {
        const QString text = f->PageLine(line);
        EXPECT_TRUE(text.contains(QStringLiteral("[51.51"))) << text.toStdString();
        // The apostrophe is the minute sign, so its absence shows that neither coordinate in the
        // line was left in the old form.
        EXPECT_FALSE(text.contains(QLatin1Char('\''))) << text.toStdString();
    }
    ui::userClick(f->BitBtnApply);
    EXPECT_EQ(key("VL2005.INI", "Location", "DMS:"), QStringLiteral("0"));

    ui::userToggle(box);
    EXPECT_TRUE(f->ShowDegreesMinutes);
    EXPECT_EQ(f->LatitudeEdit->Text(), dmsLatitude);
    EXPECT_TRUE(f->PageLine(&TForm1::Label11).contains(QString::fromUtf8("[51\u00b030'")));

    testsupport::FormFixture g{false};
    setKey(g, "VL2005.INI", "Location", "DMS:", QStringLiteral("0"));
    start(g);
    EXPECT_FALSE(g->DMS_CheckBox->Checked());
    EXPECT_FALSE(g->ShowDegreesMinutes);
    // The edits exist only once their page is built, so a fresh form needs this before
    // LatitudeEdit is read.
    g->BuildPage(pgLocation);
    EXPECT_EQ(g->LatitudeEdit->Text(), QStringLiteral("51.51"));
}

TEST_F(OptionsSettings, TheHoroscopeLinkOpensTheChosenSign)
{
    start(f);
    ui::TComboBox *list = f->HoroscopeList;
    ASSERT_EQ(list->Items(), QStringList({"Capricorn", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer",
                                          "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius"}));
    EXPECT_EQ(list->ItemIndex(), 0);
    struct Case {
        int item;
        const char *page;
    };
    // The item is the row in the list above, counted from 0 at Capricorn, so 10 is Scorpio. The
    // last case also decides the value saved after the loop: another sign at the end would need
    // another number there than "11".
    for (const Case c :
         {Case{10, "scorpiodailyhoroscope"}, Case{3, "ariesdailyhoroscope"}, Case{11, "sagittariusdailyhoroscope"}}) {
        ui::userChoose(list, c.item);
        EXPECT_EQ(f->StarSign, c.item);
        showPage(pgOnThisDay);
        // The link is clicked before anything is saved, so the choice has to work at once and not
        // only after "&Save Settings".
        ui::userClick(f->BitBtn47);
        showPage(pgOptions);
        // Stops the test here if nothing was opened, because last() must not be called on an empty
        // list.
        ASSERT_FALSE(f.fake->shell->opened.isEmpty());
        EXPECT_EQ(f.fake->shell->opened.last(), QStringLiteral("https://www.astrology.com/us/astrology/today/") +
                                                    QLatin1String(c.page) + QStringLiteral(".html"))
            << c.item;
    }
    ui::userClick(f->BitBtnApply);
    EXPECT_EQ(key("VL2002.INI", "Horoscope", "Starsign: "), QStringLiteral("11"));

    testsupport::FormFixture g{false};
    setKey(g, "VL2002.INI", "Horoscope", "Starsign: ", QStringLiteral("4"));
    start(g);
    EXPECT_EQ(g->HoroscopeList->ItemIndex(), 4);
    EXPECT_EQ(g->StarSign, 4);
}

// Today is 1 March 2009 here. From 8 March 2009 to 1 March the span is 7 days back, and the day
// line ends with 1 March's place in the year.
TEST_F(OptionsSettings, TheStatisticsCountFromTheChosenDateOrFromToday)
{
    // Without the quotation, which takes the statistics lines' place.
    setKey(f, "VL2003.INI", "Prefs 2003", "Show Quotes: ", QStringLiteral("0"));
    start(f);
    // The two button names differ in the case of one letter: CurrentdateButton1 counts from today,
    // CurrentDateButton2 from the date in DateTimePicker2, which is enabled only with the latter.
    EXPECT_TRUE(f->CurrentdateButton1->Checked());
    EXPECT_FALSE(f->DateTimePicker2->isEnabled());
    ui::userToggle(f->CurrentDateButton2);
    EXPECT_FALSE(f->DiffBaseIsToday);
    ASSERT_TRUE(f->DateTimePicker2->isEnabled());
    ui::userSetDate(f->DateTimePicker2, QDate(2009, 3, 8));
    EXPECT_EQ(f->DiffBaseDate, QDate(2009, 3, 8));
    select(QDate(2009, 3, 1));
    // The base date stands first even when it is the later one. Both ends are counted, which makes
    // eight days from Sunday 1 to Sunday 8 March, hence two Sundays and one of each other weekday.
    EXPECT_EQ(f->Label109->Caption(),
              QStringLiteral("[8/3/2009] Mon: 1, Tue: 1, Wed: 1, Thu: 1, Fri: 1, Sat: 1, Sun: 2 [1/3/2009]"));
    // 1 March is day 31 + 28 + 1 = 60, which leaves 365 - 60 = 305 days of the year.
    EXPECT_EQ(f->Label102->Caption(), QStringLiteral("Days: -7, Weekends: 1, Working Days: 5 (1 Week, 0 Days), "
                                                     "Day: 60-305"));
    ui::userClick(f->BitBtnApply);
    EXPECT_EQ(key("VL600.INI", "Statistics", "Current Date "), QStringLiteral("0"));
    // The stored date has two-digit day and month, unlike the "8/3/2009" of the caption.
    EXPECT_EQ(key("VL600.INI", "Statistics", "Chosen Date "), QStringLiteral("08/03/2009"));

    ui::userToggle(f->CurrentdateButton1);
    EXPECT_TRUE(f->DiffBaseIsToday);
    EXPECT_FALSE(f->DateTimePicker2->isEnabled());
    select(QDate(2009, 3, 2));
    // The base is 1 March again, the fake clock's today, and 2 March lies after it, so the count
    // is now positive.
    EXPECT_TRUE(f->Label109->Caption().startsWith(QStringLiteral("[1/3/2009]")));
    EXPECT_TRUE(f->Label102->Caption().startsWith(QStringLiteral("Days: 1, ")));

    testsupport::FormFixture g{false};
    setKey(g, "VL600.INI", "Statistics", "Current Date ", QStringLiteral("0"));
    setKey(g, "VL600.INI", "Statistics", "Chosen Date ", QStringLiteral("08/03/2009"));
    start(g);
    EXPECT_TRUE(g->CurrentDateButton2->Checked());
    EXPECT_FALSE(g->CurrentdateButton1->Checked());
    EXPECT_TRUE(g->DateTimePicker2->isEnabled());
    EXPECT_EQ(g->DateTimePicker2->Date(), QDate(2009, 3, 8));
    EXPECT_FALSE(g->DiffBaseIsToday);
    EXPECT_EQ(g->DiffBaseDate, QDate(2009, 3, 8));
}

// The statistics' date is typed key by key in the order the picker shows it, day/month/year:
// the handler takes each finished date once and never a date that cannot be.
TEST_F(OptionsSettings, TheStatisticsDateIsTypedPartByPartInTheOrderShown)
{
    start(f);
    ui::userToggle(f->CurrentDateButton2);
    ui::TDateTimePicker *picker = f->DateTimePicker2;
    ASSERT_TRUE(picker->isEnabled());
    ASSERT_EQ(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    int changes = 0;
    const ui::TNotifyEvent handler = picker->OnChange;
    // Counts the calls and passes each on to the form's own handler; without that call
    // DiffBaseDate would no longer follow the picker.
    picker->OnChange = [&](QObject *sender) {
        ++changes;
        handler(sender);
    };
    struct Case {
        const char *name;
        QDate from;
        const char *part;  // the part clicked, as shown
        const char *keys;
        QDate date;
        int changes;
    };
    // Eight digits typed from the day part run on through month and year, yet count as one change,
    // not three. A separator ends a one-digit part early, so "4/7/2025" is 4 July. 31 November and
    // day 99 leave the old date and never reach the handler.
    const Case cases[] = {
        {"the whole date from its first part", {2009, 3, 14}, "14", "25122024", {2024, 12, 25}, 1},
        {"with the separators typed too", {2009, 3, 14}, "14", "4/7/2025", {2025, 7, 4}, 1},
        {"a month's first letters in the month", {2024, 11, 15}, "11", "Dec{Enter}", {2024, 12, 15}, 1},
        {"the 31st in a 30-day month", {2024, 11, 15}, "15", "31{Enter}", {2024, 11, 15}, 0},
        {"99 is no day", {2024, 11, 15}, "15", "99{Enter}", {2024, 11, 15}, 0},
    };
    for (const Case &c : cases) {
        picker->setDate(c.from);
        // Set by hand so that a refused entry is compared with this case's own starting date and
        // not with the result of the case before.
        f->DiffBaseDate = c.from;
        // Zeroed only after setDate(), so that a change raised by the preparation is not counted
        // as typed.
        changes = 0;
        testsupport::ClickPart(picker, QLatin1String(c.part));
        testsupport::TypeKeys(picker, QLatin1String(c.keys));
        EXPECT_EQ(picker->Date(), c.date) << c.name;
        EXPECT_EQ(f->DiffBaseDate, c.date) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
        // The text is checked besides the date, because a refused entry such as 31/11/2024 could
        // stay in view while Date() is already right.
        EXPECT_EQ(picker->editor()->text(), c.date.toString(QStringLiteral("dd/MM/yyyy"))) << c.name;
    }
}

}  // namespace
