// Which events run when code sets a control and when the user changes it, per control kind.
#include "shown_form_fixture.h"
#include "support/picker_keys.h"
#include "support/shown_text.h"
#include "ui/page_kit.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

class ControlEvents : public ShownForm {};

// --- check box ---------------------------------------------------------------------------

struct CheckCase {
    const char *name;
    bool initial;
    enum { CodeTrue, CodeFalse, UserToggle } action;
    bool after;
    int clicks;
};

class CheckBoxRule : public ControlEvents, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxRule, ClickRunsOnlyWhenTheStateChanges)
{
    const CheckCase &c = GetParam();
    auto *box = new ui::TCheckBox(form.get(), "CheckBox1", "Show Quotations");
    box->setGeometry(10, 10, 200, 24);
    box->setChecked(c.initial);
    box->OnClick = note("click");
    switch (c.action) {
    case CheckCase::CodeTrue: box->setChecked(true); break;
    case CheckCase::CodeFalse: box->setChecked(false); break;
    case CheckCase::UserToggle: ui::userToggle(box); break;
    }
    EXPECT_EQ(box->Checked(), c.after);
    EXPECT_EQ(int(log.size()), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckBoxRule,
                         ::testing::Values(CheckCase{"CodeChecks", false, CheckCase::CodeTrue, true, 1},
                                           CheckCase{"CodeUnchecks", true, CheckCase::CodeFalse, false, 1},
                                           CheckCase{"CodeSameChecked", true, CheckCase::CodeTrue, true, 0},
                                           CheckCase{"CodeSameUnchecked", false, CheckCase::CodeFalse, false, 0},
                                           CheckCase{"UserChecks", false, CheckCase::UserToggle, true, 1},
                                           CheckCase{"UserUnchecks", true, CheckCase::UserToggle, false, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ControlEvents, CheckBoxHandlerSeesTheNewState)
{
    auto *box = new ui::TCheckBox(form.get(), "SunMonCheckBox", "Week Start: Sunday");
    bool seen = false;
    box->OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, box);
        seen = box->Checked();
    };
    box->setChecked(true);
    EXPECT_TRUE(seen);
}

// --- radio button ------------------------------------------------------------------------

TEST_F(ControlEvents, RadioButtonClickRunsWhenItBecomesChecked)
{
    auto *a = new ui::TRadioButton(form.get(), "CurrentdateButton1", "From Today");
    auto *b = new ui::TRadioButton(form.get(), "CurrentDateButton2", "From");
    a->setGeometry(10, 10, 150, 24);
    b->setGeometry(10, 40, 150, 24);
    a->OnClick = note("a");
    b->OnClick = note("b");

    a->setChecked(true);  // code, state changes
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    ui::userToggle(b);  // user checks b; a goes off silently
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    ui::userToggle(b);  // already checked: nothing
    b->setChecked(true);
    EXPECT_EQ(log.size(), 2u);
    a->setChecked(true);  // code again
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

// --- edit and memo -----------------------------------------------------------------------

TEST_F(ControlEvents, EditChangeRunsOnEveryChangeByCodeOrUser)
{
    auto *edit = new ui::TEdit(form.get(), "ReportYearEdit");
    edit->OnChange = note("change");
    edit->setText("2009");
    EXPECT_EQ(log.size(), 1u);
    edit->setText("2009");  // same text: no change
    EXPECT_EQ(log.size(), 1u);
    ui::userSetText(edit, "2010");
    EXPECT_EQ(edit->Text(), "2010");
    EXPECT_EQ(log.size(), 2u);
    ui::userType(edit, "12");  // one change per key
    EXPECT_EQ(edit->Text(), "201012");
    EXPECT_EQ(log.size(), 4u);
    ui::userSetText(edit, "");
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(log.size(), 5u);
}

// A box that takes what is typed when the typing ends, step by step: what each step runs.
class TypingEnds : public ControlEvents {
protected:
    struct Step {
        const char *name;
        std::function<void()> act;
        std::vector<std::string> runs;
    };
    // A button that takes no keyboard, as a tool bar's: the box keeps it while it is pressed.
    ui::TButton *keylessButton()
    {
        auto *button = new ui::TButton(form.get(), "Button1", "Preview");
        button->setGeometry(10, 60, 80, 24);
        button->setFocusPolicy(Qt::NoFocus);
        QApplication::setActiveWindow(form.get());
        return button;
    }
    template <size_t N>
    void run(const Step (&steps)[N], QWidget *box, std::vector<std::string> &seen)
    {
        for (const Step &step : steps) {
            box->setFocus(Qt::OtherFocusReason);
            seen.clear();
            step.act();
            EXPECT_EQ(seen, step.runs) << step.name;
        }
    }
};

// A number box whose number moves the program takes a number set by code, or stepped by its
// up-down's arrows, at once, and what the user types once, when the typing ends: never the
// numbers on the way ("2", "20", "202" before "2024").
TEST_F(TypingEnds, NumberBoxTakesTypedNumberWhenTypingEnds)
{
    auto *edit = new ui::TEdit(form.get(), "ReportYearEdit");
    auto *upDown = new ui::TUpDown(form.get(), "UpDown12");
    upDown->setMin(1753);
    upDown->setMax(2100);
    upDown->setThousands(false);
    upDown->setAssociate(edit);
    ui::TButton *other = keylessButton();
    std::vector<std::string> seen;
    edit->OnChange = [&](QObject *) { seen.push_back(edit->Text().toStdString()); };
    ui::WhenTypingEnds(edit, [&](QObject *) { seen.push_back("ended"); });
    const Step steps[] = {
        {"set by code", [&] { edit->setText("2009"); }, {"2009"}},
        {"the keyboard gone, no key typed", [&] { ui::userLeave(edit); }, {}},
        {"Enter, no key typed", [&] { ui::userKey(edit, Qt::Key_Return); }, {}},
        {"typed", [&] { ui::userSetText(edit, "2"), ui::userType(edit, "02"); }, {}},
        {"Enter", [&] { ui::userKey(edit, Qt::Key_Return); }, {"202", "ended"}},
        {"typed on", [&] { ui::userType(edit, "4"); }, {}},
        {"the keyboard gone", [&] { ui::userLeave(edit); }, {"2024", "ended"}},
        {"typed again", [&] { ui::userSetText(edit, "2035"); }, {}},
        {"an arrow steps from the typed number", [&] { ui::userUpDown(upDown, ui::btNext); }, {"2036", "ended"}},
        {"the last year typed, then the arrow held to it",
         [&] { ui::userSetText(edit, "2100"), ui::userUpDown(upDown, ui::btNext); },
         {"2100", "ended"}},
        {"the position set by code", [&] { upDown->setPosition(1999); }, {"1999"}},
        {"another control pressed", [&] { ui::userSetText(edit, "1990"), ui::userClick(other); }, {"1990", "ended"}},
    };
    run(steps, edit, seen);
}

TEST_F(ControlEvents, MemoChangeRunsOnEveryChangeByCodeOrUser)
{
    auto *memo = new ui::TMemo(form.get(), "Memo3");
    memo->setGeometry(0, 0, 200, 100);
    memo->OnChange = note("change");
    memo->setText("first\nsecond");
    EXPECT_EQ(log.size(), 1u);
    memo->setText("first\nsecond");
    EXPECT_EQ(log.size(), 1u);
    memo->Add("third");
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(memo->Lines(), (QStringList{"first", "second", "third"}));
    ui::userSetText(memo, "typed");
    EXPECT_EQ(memo->Text(), "typed");
    EXPECT_EQ(log.size(), 3u);
    memo->Clear();
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(memo->LineCount(), 0);
}

TEST_F(ControlEvents, MemoLinesIgnoreOneFinalLineBreak)
{
    auto *memo = new ui::TMemo(form.get(), "Memo1");
    memo->setText("a\nb\n");
    EXPECT_EQ(memo->Lines(), (QStringList{"a", "b"}));
    EXPECT_EQ(memo->Line(1), "b");
    EXPECT_EQ(memo->Line(18), "");
    memo->setText("a\n\n");
    EXPECT_EQ(memo->Lines(), (QStringList{"a", ""}));
}

// --- combo box and list box --------------------------------------------------------------

TEST_F(ControlEvents, ComboBoxRunsNothingWhenSetByCode)
{
    auto *combo = new ui::TComboBox(form.get(), "ContinentCombo");
    combo->OnChange = note("change");
    combo->OnClick = note("click");
    combo->setItems({"United Kingdom", "Europe", "North America"});
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->setItemIndex(2);
    combo->setText("Europe");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->Add("Asia");
    combo->Clear();
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlEvents, ComboBoxUserChoiceRunsClickThenChangeAlsoForTheSameItem)
{
    auto *combo = new ui::TComboBox(form.get(), "CityCombo");
    combo->setItems({"London", "Paris", "Rome"});
    combo->setItemIndex(0);
    int seenIndex = -2;
    combo->OnClick = note("click");
    combo->OnChange = [&](QObject *) {
        log.push_back("change");
        seenIndex = combo->ItemIndex();
    };
    ui::userChoose(combo, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "change"}));
    EXPECT_EQ(seenIndex, 2);
    ui::userChoose(combo, 2);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(combo->ItemIndex(), 2);
}

// A label wider than the closed box shows its start and an ellipsis, within the box; one that
// fits, and an editable box's text, show as they are.
TEST_F(ControlEvents, ComboBoxShortensALabelTooWideForIt)
{
    const QString longLabel =
        QStringLiteral("(+02.00) UTC+02:00 Athens, Cairo, Helsinki, Jerusalem, Johannesburg, Kyiv");
    auto *combo = new ui::TComboBox(form.get(), "NewTimeZoneCombo");
    combo->setGeometry(8, 8, 160, 21);
    combo->setItems({longLabel, QStringLiteral("(+00.00) UTC")});
    combo->show();
    combo->setItemIndex(0);
    const QString shown = combo->ShownText();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longLabel.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_GT(shown.size(), 8);  // at least the zone's offset stays readable
    EXPECT_LE(combo->fontMetrics().horizontalAdvance(shown), combo->width());
    combo->setItemIndex(1);
    EXPECT_EQ(combo->ShownText(), QStringLiteral("(+00.00) UTC"));
    combo->setItemIndex(-1);
    EXPECT_EQ(combo->ShownText(), QString());
    combo->setStyle(ui::csDropDown);
    combo->setText(longLabel);
    EXPECT_EQ(combo->ShownText(), longLabel);
}

// Letters typed into a closed list choose the first item they begin, one choice per key: a list
// whose choice moves the program runs its events once for the item the letters end on; the
// mouse's and the arrows' choices run them at once.
TEST_F(TypingEnds, ListTakesAChoiceByLettersWhenTypingEnds)
{
    auto *combo = new ui::TComboBox(form.get(), "ComboBox2");
    combo->setItems({"January", "February", "March", "April", "May", "June", "July"});
    combo->setItemIndex(0);
    combo->show();
    ui::TButton *other = keylessButton();
    std::vector<std::string> seen;
    combo->OnChange = [&](QObject *) { seen.push_back(combo->Text().toStdString()); };
    ui::WhenTypingEnds(combo);
    const auto pause = [] { QTest::qWait(QGuiApplication::styleHints()->keyboardInputInterval() + 100); };
    const Step steps[] = {
        {"letters", [&] { testsupport::TypeKeys(combo, "Jul"); }, {}},
        {"a pause", pause, {"July"}},
        {"an arrow", [&] { ui::userKey(combo, Qt::Key_Up); }, {"June"}},
        {"a letter, then Enter", [&] { testsupport::TypeKeys(combo, "F{Enter}"); }, {"February"}},
        {"a letter, then the keyboard gone",
         [&] { pause(), testsupport::TypeKeys(combo, "M"), ui::userLeave(combo); },
         {"March"}},
        {"a letter, then another control pressed",
         [&] { pause(), testsupport::TypeKeys(combo, "A"), ui::userClick(other); },
         {"April"}},
        {"the mouse", [&] { ui::userChoose(combo, 4); }, {"May"}},
    };
    run(steps, combo, seen);
}

TEST_F(ControlEvents, EditableComboBoxTypingRunsChange)
{
    auto *combo = new ui::TComboBox(form.get(), "SchemeBox");
    combo->setStyle(ui::csDropDown);
    combo->setItems({"Default", "Blue"});
    combo->OnChange = note("change");
    combo->setText("Green");
    combo->setItemIndex(1);
    EXPECT_TRUE(log.empty());
    ui::userType(combo->lineEdit(), "x");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ControlEvents, SortedBoxesInsertInOrder)
{
    auto *combo = new ui::TComboBox(form.get(), "ComboBox1");
    combo->setSorted(true);
    combo->Add("pear");
    combo->Add("Apple");
    EXPECT_EQ(combo->Add("banana"), 1);
    EXPECT_EQ(combo->Items(), (QStringList{"Apple", "banana", "pear"}));
    // A whole list set at once takes the order adding the items one by one gives: names that
    // differ in case only keep the order they came in; the box is left without a selection.
    combo->setItems({"pear", "b", "Apple", "B", "apple"});
    EXPECT_EQ(combo->Items(), (QStringList{"Apple", "apple", "b", "B", "pear"}));
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->setSorted(false);
    combo->setItems({"pear", "b", "Apple"});
    EXPECT_EQ(combo->Items(), (QStringList{"pear", "b", "Apple"}));
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->setItems({});
    EXPECT_EQ(combo->Count(), 0);
    // An editable box shows the first item added.
    auto *editable = new ui::TComboBox(form.get(), "ComboBox2");
    editable->setStyle(ui::csDropDown);
    editable->setSorted(true);
    editable->setItems({"pear", "Apple"});
    EXPECT_EQ(editable->Items(), (QStringList{"Apple", "pear"}));
    EXPECT_EQ(editable->Text(), "pear");
    auto *list = new ui::TListBox(form.get(), "ListBox1");
    list->setSorted(true);
    list->setItems({"c", "A", "b"});
    EXPECT_EQ(list->Items(), (QStringList{"A", "b", "c"}));
}

TEST_F(ControlEvents, ListBoxClickRunsForUserChoicesOnly)
{
    auto *list = new ui::TListBox(form.get(), "EventEditorListBox");
    list->setGeometry(10, 10, 200, 150);
    list->setItems({"New Year", "Easter", "Christmas"});
    list->OnClick = note("click");
    list->setItemIndex(1);
    list->Clear();
    list->setItems({"New Year", "Easter", "Christmas"});
    EXPECT_TRUE(log.empty());

    ui::userChoose(list, 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(log.size(), 1u);
    ui::userChoose(list, 2);  // the same row again
    EXPECT_EQ(log.size(), 2u);
    list->setFocus();
    ui::userKey(list, Qt::Key_Up);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(log.size(), 3u);
    // the right button does not choose
    ui::userMouseDown(list, ui::mbRight, Qt::NoModifier,
                      list->viewport()->mapTo(list, list->visualItemRect(list->item(0)).center()));
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ControlEvents, ListBoxClickCheckRunsForTheUsersTicksOnly)
{
    auto *list = new ui::TListBox(form.get(), "EventEditorListBox");
    list->setGeometry(10, 10, 200, 150);
    list->setItems({"New Year", "Easter", "Christmas"});
    for (int i = 0; i < list->Count(); ++i) {
        list->item(i)->setFlags(list->item(i)->flags() | Qt::ItemIsUserCheckable);
        list->item(i)->setCheckState(Qt::Unchecked);
    }
    list->setItemIndex(0);
    list->OnClick = note("click");
    int checkedRowAtCheck = -1;
    list->OnClickCheck = [&](QObject *) {
        log.push_back("check");
        checkedRowAtCheck = list->ItemIndex();
    };
    list->item(1)->setCheckState(Qt::Checked);  // by code
    EXPECT_TRUE(log.empty());

    // A tick on another row's box chooses that row first, then reports the tick.
    ui::userToggleCheck(list, 2);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "check"}));
    EXPECT_EQ(checkedRowAtCheck, 2);
    // A tick on the chosen row's box is a choice of that row again, then the tick; a change
    // made by the tick's handler is the program's, not another tick.
    list->OnClickCheck = [&](QObject *) {
        log.push_back("check");
        list->item(2)->setCheckState(Qt::Checked);
    };
    ui::userToggleCheck(list, 2);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "check", "click", "check"}));
}

// --- date picker -------------------------------------------------------------------------

TEST_F(ControlEvents, DatePickerRunsChangeForUserEntriesOnly)
{
    auto *picker = new ui::TDateTimePicker(form.get(), "DateTimePicker1");
    picker->setDateFormat(ui::dfLong);
    picker->setMinDate(QDate(1753, 1, 1));
    picker->setMaxDate(QDate(2150, 12, 31));
    QDate seen;
    picker->OnChange = [&](QObject *) {
        seen = picker->Date();
        log.push_back("change");
    };
    picker->setDateTime(QDateTime(QDate(2009, 3, 1), QTime(10, 30)));
    picker->setDate(QDate(2009, 4, 2));
    EXPECT_EQ(picker->Time(), QTime(10, 30));  // the date setter keeps the time
    EXPECT_TRUE(log.empty());

    ui::userSetDate(picker, QDate(1999, 12, 31));
    EXPECT_EQ(picker->Date(), QDate(1999, 12, 31));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(seen, QDate(1999, 12, 31));
}

TEST_F(ControlEvents, TimePickerRunsChangeForUserEntriesOnly)
{
    auto *picker = new ui::TDateTimePicker(form.get(), "DateTimePicker5", ui::dtkTime);
    picker->OnChange = note("change");
    picker->setTime(QTime(7, 15, 0));
    EXPECT_TRUE(log.empty());
    ui::userSetTime(picker, QTime(8, 45, 30));
    EXPECT_EQ(picker->Time(), QTime(8, 45, 30));
    EXPECT_FALSE(log.empty());
}

// --- track bar, scroll bar ---------------------------------------------------------------

TEST_F(ControlEvents, TrackBarRunsChangeForCodeAndUser)
{
    auto *bar = new ui::TTrackBar(form.get(), "TrackBar1");
    bar->setMin(1);
    bar->setMax(4);
    bar->OnChange = note("change");
    bar->setPosition(3);
    EXPECT_EQ(log.size(), 1u);
    bar->setPosition(3);
    EXPECT_EQ(log.size(), 1u);
    ui::userSlide(bar, 2);
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(log.size(), 2u);
    bar->setPosition(9);  // held to the range
    EXPECT_EQ(bar->Position(), 4);
}

// --- labels ------------------------------------------------------------------------------

TEST_F(ControlEvents, AcceleratorMarksAreNotShown)
{
    const struct {
        const char *caption, *shown;
    } cases[] = {{"&File", "File"}, {"Sun && Moon", "Sun & Moon"}, {"Plain", "Plain"}, {"End&", "End"}, {"&&&x", "&x"}};
    for (const auto &c : cases)
        EXPECT_EQ(ui::stripAccelerators(c.caption), QString(c.shown)) << c.caption;
    auto *label = new ui::TLabel(form.get(), "Label1", "&Today");
    EXPECT_EQ(label->text(), "Today");
    EXPECT_EQ(label->Caption(), "&Today");
    label->setShowAccelChar(false);
    EXPECT_EQ(label->text(), "&Today");
}

// The page kit's labels: a white one sizes itself to its text in its own 10-pixel font, a fixed
// one keeps the place and size it is given. The boxes are Qt's own measure of the text.
TEST_F(ControlEvents, KitLabelsTakeTheirPlaceAndTheirTextsSize)
{
    auto box = [](const QFont &font, const QString &text) {
        return QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    };
    auto *white = ui::kit::WhiteLabel(form.get(), "Label500", 30, 40);
    EXPECT_EQ(white->font().pixelSize(), 10);
    const QRect blank = box(white->font(), " ");
    EXPECT_EQ(white->geometry(), QRect(30, 40, blank.width(), blank.height()));
    for (const char *caption : {"12:34 pm", "Sunrise: 8:00 am, Sunset: 3:51 pm", "7"}) {
        white->setCaption(caption);
        const QRect text = box(white->font(), caption);
        EXPECT_EQ(white->geometry(), QRect(30, 40, text.width(), text.height())) << caption;
    }
    EXPECT_EQ(white->palette().color(QPalette::WindowText), QColor(255, 255, 255));

    auto *fixed = ui::kit::FixedLabel(form.get(), "Label501", 10, 20, 60, 14, ui::taRightJustify, 9, true);
    fixed->setCaption("a caption far longer than sixty pixels");
    EXPECT_EQ(fixed->geometry(), QRect(10, 20, 60, 14));
    EXPECT_EQ(fixed->font().pixelSize(), 9);
    EXPECT_TRUE(fixed->font().bold());
    EXPECT_FALSE(fixed->AutoSize());
    // Turned on later, the size follows the text.
    fixed->setAlignment(ui::taLeftJustify);
    fixed->setAutoSize(true);
    const QRect text = box(fixed->font(), fixed->Caption());
    EXPECT_EQ(fixed->geometry(), QRect(10, 20, text.width(), text.height()));
}

// The measures kept per font and text are Qt's, and a font of another size is measured anew.
TEST_F(ControlEvents, KeptTextAdvancesAreThoseOfTheFont)
{
    QFont font = form->font();
    for (int pixels : {9, 10, 11, 24}) {
        font.setPixelSize(pixels);
        for (const char *text : {"88", "31", "Wednesday", ""})
            EXPECT_EQ(ui::textAdvance(font, text), QFontMetrics(font).horizontalAdvance(text)) << pixels << text;
    }
    font.setBold(true);
    EXPECT_EQ(ui::textAdvance(font, "Wednesday"), QFontMetrics(font).horizontalAdvance("Wednesday"));
}

TEST_F(ControlEvents, AutoSizedRightJustifiedLabelKeepsItsRightEdge)
{
    auto *label = new ui::TLabel(form.get(), "Label21", "1");
    label->setAlignment(ui::taRightJustify);
    label->setBounds(100, 20, 30, 15);
    const int right = label->Left() + label->Width();
    label->setCaption("31 December");
    EXPECT_EQ(label->Left() + label->Width(), right);
    EXPECT_GT(label->Width(), 30);

    auto *left = new ui::TLabel(form.get(), "Label22", "1");
    left->setBounds(100, 50, 30, 15);
    left->setCaption("31 December");
    EXPECT_EQ(left->Left(), 100);

    auto *fixed = new ui::TLabel(form.get(), "Label23", "1");
    fixed->setAutoSize(false);
    fixed->setBounds(10, 80, 30, 15);
    fixed->setCaption("a much longer caption");
    EXPECT_EQ(fixed->Width(), 30);
}

// --- colours -----------------------------------------------------------------------------

TEST(WinColor, PlainValuesAreBlueGreenRed)
{
    const struct {
        int value;
        QColor colour;
    } cases[] = {{ui::clRed, QColor(255, 0, 0)},        {ui::clNavy, QColor(0, 0, 128)},
                 {ui::clSilver, QColor(192, 192, 192)}, {0x563412, QColor(0x12, 0x34, 0x56)},
                 {ui::clYellow, QColor(255, 255, 0)},   {ui::clWhite, QColor(255, 255, 255)}};
    for (const auto &c : cases) {
        EXPECT_EQ(ui::winColor(c.value), c.colour) << std::hex << c.value;
        EXPECT_EQ(ui::toWinColor(c.colour), c.value) << std::hex << c.value;
    }
}

TEST(WinColor, SystemValuesFollowThePalette)
{
    testsupport::ensureQtApp();
    const QPalette pal = QGuiApplication::palette();
    EXPECT_EQ(ui::winColor(ui::clBtnFace), pal.color(QPalette::Button));
    EXPECT_EQ(ui::winColor(ui::clWindow), pal.color(QPalette::Base));
    EXPECT_EQ(ui::winColor(ui::clWindowText), pal.color(QPalette::Text));
    EXPECT_EQ(ui::winColor(ui::clHighlight), pal.color(QPalette::Highlight));
    EXPECT_EQ(ui::winColor(ui::clNone).alpha(), 0);
}

TEST_F(ControlEvents, ControlColoursKeepTheWindowsValue)
{
    auto *label = new ui::TLabel(form.get(), "Label109", "x");
    label->setColor(ui::clWhite);
    label->setFontColor(ui::clNavy);
    EXPECT_EQ(label->Color(), ui::clWhite);
    EXPECT_EQ(label->FontColor(), ui::clNavy);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(label->autoFillBackground());
    label->setTransparent(true);
    EXPECT_FALSE(label->autoFillBackground());
}

// The colour every state (active, inactive, disabled) of the widget shows in each role, or an
// invalid colour where they differ.
QColor shownEverywhere(const QWidget *w, std::initializer_list<QPalette::ColorRole> roles)
{
    QColor shown;
    for (QPalette::ColorRole role : roles)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor c = w->palette().color(group, role);
            if (shown.isValid() && c != shown)
                return QColor();
            shown = c;
        }
    return shown;
}

// A colour set again leaves the control as it is; every change after it is painted in every state.
TEST_F(ControlEvents, AColourSetAgainStaysAndTheNextChangeIsPainted)
{
    auto *label = new ui::TLabel(form.get(), "Label102", "x");
    EventCounter changes(QEvent::PaletteChange);  // each one repaints the label
    label->installEventFilter(&changes);
    const auto text = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
    const auto back = {QPalette::Window, QPalette::Base, QPalette::Button};
    const struct {
        int value;
        QColor colour;
    } steps[] = {{ui::clNavy, QColor(0, 0, 128)},
                 {ui::clNavy, QColor(0, 0, 128)},
                 {ui::clRed, QColor(255, 0, 0)},
                 {ui::clRed, QColor(255, 0, 0)},
                 {ui::clNavy, QColor(0, 0, 128)}};
    for (const auto &step : steps) {
        const bool change = shownEverywhere(label, text) != step.colour;
        changes.count = 0;
        label->setFontColor(step.value);
        EXPECT_EQ(label->FontColor(), step.value);
        EXPECT_EQ(shownEverywhere(label, text), step.colour) << std::hex << step.value;
        if (change) {
            EXPECT_GE(changes.count, 1) << std::hex << step.value;
        }
    }
    for (const auto &step : steps) {
        const bool change = shownEverywhere(label, back) != step.colour;
        changes.count = 0;
        label->setColor(step.value);
        EXPECT_EQ(shownEverywhere(label, back), step.colour) << std::hex << step.value;
        EXPECT_TRUE(label->autoFillBackground());
        if (change) {
            EXPECT_GE(changes.count, 1) << std::hex << step.value;
        }
    }
    // The font colour stayed through the background's changes.
    EXPECT_EQ(shownEverywhere(label, text), QColor(0, 0, 128));
}

// A colour changes those roles only: the rest of each control's palette stays what its own
// parent hands down, whatever colours the controls beside it took before.
TEST_F(ControlEvents, AColourKeepsTheRestOfEachControlsPalette)
{
    auto panel = [this](const QColor &back) {
        auto *w = new QWidget(form.get());
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Base, back);
        w->setPalette(pal);
        return w;
    };
    const QColor green(0, 128, 0), blue(0, 0, 255), navy(0, 0, 128), yellow(255, 255, 0);
    QWidget *left = panel(green), *right = panel(blue);
    for (int round = 0; round < 2; ++round) {
        for (QWidget *p : {left, right, left}) {
            auto *label = new ui::TLabel(p, "Label105", "x");
            label->setFontColor(ui::clNavy);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), navy);
            EXPECT_EQ(label->palette().color(QPalette::Window), p->palette().color(QPalette::Window)) << round;
            EXPECT_EQ(label->palette().color(QPalette::Base), p->palette().color(QPalette::Base)) << round;
        }
        // The left panel's colour changes: the labels made after take the new one.
        QPalette pal = left->palette();
        pal.setColor(QPalette::Window, yellow);
        left->setPalette(pal);
    }
    // Controls with backgrounds of their own keep them through the same font colour.
    const struct {
        int back;
        QColor colour;
    } backs[] = {{ui::clNavy, navy}, {ui::clYellow, yellow}, {ui::clNavy, navy}};
    for (const auto &b : backs) {
        auto *label = new ui::TLabel(right, "Label106", "x");
        label->setColor(b.back);
        label->setFontColor(ui::clWhite);
        EXPECT_EQ(label->palette().color(QPalette::Window), b.colour);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }
}

// A control given the very colour its parent hands down keeps it when the parent's changes.
TEST_F(ControlEvents, AColourLikeTheParentsStaysTheControlsOwn)
{
    auto paintForm = [this](const QColor &c) {
        QPalette pal = form->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, c);
        form->setPalette(pal);
    };
    paintForm(QColor(0, 0, 128));
    auto *label = new ui::TLabel(form.get(), "Label103", "x");
    auto *other = new ui::TLabel(form.get(), "Label104", "y");
    label->setFontColor(ui::clNavy);
    label->setFontColor(ui::clNavy);
    paintForm(QColor(255, 0, 0));
    EXPECT_EQ(shownEverywhere(label, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}), QColor(0, 0, 128));
    EXPECT_EQ(other->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// A hint may hold words from outside (a failure's words, an entry of another program): markup in
// them shows as the characters it is, and the control gives back the hint it was given.
TEST_F(ControlEvents, AHintShowsMarkupAsItsCharacters)
{
    const QString hint = QStringLiteral("Not started: <b>bold</b> <a href=https://example.com>here</a> & more");
    auto *label = new ui::TLabel(form.get(), "Label107", "x");
    label->setHint(hint);
    EXPECT_EQ(testsupport::ShownText(label->toolTip()), hint);
    EXPECT_EQ(label->Hint(), hint);
    // An ordinary hint is shown as it is.
    label->setHint(QStringLiteral("Test Chime"));
    EXPECT_EQ(label->toolTip(), QLatin1String("Test Chime"));
}

}  // namespace
