// The event dialog: its controls, the choices that steer each other, and the save with its
// checks. The Event Editor page's "New Event" and "Edit Event" open it.
#include "organiser/event_dialog.h"

#include "app/form1.h"
#include "app/startup_pictures.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

#include <QPainter>
#include <QPixmap>

using ui::kit::Handler;

namespace {

constexpr int kWidth = 237;
// The button row ends at 294 + 25 = 319, so this height cuts the window just below it and keeps
// the calendar, which starts at 326, out of view.
constexpr int kCompactHeight = 321;
constexpr int kThemedCompactHeight = 328;
// The calendar ends at 326 + 148 = 474, so this height shows it whole. CalendarButtonClick also
// compares the window's height with this value to tell whether the calendar is open.
constexpr int kCalendarHeight = 480;
constexpr int kCategoryRowHeight = 19;
constexpr int kDialogTransparentColour = 0x0000FF;  // red: the pictures' background
constexpr int kFirstYear = 1753;
constexpr int kLastYear = 2150;
constexpr int kSaturdayItem = 5;
constexpr int kSundayItem = 6;
constexpr int kFirstDayWithoutWeekday = 5;  // "5th": the 5th weekday is the last one

// Gives a null pixmap when there is no picture to show, so callers can ask for any index,
// including the -1 of an empty choice.
QPixmap categoryGlyph(const TForm1 &f, int category)
{
    // The range is tested before the cast below, because a negative category cast to size_t would
    // become a huge index.
    if (!f.Pictures || category < 0 || category >= organiser::CategoryCount)
        return QPixmap();
    const QImage &bitmap = f.Pictures->EventCategoryBitmaps[static_cast<std::size_t>(category)];
    if (bitmap.isNull())
        return QPixmap();
    // The pixmap is a copy, so the mask set on it leaves the shared category bitmap as it was.
    // Pixels in the background colour become transparent and let the row's own colour show
    // through.
    QPixmap glyph = QPixmap::fromImage(bitmap);
    glyph.setMask(glyph.createMaskFromColor(ui::winColor(kDialogTransparentColour)));
    return glyph;
}

}  // namespace

// The main window is the dialog's parent and destroys it, so the reference in form_ stays valid
// for the dialog's whole life. The controls are likewise children of the dialog or of its group
// boxes and need no deletion here.
TForm2::TForm2(TForm1 &owner) : QDialog(&owner), form_(owner)
{
    setObjectName(QStringLiteral("Form2"));
    // A window of its own does not take the main window's font by itself.
    setFont(owner.font());
    // Modeless and above other windows, so the Event Editor stays usable beside it.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(kWidth, kCompactHeight);
    setWindowTitle(NewCaption);

    for (const auto &[text, left, top] :
         {std::tuple{"Event Name", 8, 6}, std::tuple{"Date", 8, 50}, std::tuple{"Weekday", 68, 50},
          std::tuple{"Month", 150, 50}, std::tuple{"Event Category", 8, 202}}) {
        auto *label = new ui::TLabel(this, QString(), QLatin1String(text));
        label->setBounds(left, top, 80, 14);
    }
    Event = new ui::TEdit(this, QStringLiteral("Event"));
    Event->setBounds(8, 22, 221, 21);
    Event->setMaxLength(organiser::MaxFieldLength);

    EventDay = new ui::TComboBox(this, QStringLiteral("EventDay"));
    EventDay->setBounds(8, 66, 56, 21);
    EventDay->setDropDownCount(17);
    EventDay->OnChange = Handler(*this, &TForm2::EventDayChange);
    EventWeekDay = new ui::TComboBox(this, QStringLiteral("EventWeekDay"));
    EventWeekDay->setBounds(68, 66, 78, 21);
    EventWeekDay->OnChange = Handler(*this, &TForm2::EventWeekDayChange);
    EventMonth = new ui::TComboBox(this, QStringLiteral("EventMonth"));
    EventMonth->setBounds(150, 66, 79, 21);
    EventMonth->setDropDownCount(13);

    GroupBox1 = new ui::TGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("When Date Lands On A Weekend .."));
    GroupBox1->setBounds(8, 94, 221, 104);
    // The position of a caption is the number of its weekend move: OpenEdit uses the stored number
    // as an index into these buttons and Values() returns the index of the checked one. Changing
    // the order would change the meaning of events already stored.
    const char *const moves[5] = {"Don't Adjust", "Move To The Previous Friday", "Move To The Next Monday",
                                  "Move To The Next Tuesday", "Move To The Closest Work Day"};
    for (int n = 0; n < 5; ++n) {
        auto *button =
            new ui::TRadioButton(GroupBox1, QStringLiteral("EventPlusMinus%1Button").arg(n), QLatin1String(moves[n]));
        // Rows are 17 pixels apart, so the fifth button starts at 16 + 4 * 17 = 84 and ends at
        // 101, inside the group box's height of 104.
        button->setBounds(8, 16 + n * 17, 205, 17);
        EventPlusMinusButton[static_cast<std::size_t>(n)] = button;
    }

    CategoryComboBox = new ui::TComboBox(this, QStringLiteral("CategoryComboBox"));
    CategoryComboBox->setBounds(8, 218, 221, 25);
    ui::setOwnerDraw(CategoryComboBox, Handler(*this, &TForm2::CategoryComboBoxDrawItem), kCategoryRowHeight);

    GroupBox2 = new ui::TGroupBox(this, QStringLiteral("GroupBox2"), QStringLiteral("Perpetual or One-Off Event?"));
    GroupBox2->setBounds(8, 248, 221, 42);
    PerpetualButton = new ui::TRadioButton(GroupBox2, QStringLiteral("PerpetualButton"), QStringLiteral("Perpetual"));
    PerpetualButton->setBounds(6, 18, 74, 17);
    PerpetualButton->OnClick = Handler(*this, &TForm2::PerpetualButtonClick);
    OneOffButton = new ui::TRadioButton(GroupBox2, QStringLiteral("OneOffButton"), QStringLiteral("One-Off Year"));
    OneOffButton->setBounds(82, 18, 90, 17);
    OneOffButton->OnClick = Handler(*this, &TForm2::OneOffButtonClick);
    MaskEdit1 = new ui::TMaskEdit(GroupBox2, QStringLiteral("MaskEdit1"));
    MaskEdit1->setBounds(174, 15, 30, 21);
    MaskEdit1->setMaxLength(4);
    // The year cannot be typed; it changes through UpDown1, whose click handler writes its
    // position here.
    MaskEdit1->setReadOnly(true);
    UpDown1 = new ui::TUpDown(GroupBox2, QStringLiteral("UpDown1"));
    UpDown1->setBounds(204, 15, 15, 21);
    UpDown1->setMin(kFirstYear);
    UpDown1->setMax(kLastYear);
    UpDown1->setThousands(false);
    UpDown1->OnClick = Handler(*this, &TForm2::UpDown1Click);

    struct Button {
        ui::TBitBtn **button;
        const char *name, *caption;
        void (TForm2::*click)(QObject *);
    };
    // Each row pairs the member that receives the button with its name, caption and handler. The
    // loop places them at 8, 83 and 158, so the last one ends at 158 + 71 = 229, level with the
    // right edge of the fields above.
    const Button buttons[] = {{&CalendarButton, "CalendarButton", "Calendar", &TForm2::CalendarButtonClick},
                              {&CancelButton, "CancelButton", "Cancel", &TForm2::CancelButtonClick},
                              {&SaveButton, "SaveButton", "Save", &TForm2::SaveButtonClick}};
    int left = 8;
    for (const Button &b : buttons) {
        *b.button = new ui::TBitBtn(this, QLatin1String(b.name), QLatin1String(b.caption));
        (*b.button)->setBounds(left, 294, 71, 25);
        (*b.button)->OnClick = Handler(*this, b.click);
        left += 75;
    }
    SaveButton->setDefault(true);

    MonthCalendar1 = new ui::TMonthCalendar(this, QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setBounds(8, 326, 221, 148);
    MonthCalendar1->setVisible(false);

    // Has to come last, since it fills the combo boxes and the calendar through pointers that are
    // null until the lines above have run.
    FormCreate();
}

void TForm2::FormCreate()
{
    // The calendar is there to look dates up: Values() does not read it, so a day picked in it
    // does not reach the event's fields.
    MonthCalendar1->setDate(form_.HomeNow().date());
    // Items are added in category order, so the item index is the category number that OpenEdit
    // selects by and Values() returns. A sorted list would break that link.
    for (int c = 0; c < organiser::CategoryCount; ++c) {
        CategoryComboBox->Add(QLatin1String(organiser::CategoryNames[static_cast<std::size_t>(c)]));
        CategoryComboBox->setItemIcon(c, categoryGlyph(form_, c));
    }
    EventDay->setItems(organiser::DayItemTexts());
    EventWeekDay->setItems(organiser::WeekdayItemTexts());
    EventMonth->setItems(organiser::MonthItemTexts());
}

// The year box and its arrows are switched together, so the year can be stepped only while the
// event is a one-off.
void TForm2::SetYearEnabled(bool on)
{
    MaskEdit1->setEnabled(on);
    UpDown1->setEnabled(on);
}

// The same dialog object serves one opening after another, so each field is set again here;
// otherwise values from the previous event would show through.
void TForm2::OpenNew(int currentYear)
{
    setWindowTitle(NewCaption);
    Event->setText(QString());
    // With -1 nothing is chosen, and Values() passes that on for day, weekday and month, so
    // CheckEventForm can tell an untouched list from a real choice.
    EventDay->setItemIndex(-1);
    EventWeekDay->setItemIndex(-1);
    EventMonth->setItemIndex(-1);
    EventPlusMinusButton[0]->setChecked(true);
    CategoryComboBox->setItemIndex(0);
    PerpetualButton->setChecked(true);
    SetYearEnabled(false);
    MaskEdit1->setText(QString::number(currentYear));
    // The arrows get the same year as the text. UpDown1Click overwrites the text with the
    // position, so a stale position would make the first click jump to an unrelated year.
    UpDown1->setPosition(currentYear);
    boundRecord_ = 0;
    platform::ShowInFront(this, true);
}

void TForm2::OpenEdit(int n)
{
    const organiser::TEventRec &e = form_.EventTable[static_cast<std::size_t>(n)];
    // Selects the item whose index is the number held in a text field of the record. A number
    // outside the list clears the choice: in a list of 12 items, 11 selects the last one and 12
    // gives -1.
    auto pick = [](ui::TComboBox *list, const QString &field) {
        const int i = organiser::FieldNumber(field);
        list->setItemIndex(i >= 0 && i < list->Count() ? i : -1);
    };
    setWindowTitle(EditCaption);
    Event->setText(e.Name);
    pick(EventDay, e.Day);
    pick(EventWeekDay, e.Weekday);
    pick(EventMonth, e.Month);
    const int move = organiser::FieldNumber(e.WeekendMove);
    if (move >= 0 && move <= 4)
        EventPlusMinusButton[static_cast<std::size_t>(move)]->setChecked(true);
    pick(CategoryComboBox, e.Category);
    MaskEdit1->setText(e.Year);
    UpDown1->setPosition(organiser::FieldNumber(e.Year));
    // The record keeps this flag as text, and any value other than exactly "True" opens as
    // perpetual.
    const bool oneOff = e.OneOff == QLatin1String("True");
    (oneOff ? OneOffButton : PerpetualButton)->setChecked(true);
    SetYearEnabled(oneOff);
    // The window is modeless, so the table can be sorted, reloaded or replaced by another scheme
    // while it is open. The number, name and scheme are copied now so that SaveButtonClick can
    // check that the slot still holds this event.
    boundRecord_ = n;
    boundName_ = e.Name;
    boundScheme_ = form_.EventSchemeFile;
    platform::ShowInFront(this, true);
}

void TForm2::EventWeekDayChange(QObject *)
{
    // Any change of weekday drops the chosen move first, so a move from the earlier choice cannot
    // stay checked on a button that is disabled below.
    EventPlusMinusButton[0]->setChecked(true);
    const int pick = EventWeekDay->ItemIndex();
    const bool weekend = pick == kSaturdayItem || pick == kSundayItem;
    for (ui::TRadioButton *button : EventPlusMinusButton)
        button->setEnabled(weekend);
}

void TForm2::EventDayChange(QObject *)
{
    // A month's weekdays are counted only as 1st to 4th and last, so a later day can only be a
    // fixed date and the weekday list is switched to that item. Smaller picks leave the weekday
    // alone.
    if (EventDay->ItemIndex() >= kFirstDayWithoutWeekday)
        EventWeekDay->setItemIndex(organiser::FixedDateWeekday);
}

void TForm2::CategoryComboBoxDrawItem(QObject *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected)
{
    const QPalette &palette = CategoryComboBox->palette();
    // The background is painted first because the glyph's transparent pixels show whatever lies
    // beneath them.
    Canvas.fillRect(Rect, palette.color(Selected ? QPalette::Highlight : QPalette::Base));
    const QPixmap glyph = categoryGlyph(form_, Index);
    int textLeft = Rect.left();
    // Without a picture the text starts at the row's left edge. With one it moves right by the
    // glyph's width plus 8, so a glyph 16 pixels wide puts the text at 24.
    if (!glyph.isNull()) {
        Canvas.drawPixmap(Rect.left() + 2, Rect.top() + 2, glyph);
        textLeft += glyph.width() + 8;
    }
    Canvas.setPen(palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    Canvas.drawText(QRect(textLeft, Rect.top() + 2, Rect.right() - textLeft, Rect.height() - 2),
                    Qt::AlignLeft | Qt::AlignTop, CategoryComboBox->Item(Index));
}

// The year text is kept, so going back to a one-off event brings up the same year again.
void TForm2::PerpetualButtonClick(QObject *) { SetYearEnabled(false); }

void TForm2::OneOffButtonClick(QObject *) { SetYearEnabled(true); }

void TForm2::UpDown1Click(QObject *, ui::UpDownButton) { MaskEdit1->setText(QString::number(UpDown1->Position())); }

void TForm2::CalendarButtonClick(QObject *)
{
    // The window's height is the only record of whether the calendar is open, so both branches
    // must set a height that this test can tell apart.
    if (height() == kCalendarHeight) {
        setFixedSize(kWidth, ThemeIsActive() ? kThemedCompactHeight : kCompactHeight);
        MonthCalendar1->setVisible(false);
    } else {
        setFixedSize(kWidth, kCalendarHeight);
        // The taller window is lined up with the top of the main window and keeps its horizontal
        // place, whatever height it had been dragged to.
        move(x(), form_.y());
        MonthCalendar1->setVisible(true);
    }
}

void TForm2::CancelButtonClick(QObject *) { close(); }

organiser::EventFormValues TForm2::Values() const
{
    organiser::EventFormValues v;
    v.Name = Event->Text();
    v.Day = EventDay->ItemIndex();
    v.Weekday = EventWeekDay->ItemIndex();
    v.Month = EventMonth->ItemIndex();
    for (int n = 0; n < 5; ++n)
        if (EventPlusMinusButton[static_cast<std::size_t>(n)]->Checked())
            v.WeekendMove = n;
    // A category list with no choice gives -1, which is turned into category 0 here; day, weekday
    // and month keep their -1 for the check.
    v.Category = std::max(CategoryComboBox->ItemIndex(), 0);
    v.Perpetual = !OneOffButton->Checked();
    v.YearText = MaskEdit1->Text();
    return v;
}

void TForm2::Refuse(const QString &text)
{
    const platform::BoxOwner owner(this);
    form_.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

void TForm2::SaveButtonClick(QObject *)
{
    TForm1 &f = form_;
    // The caption decides between creating and changing, so it must be set only through OpenNew
    // and OpenEdit. Any other text would make a save add a new event.
    const bool newEvent = windowTitle() != EditCaption;
    // 1. The record to fill: a new slot, or the record the edit was opened on, which must
    // still be the same event of the same scheme.
    int target = 0;
    if (newEvent) {
        // The limit is tested at save time, since the number of stored events may have changed
        // while the window was open.
        if (f.EventCount >= organiser::MaxStoredEvents) {
            Refuse(organiser::MaxStoredEventsMessage);
            close();
            return;
        }
        // Records are numbered from 1, so with 12 events stored the new one goes to entry 13.
        // EventCount is not raised until the checks have passed.
        target = f.EventCount + 1;
    } else {
        target = boundRecord_;
        // The range tests stand before the name comparison, so the table is never read with a
        // number outside 1..EventCount.
        if (boundScheme_ != f.EventSchemeFile || target < 1 || target > f.EventCount ||
            f.EventTable[static_cast<std::size_t>(target)].Name != boundName_) {
            Refuse(QStringLiteral("The event \"%1\" is no longer in the current scheme; nothing was saved.")
                       .arg(boundName_));
            close();
            return;
        }
    }
    // 2. The checks; a refused save keeps the dialog open and takes no slot.
    const organiser::EventFormValues v = Values();
    const QString problem = organiser::CheckEventForm(v, newEvent, f.EventTable, f.EventCount);
    if (!problem.isEmpty()) {
        Refuse(problem);
        return;
    }
    // 3. Stored, written and shown again.
    organiser::TEventRec &rec = f.EventTable[static_cast<std::size_t>(target)];
    // The slot past the old end may still hold a former record, so it is cleared before it is
    // filled. The count is raised before StoreEventTable, which sorts and writes only the counted
    // records.
    if (newEvent) {
        rec = organiser::TEventRec{};
        f.EventCount = target;
    }
    organiser::StoreEventForm(v, newEvent, rec);
    // Sorting moves records about, so from here on neither rec nor target can be relied on to mean
    // this event.
    f.StoreEventTable();
    if (f.EventEditorListBox) {
        f.EventEditorListBox->setItemIndex(f.EventEditorListBox->Count() - 1);
        f.EventEditorListBoxClick(f.EventEditorListBox.ifBuilt());
    }
    close();
}

// ---- The openers on the Event Editor page ----------------------------------------------------

void OrganiserModule::NewEventButtonClick(QObject *)
{
    // The dialog is built at the first use by either opener and then reused, so its Open methods
    // are what bring the fields up to date.
    TForm1 &f = form();
    if (!Form2)
        Form2 = new TForm2(f);
    Form2->OpenNew(f.HomeNow().date().year());
}

void OrganiserModule::EditEventButtonClick(QObject *)
{
    // No row chosen: there is nothing to edit.
    const int r = EventEditorListBox ? EventEditorListBox->ItemIndex() : -1;
    // Covers both no selection, where the index is -1, and a row beyond the stored events. List
    // rows count from 0 and records from 1, hence r + 1 below.
    if (r < 0 || r >= EventCount)
        return;
    // Calculated events get their date from a rule, so the request is dropped without a message
    // and no dialog opens.
    if (EventTable[static_cast<std::size_t>(r + 1)].Calculated == QLatin1String("True"))
        return;
    if (!Form2)
        Form2 = new TForm2(form());
    Form2->OpenEdit(r + 1);
}

void OrganiserModule::StoreEventTable()
{
    // Placing the year's events writes computed dates into the names of some calculated rows. The
    // plain names have to be back before sorting and writing, or one year's dates would end up in
    // the scheme file and affect the order.
    organiser::RestoreSeasonNames(EventTable, EventCount);
    SortEventsByName();
    form().FileError(EventSchemeFile);
    // A write that fails leaves the older file, which the read after it would try to rewrite.
    TellWriteFailuresOnce([this] {
        QString error;
        if (!organiser::WriteSchemeFile(EventSchemeFile, organiser::CurrentSchemeVersion, EventTable, EventCount,
                                        &error))
            ShowWriteFailure(error);
        // Runs after a failed write too, and stays inside the same call so that a second failure
        // from the read's own rewrite is covered by the single report.
        ReadEvents(true);
    });
}
