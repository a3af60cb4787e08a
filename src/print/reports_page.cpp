// The Reports page's handlers: the selectors that load a report's layout into the page, the
// Preview and Print dispatchers, "Save Margins", the style toggles, the resolution buttons, the
// first-month list and the report year.
#include "app/form1.h"

#include "app/core/settings_store.h"
#include "app/startup_controls.h"
#include "app/system_helpers.h"
#include "base/picture_file.h"
#include "calendar/core/microca3.h"
#include "platform/platform.h"
#include "print/print_engine.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/range_controls.h"

#include <QPainter>

PrintModule::PrintModule() = default;
PrintModule::~PrintModule() = default;

TForm1 &PrintModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &PrintModule::form() const { return static_cast<const TForm1 &>(*this); }

namespace {

// Shown where a report's sample picture is missing: the program goes on without it.
QImage MissingSample(const QString &caption)
{
    QImage img(265, 376, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    p.fillRect(QRect(8, 8, 247, 358), Qt::white);
    p.setPen(QColor(40, 50, 80));
    p.drawText(QRect(14, 14, 235, 340), Qt::AlignCenter | Qt::TextWordWrap,
               caption + QStringLiteral("\n\n(sample picture missing)"));
    return img;
}

int DayInMonth(int day, int month, int year) { return std::min(day, calendar::DaysInMonth(month, year)); }

}  // namespace

ui::TSpeedButton *PrintModule::ReportButton(const print::CatalogueEntry &Entry) const
{
    const std::ptrdiff_t n = &Entry - print::ReportCatalogue().data();
    const auto *buttons = ReportButtons.ifBuilt();
    return buttons && n >= 0 && n < print::kReportCount ? (*buttons)[static_cast<std::size_t>(n)] : nullptr;
}

const print::CatalogueEntry *PrintModule::ChosenReport() const
{
    for (const print::CatalogueEntry &e : print::ReportCatalogue())
        if (ui::TSpeedButton *b = ReportButton(e); b && b->Down())
            return &e;
    return nullptr;
}

// ---- Selectors -----------------------------------------------------------------------------

void PrintModule::ShowSamplePicture(const print::CatalogueEntry &Entry)
{
    if (!PreviewImg)
        return;
    TForm1 &f = form();
    // Decoded when first drawn or read: the start chooses the favourite report before the
    // Reports page is ever shown.
    PreviewImg->setPictureSource(
        [&f, path = print::SamplePicturePath(Entry), caption = QString::fromLatin1(Entry.caption)] {
            QImage sample;
            if (!f.AppFileExists(path) || !base::ReadPictureFile(f.AppPath(path), sample))
                sample = MissingSample(caption);
            return sample;
        });
}

void PrintModule::ShowFontSample()
{
    if (!Label260 || !dxfFontBox2)
        return;
    QFont font = Label260->font();
    font.setFamily(dxfFontBox2->Text());
    font.setPointSize(11);
    Label260->setFont(font);
    Label260->setCaption(QStringLiteral("Example Font!"));
}

void PrintModule::dxfFontBox2Change(QObject *) { ShowFontSample(); }

void PrintModule::SelectReport(const print::CatalogueEntry &Entry)
{
    TForm1 &f = form();
    const int s = Entry.slot;
    // 1. The planet list and the colour list.
    switch (Entry.lists) {
    case print::ListsRule::ShowPlanetsDisableColour:
        ComboBox12->setVisible(true);
        ComboBox4->setEnabled(false);
        break;
    case print::ListsRule::HidePlanetsEnableColour:
        ComboBox12->setVisible(false);
        ComboBox4->setEnabled(true);
        break;
    case print::ListsRule::HidePlanets: ComboBox12->setVisible(false); break;
    }
    // 2, 3. "Months" and the favourite.
    QStringList counts;
    for (int i = 1; i <= 12; ++i)
        counts << QString::number(i);
    if (Entry.threeYears)
        counts << QStringLiteral("24") << QStringLiteral("36");
    ComboBox5->setItems(counts);
    FavouriteReport = Entry.favourite;
    // 4. The sample.
    ShowSamplePicture(Entry);
    // 5. The reports added last start from usable margins and font.
    print::TReportLayoutRec &layout = ReportLayouts[s];
    if (s >= 15 && s <= 18) {
        if (layout.XOffset.isEmpty())
            layout.XOffset = QStringLiteral("0.75");
        if (layout.YOffset.isEmpty())
            layout.YOffset = QStringLiteral("0.75");
        if (layout.FontName.isEmpty())
            layout.FontName = QStringLiteral("Arial");
    }
    // 6, 7. Margins and toggles.
    XOffset->setText(layout.XOffset);
    YOffset->setText(layout.YOffset);
    if (Entry.keepsToggles) {
        ToolButton17->setDown(ReportItalic[s] == 1);
        ToolButton18->setDown(ReportCentre[s] == 1);
    }
    // 8, 9. Font and font number.
    ComboBox7->setItemIndex(ComboBox7->Items().indexOf(layout.FontName));
    dxfFontBox2->setText(layout.FontName);
    FontCombo->setItemIndex(layout.FontNumber >= 0 && layout.FontNumber < FontCombo->Count() ? layout.FontNumber : -1);
    // 10, 11, 12.
    ReportSlot = s;
    ComboBox5->setEnabled(Entry.monthsEnabled);
    ShowFontSample();
    // 13. The entries shown.
    ComboBox5->setText(QLatin1String(Entry.months));
    switch (Entry.starts) {
    case print::StartsRule::January:
        ComboBox2->setItemIndex(0);
        ComboBox2->setEnabled(false);
        break;
    case print::StartsRule::CalendarMonth:
        ComboBox2->setItemIndex(f.CalMonth - 1);
        ComboBox2->setEnabled(true);
        break;
    case print::StartsRule::Unchanged: ComboBox2->setEnabled(true); break;
    }
}

void PrintModule::SelectFavouriteReport()
{
    const print::CatalogueEntry *e = print::EntryOfFavourite(FavouriteReport);
    ui::TSpeedButton *b = e ? ReportButton(*e) : nullptr;
    if (!b)
        return;
    // The first five are pressed before their selector runs, the others after it.
    if (e->favourite <= 5)
        b->setDown(true);
    startup::RunClick(b);
    b->setDown(true);
}

void PrintModule::FollowCalendarMonth(int Month)
{
    // Before the page is built the chosen report is the favourite the start chose: the page
    // follows the last month once it is built.
    if (!ComboBox2) {
        if (form().StartupStepsRun() >= 63)
            monthToFollow_ = Month;
        return;
    }
    // A report that starts in January keeps its start month.
    for (ui::TSpeedButton *b : {SpeedButton28.ifBuilt(), SpeedButton35.ifBuilt(), SpeedButton63.ifBuilt(),
                                SpeedButton64.ifBuilt(), SpeedButton4.ifBuilt()})
        if (b && b->Down())
            return;
    ComboBox2->setItemIndex(Month - 1);
}

// ---- Layout settings -------------------------------------------------------------------------

void PrintModule::ShowStoredReportLayouts()
{
    if (ReportDPI == 360) {
        DPIBut2->setChecked(true);
    } else {
        DPIBut1->setChecked(true);
        ReportDPI = 300;
    }
    const print::TReportLayoutRec &first = ReportLayouts[1];
    XOffset->setText(first.XOffset);
    YOffset->setText(first.YOffset);
    ComboBox7->setItemIndex(ComboBox7->Items().indexOf(first.FontName));
    dxfFontBox2->setText(first.FontName);
    ShowFontSample();
}

void PrintModule::BitBtn1Click(QObject *)
{
    TForm1 &f = form();
    // Until a report was chosen there is no slot to save into.
    if (ReportSlot < 1 || ReportSlot > print::kReportLayoutSlots)
        return;
    if (f.AppFileExists(QStringLiteral("Sounds\\SNAP.WAV")))
        f.Platform().sound->play(f.AppPath(QStringLiteral("Sounds\\SNAP.WAV")));
    for (ui::TEdit *field : std::initializer_list<ui::TEdit *>{XOffset, YOffset})
        field->setText(print::CompletedMarginText(field->Text()));
    print::TReportLayoutRec &layout = ReportLayouts[ReportSlot];
    layout.XOffset = XOffset->Text().left(255);
    layout.YOffset = YOffset->Text().left(255);
    layout.FontName = ComboBox7->ItemIndex() >= 0 ? ComboBox7->Text() : QString();
    layout.FontName = dxfFontBox2->Text().left(255);
    // The font number is stored as the selector read it.
    if (FontCombo->ItemIndex() >= 0)
        layout.FontNumber = FontCombo->ItemIndex();
    const app::SaveResult saved = app::WriteReportLayouts(*this, startup::SettingsFolderOf(f));
    if (!saved.ok())
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         saved.failures.join(QLatin1Char('\r')), platform::BtnOk);
}

void PrintModule::ToolButton17Click(QObject *)
{
    if (const print::CatalogueEntry *e = ChosenReport(); e && e->keepsToggles)
        ReportItalic[e->slot] = ToolButton17->Down() ? 1 : 0;
}

void PrintModule::ToolButton18Click(QObject *)
{
    if (const print::CatalogueEntry *e = ChosenReport(); e && e->keepsToggles)
        ReportCentre[e->slot] = ToolButton18->Down() ? 1 : 0;
}

void PrintModule::DPIBut1Click(QObject *) { ReportDPI = 300; }
void PrintModule::DPIBut2Click(QObject *) { ReportDPI = 360; }

// ---- Month and year ----------------------------------------------------------------------------

void PrintModule::ComboBox2Change(QObject *Sender)
{
    TForm1 &f = form();
    const int chosen = ComboBox2->ItemIndex();
    if (chosen < 0)
        return;
    f.PrevPickerDate = f.DateTimePicker1->DateTime();
    f.CalMonth = chosen + 1;
    f.UpDown10->setPosition(f.CalMonth);
    f.CalDay = DayInMonth(f.CalDay, f.CalMonth, f.CalYear);
    // With Shift the span ends in December.
    if (app::IsShiftKeyDown(f.Platform()))
        ComboBox5->setItemIndex(11 - chosen);
    const QDate date(f.CalYear, f.CalMonth, f.CalDay);
    f.DateTimePicker1->setDate(date);
    f.SetMiniViewDay(date);
    f.DateTimePicker1Change(Sender);
}

void PrintModule::SetReportYear(int Year)
{
    TForm1 &f = form();
    f.CalYear = Year;
    f.CalDay = DayInMonth(f.CalDay, f.CalMonth, f.CalYear);
    const QDate date(f.CalYear, f.CalMonth, f.CalDay);
    f.DateTimePicker1->setDate(date);
    f.SetMiniViewDay(date);
    f.SetOnThisDayDate(date);
}

// An empty text, or one that is not a number, is a year being typed: it changes nothing.
void PrintModule::ReportYearEditChange(QObject *)
{
    bool ok = false;
    const int typed = ReportYearEdit->Text().trimmed().toInt(&ok);
    if (!ok)
        return;
    SetReportYear(print::ClampReportYear(typed));
}

void PrintModule::ReportYearEditExit(QObject *) { ShowReportYearUsed(); }

// A text that is no report year (one being typed, one out of range, one that is no number) is
// replaced by the year the reports are made for, once typing has ended or a report is made.
bool PrintModule::ShowReportYearUsed()
{
    const QString used = QString::number(print::ClampReportYear(form().CalYear));
    if (ReportYearEdit->Text() == used)
        return false;
    ReportYearEdit->setText(used);
    return true;
}

void PrintModule::UpDown12Click(QObject *Sender, ui::UpDownButton)
{
    TForm1 &f = form();
    SetReportYear(UpDown12->Position());
    f.SetEventsYear(f.CalYear);
    f.DateTimePicker1Change(Sender);
    f.SetEventsYearLine(f.CalYear);
    if (f.EventSortByName)
        f.SortByNameButtonClick(Sender);
    else
        f.SortByDateButtonClick(Sender);
}

void PrintModule::UpDown12MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        form().RightButtonCal(Sender);
}

// ---- Dispatchers ------------------------------------------------------------------------------

print::TPreviewPrinter &PrintModule::Document()
{
    if (!PreviewPrinter1) {
        TForm1 &f = form();
        engine_ = std::make_unique<print::PrintEngine>(f.Platform(), &f, [this] { LeaveTopLayer(); });
        PreviewPrinter1 = &engine_->PreviewPrinter1;
    }
    return *PreviewPrinter1;
}

// The main window leaves the top layer so that the preview and print windows are not hidden
// behind it; the option stays off afterwards.
void PrintModule::LeaveTopLayer()
{
    TForm1 &f = form();
    if (f.AlwaysOnTop)
        f.SetAlwaysOnTop(false);
}

void PrintModule::SpeedButton37Click(QObject *) { Dispatch(false); }
void PrintModule::SpeedButton14Click(QObject *) { Dispatch(true); }

void PrintModule::Dispatch(bool Print)
{
    TForm1 &f = form();
    // A year still being typed when a key asks for the report (which leaves the box the
    // keyboard) is the year meant.
    ReportYearEdit->endTyping();
    // 1-3. Preview or print, the calendar's date to put back, the style by Shift.
    PrintToPrinter = Print ? 1 : 0;
    const int month = f.CalMonth, year = f.CalYear, day = f.CalDay;
    const bool shift = app::IsShiftKeyDown(f.Platform());
    PrinterStyle = (Print ? !shift : shift) ? 1 : 0;
    if (Print)
        LeaveTopLayer();
    // 4. The report year follows the calendar, within the report years, and the box shows it.
    UpDown12->setPosition(f.CalYear);
    if (!ShowReportYearUsed())
        ReportYearEditChange(ReportYearEdit.ifBuilt());  // the year is set even when its text stays
    // 5. The chosen report's generator; the three-month reports print the mini calendars of
    // the next two months unless the side panel shows the months around the date.
    if (const print::CatalogueEntry *e = ChosenReport()) {
        const int sidePanel = f.SidePanelView;
        if (e->forcesSidePanel && sidePanel != 1 && sidePanel != 2)
            f.SidePanelView = 2;
        const print::Generator g = print::ChooseGenerator(*e, ReportDPI, Print, shift);
        if (!RunGenerator(g))
            f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                                             QStringLiteral("This report is not available in this version."),
                                             platform::BtnOk);
        f.SidePanelView = sidePanel;
    }
    // 6. The calendar's date back, with its up-downs and pickers.
    f.CalMonth = month;
    f.CalYear = year;
    f.CalDay = day;
    f.UpDown10->setPosition(month);
    f.UpDown7->setPosition(year);
    const QDate date(year, month, day);
    f.DateTimePicker1->setDate(date);
    f.SetMiniViewDay(date);
}
