// The Options page's general preferences: each handler changes its settings variable at once
// and applies what has to change on the screen; nothing reaches a file before "&Save Settings".
// The page is built when first shown: the start-up applies the stored settings through the same
// apply code the handlers call, and the page's build shows the settings as they are then.
#include "app/form1.h"

#include "app/core/picture_rules.h"
#include "app/core/settings_store.h"
#include "app/core/tick_rules.h"
#include "app/startup_controls.h"
#include "app/startup_pictures.h"
#include "base/picture_file.h"
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

namespace {

bool checked(QObject *sender)
{
    auto *box = qobject_cast<ui::TCheckBox *>(sender);
    return box && box->Checked();
}

void setVisible(QWidget *w, bool visible)
{
    if (w)
        w->setVisible(visible);
}

const QString kRunAtStartup = QStringLiteral("Run at Startup");
const QString kRunOnceAtStartup = QStringLiteral("Run Once at Startup");
const QString kTitle = QStringLiteral("Velmiro 2009");

}  // namespace

// ---- Simple options ---------------------------------------------------------------------------

void AppModule::CheckBox16Click(QObject *Sender) { form().ShowSaints = checked(Sender); }
void AppModule::CheckBox17Click(QObject *Sender) { form().ShowQuotations = checked(Sender); }
void AppModule::CheckBox15Click(QObject *Sender) { form().CountdownSolarEvent = checked(Sender); }
void AppModule::CheckBox21Click(QObject *Sender) { NightDayIcon = checked(Sender); }
void AppModule::CheckBox2Click(QObject *Sender) { form().PromptOnRestart = checked(Sender); }
void AppModule::CheckBox4Click(QObject *Sender) { RunAtStartup = checked(Sender); }
void AppModule::CheckBox3Click(QObject *Sender) { ShowAtStartup = checked(Sender); }
void AppModule::CheckBox5Click(QObject *Sender) { form().FullScreenBrowser = checked(Sender); }
void AppModule::CheckBox6Click(QObject *Sender) { OneClickOpen = checked(Sender); }
void AppModule::CheckBox10Click(QObject *Sender) { AutoCentre = checked(Sender); }

// ---- Options with further effects -------------------------------------------------------------

// A stay-on-top request is a hint to the window manager; some Wayland compositors ignore it.
void AppModule::OnTopCheckBoxClick(QObject *Sender) { SetAlwaysOnTop(checked(Sender)); }

void AppModule::SetAlwaysOnTop(bool on)
{
    AlwaysOnTop = on;
    platform::SetWindowFlagInPlace(&form(), Qt::WindowStaysOnTopHint, AlwaysOnTop);
    startup::ShowChecked(OnTopCheckBox, AlwaysOnTop);
}

void AppModule::Hour24CheckBoxClick(QObject *Sender)
{
    Use24HourClock = checked(Sender);
    NeedsFullRefresh = true;  // every time text is written again at the next tick
}

void AppModule::SunMonCheckBoxClick(QObject *Sender)
{
    WeekStartsSunday = checked(Sender);
    ApplyWeekStart();
}

QString AppModule::PreviewHeaderText(int column) const
{
    // Weekday 0 is Monday; a Sunday-first row starts with weekday 6.
    const int weekday = WeekStartsSunday ? (column + 6) % 7 : column;
    return base::ShortDayNameMonFirst(weekday).left(2);
}

void AppModule::ApplyWeekStart()
{
    TForm1 &f = form();
    f.CalcMiniCalendar();
    for (int c = 0; c < 7; ++c)
        if (ui::TLabel *header = PreviewHeaderLabels ? PreviewHeaderLabels[std::size_t(c)] : nullptr)
            header->setCaption(PreviewHeaderText(c));
    f.PrefGridPending = 1;
    f.RightButtonCal(nullptr);
}

void AppModule::CheckBox13Click(QObject *Sender)
{
    TForm1 &f = form();
    f.DisableSundial = checked(Sender);
    if (!f.DisableSundial)
        NeedsFullRefresh = true;
}

void AppModule::CheckBox14Click(QObject *Sender)
{
    TForm1 &f = form();
    UseEnlargedSundial = checked(Sender);
    if (f.ToolButton44) {
        f.ToolButton44->setDown(UseEnlargedSundial);
        if (!UseEnlargedSundial)
            f.ToolButton44Click(f.ToolButton44.ifBuilt());  // the Sundial page back to its normal size
    }
}

// The Julian view is not redrawn: it opens on the changeover month next time.
void AppModule::CheckBox22Click(QObject *Sender)
{
    TForm1 &f = form();
    const bool on = checked(Sender);
    calendar::Reform1752 = on ? 1 : 0;
    f.JulianMonth = on ? 9 : 10;
    f.JulianYear = on ? 1752 : 1582;
}

void AppModule::CheckBox11Click(QObject *Sender)
{
    ShowBrightnessControls = checked(Sender);
    ShowBrightnessLabels();
}

void AppModule::ShowBrightnessLabels()
{
    for (ui::TLabel *label : {dxfLabel15.ifBuilt(), dxfLabel16.ifBuilt(), dxfLabel17.ifBuilt()})
        setVisible(label, ShowBrightnessControls);
}

int AppModule::CaptionHeight() const { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

int AppModule::WindowHeight() const
{
    const TForm1 &f = form();
    // Under a window manager that draws a caption bar the frame tells (its top is deeper than
    // its bottom); without one (offscreen, or the bar hidden) the caption bar counts while it
    // is not hidden.
    const QRect frame = f.frameGeometry(), inner = f.geometry();
    if (f.isVisible() && inner.top() - frame.top() > frame.bottom() - inner.bottom())
        return frame.height();
    return inner.height() + (f.windowFlags() & Qt::FramelessWindowHint ? 0 : CaptionHeight());
}

// The caption bar is the window manager's: hiding it leaves the client area as it is, so the
// window is shorter by the caption bar's height. Some Wayland compositors draw it anyway.
void AppModule::CheckBox19Click(QObject *Sender)
{
    HideTitleBar = checked(Sender);
    ApplyHideTitleBar();
}

void AppModule::ApplyHideTitleBar()
{
    platform::SetWindowFlagInPlace(&form(), Qt::FramelessWindowHint, HideTitleBar);
    form().update();
}

void AppModule::CheckBox20Click(QObject *Sender)
{
    RealTimeAstronomy = checked(Sender);
    ApplyRealTimeAstronomy();
}

void AppModule::SetRealTimeAstronomy(bool on)
{
    RealTimeAstronomy = on;
    startup::ShowChecked(CheckBox20, on);
    ApplyRealTimeAstronomy();
}

void AppModule::ApplyRealTimeAstronomy()
{
    TForm1 &f = form();
    NeedsFullRefresh = true;
    // Without the real-time figures the Astronomy page's clock line stands at the moment of
    // switching.
    if (!RealTimeAstronomy)
        f.SetPageLine(&TForm1::AstroLabel4,
                      app::FormatClockText(f.HomeNow(), app::LongDateAtTimePattern(false, true, false)));
    f.setWindowTitle(RealTimeAstronomy ? kTitle + QStringLiteral(" - ") + f.HomePlaceText : kTitle);
}

// The caption decides which autostart entry "&Save Settings" makes; it is not stored.
void AppModule::CheckBox4MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight || !CheckBox4)
        return;
    CheckBox4->setCaption(CheckBox4->Caption() == kRunAtStartup ? kRunOnceAtStartup : kRunAtStartup);
}

// ---- Pickers ----------------------------------------------------------------------------------

void AppModule::PageSelectorChange(QObject *)
{
    if (PageSelector && PageSelector->ItemIndex() >= 0)
        StartPageIndex = PageSelector->ItemIndex();
}

namespace {

// A picker whose item is the setting's value, for items 0..last; no selection changes nothing.
bool takeItem(const ui::TComboBox *box, int last, int &setting)
{
    const int item = box ? box->ItemIndex() : -1;
    if (item < 0 || item > last)
        return false;
    setting = item;
    return true;
}

}  // namespace

void AppModule::DistanceBoxChange(QObject *)
{
    if (takeItem(DistanceBox, 3, form().DistanceUnit))
        NeedsFullRefresh = true;
}

void AppModule::TwilightBoxChange(QObject *)
{
    if (takeItem(TwilightBox, 2, form().TwilightType))
        NeedsFullRefresh = true;
}

void AppModule::MiniCalendarBoxChange(QObject *)
{
    TForm1 &f = form();
    const int item = MiniCalendarBox ? MiniCalendarBox->ItemIndex() : -1;
    auto press = [](ui::GroupButton *button) {
        if (button)
            button->setDown(true);
    };
    switch (item) {
    case 0:
        f.SidePanelView = 0;
        f.ToolButton56Click(f.ToolButton56);
        if (f.Panel17)
            f.Panel17->move(285, 246);
        setVisible(f.Panel17, false);
        setVisible(f.Panel19, true);
        setVisible(f.Memo4, false);
        setVisible(f.TransMemo2, false);
        press(f.ToolButton56);
        break;
    case 1:
    case 2:
        f.SidePanelView = item;
        if (f.Panel17)
            f.Panel17->move(285, 246);
        setVisible(f.Panel17, true);
        setVisible(f.Panel19, false);
        setVisible(f.Memo4, false);
        setVisible(f.TransMemo2, false);
        press(f.ToolButton57);
        setVisible(f.Panel50, false);
        setVisible(f.Panel51, false);
        f.DateTimePicker1Change(f.DateTimePicker1);
        break;
    case 3:
        f.SidePanelView = 3;
        press(f.ToolButton55);
        f.ToolButton55Click(f.ToolButton55);
        setVisible(f.Memo4, true);
        setVisible(f.TransMemo2, true);
        setVisible(f.Panel50, false);
        setVisible(f.Panel51, false);
        break;
    case 4:
        f.SidePanelView = 4;
        press(f.ToolButton58);
        f.ToolButton58Click(f.ToolButton58);
        setVisible(f.Panel50, true);
        setVisible(f.Panel51, true);
        break;
    default: break;
    }
}

// A new nature pack replaces a user picture at once. A pack whose template picture is missing
// falls back to pack 1, whose template is required.
void AppModule::ComboBox6Change(QObject *)
{
    const int item = ComboBox6 ? ComboBox6->ItemIndex() : -1;
    if (item < 0 || item > 2)
        return;
    UserCalendarImage = false;
    if (UserImageCheckBox)
        UserImageCheckBox->setChecked(false);
    NaturePack = item + 1;
    auto templateOf = [](int pack) { return app::NaturePackFolder(pack) + QStringLiteral("\\Template.jpg"); };
    if (!AppFileExists(templateOf(NaturePack)))
        NaturePack = 1;
    const QImage picture = LoadProgramPicture(templateOf(NaturePack));
    WhenPageBuilt(pgNaturePack, &CatalogImg, [this, picture] { CatalogImg->setPicture(picture); });
    SetPageLine(&TForm1::dxfLabel14, app::NaturePackCaption(NaturePack));
    ChangeView();
}

// ---- Home place and star sign --------------------------------------------------------------

// "Manual" keeps the window rule as "Automatic" does. Nothing is worked out again here: the
// date change, the tick and the favourites take the mode when they next run.
void AppModule::DaylightComboChange(QObject *)
{
    const int item = DaylightCombo ? DaylightCombo->ItemIndex() : -1;
    if (item < 0 || item > 2)
        return;
    form().HomeDstMode = std::int16_t(item == 1 ? 0 : item);
}

void AppModule::DMS_CheckBoxClick(QObject *)
{
    TForm1 &f = form();
    f.ShowDegreesMinutes = DMS_CheckBox->Checked();
    // The start-up sets the box from the settings before the favourites and the home place are
    // read; it shows them in the chosen form itself.
    if (StartingUp)
        return;
    f.UpdateWorldLocations();
    worldtime::BuildHomeSummary(f.Favourites, f.Home.HomeIndex, f.ShowDegreesMinutes, f.Home);
    ui::SetCaption(f.Label492, f.Home.HomeSummary);
    for (const FormMember<ui::TLabel> &line :
         std::initializer_list<FormMember<ui::TLabel>>{&TForm1::MoonLabel353, &TForm1::AstroLabel319, &TForm1::Label11})
        f.SetPageLine(line, f.Home.HomeSummary);
    f.Picker.Latitude = worldtime::HomeLatitudeText(f.Home.HomeLatitude, f.ShowDegreesMinutes);
    f.Picker.Longitude = worldtime::HomeLongitudeText(f.Home.HomeLongitude, f.ShowDegreesMinutes);
    f.ShowPickerOnPage();
}

void AppModule::HoroscopeListChange(QObject *)
{
    const int item = HoroscopeList ? HoroscopeList->ItemIndex() : -1;
    if (item >= 0 && item <= 11)
        form().StarSign = item;
}

// ---- Clock synchronisation ------------------------------------------------------------------

void AppModule::SynchCheckBoxClick(QObject *) { SynchroniseClock = SynchCheckBox->Checked(); }

// ---- "&Save Settings" -------------------------------------------------------------------------

void AppModule::BitBtnApplyClick(QObject *)
{
    TForm1 &f = form();
    QDir::setCurrent(AppDir);
    f.setCursor(ProgramBusyCursor());
    NeedsFullRefresh = true;
    if (AppFileExists(QStringLiteral("Sounds\\SNAP.WAV")))
        f.Platform().sound->play(AppPath(QStringLiteral("Sounds\\SNAP.WAV")));
    const app::SettingsRefs refs{f, f, calendar::Reform1752, f, f, f, f, f};
    app::SaveResult saved = app::SaveSettings(refs, startup::SettingsFolderOf(f));
    QString error;
    // "Run Once" is only ever chosen on the page, by its caption.
    const app::AutostartChoice choice{RunAtStartup, CheckBox4 && CheckBox4->Caption() == kRunOnceAtStartup};
    if (!app::ApplyAutostart(*f.Platform().autostart, choice, &error))
        saved.failures << error;
    f.unsetCursor();
    // A file that could not be written keeps what it held; the user hears which and why.
    if (!saved.ok())
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, kTitle,
                                         saved.failures.join(QLatin1Char('\r')) +
                                             QStringLiteral("\r\rThe settings in these files are not saved."),
                                         platform::BtnOk);
}

// ---- The start-up's part ----------------------------------------------------------------------

// The options read with the settings that show beyond their own setting: what their boxes'
// handlers do when a box is ticked (the boxes start unticked), here from the settings, so the
// page need not exist. A page already built shows them.
void AppModule::SetOptionControlsFromSettings()
{
    TForm1 &f = form();
    if (UseEnlargedSundial && f.ToolButton44)
        f.ToolButton44->setDown(true);
    if (ShowBrightnessControls)
        ShowBrightnessLabels();
    if (HideTitleBar)
        ApplyHideTitleBar();
    if (PageBuilt(pgOptions))
        ShowGeneralOptions();
}

// The page's option boxes and pickers from the settings, without running their handlers: the
// settings are in force already.
void AppModule::ShowGeneralOptions()
{
    TForm1 &f = form();
    const std::pair<ui::TCheckBox *, bool> boxes[] = {
        {CheckBox17, f.ShowQuotations},
        {CheckBox15, f.CountdownSolarEvent},
        {CheckBox21, NightDayIcon},
        {CheckBox2, f.PromptOnRestart},
        {CheckBox4, RunAtStartup},
        {CheckBox3, ShowAtStartup},
        {CheckBox5, f.FullScreenBrowser},
        {CheckBox6, OneClickOpen},
        {CheckBox10, AutoCentre},
        {CheckBox13, f.DisableSundial},
        {CheckBox14, UseEnlargedSundial},
        {CheckBox11, ShowBrightnessControls},
        {CheckBox19, HideTitleBar},
        {f.AutoBackCheckBox, f.AutomaticBackups},
        {CheckBox22, calendar::Reform1752 != 0},
        {DMS_CheckBox, f.ShowDegreesMinutes},
        {CheckBox20, RealTimeAstronomy},
        {OnTopCheckBox, AlwaysOnTop},
        {CheckBox16, f.ShowSaints != 0},
        {SunMonCheckBox, WeekStartsSunday != 0},
        {Hour24CheckBox, Use24HourClock != 0},
        {SynchCheckBox, SynchroniseClock != 0},
    };
    for (const auto &[box, on] : boxes)
        startup::ShowChecked(box, on);
    const std::pair<ui::TComboBox *, int> pickers[] = {
        {MiniCalendarBox, f.SidePanelView}, {DistanceBox, f.DistanceUnit},  {TwilightBox, f.TwilightType},
        {DaylightCombo, f.HomeDstMode},     {PageSelector, StartPageIndex}, {HoroscopeList, f.StarSign},
        {ComboBox6, NaturePack - 1},
    };
    for (const auto &[box, item] : pickers)
        if (box)
            box->setItemIndex(item);
    for (int c = 0; c < 7; ++c)
        if (ui::TLabel *header = PreviewHeaderLabels ? PreviewHeaderLabels[std::size_t(c)] : nullptr)
            header->setCaption(PreviewHeaderText(c));
}
