// The controls of the shell that other code reads or writes: the page control with its
// nineteen pages, the timers and the main menu, the controls of the shell's own pages, and the
// menu entries the shell shows, hides, names or gives pictures. Kept apart from the shell's
// behaviour (app_module.h), which the window takes with them.
#pragma once

#include "app/core/page_index.h"
#include "ui/forward.h"
#include "ui/page_member.h"

class TForm1;

struct AppModuleControls {
    // The window that builds this module's pages when code first needs their controls
    // (ui/page_member.h).
    ui::PageBuilds pageBuilds_;

    ui::TPageControl *PageControl1 = nullptr;
    ui::TTabSheet *CalendarTabSheet = nullptr, *MoonTabSheet = nullptr, *EventsTabSheet = nullptr,
                  *AstronomyTabSheet = nullptr, *OnThisDayTabSheet = nullptr, *LocationTabSheet = nullptr,
                  *SunDialTabSheet = nullptr, *ClockFacesTabSheet = nullptr, *ConversionTabSheet = nullptr,
                  *ReportsTabSheet = nullptr, *EventEditorTabSheet = nullptr, *ContactsTabSheet = nullptr,
                  *VLOriginalTabSheet = nullptr, *RSSTabSheet = nullptr, *PlanetsTabSheet = nullptr,
                  *PreferencesTabSheet = nullptr, *CatalogTabSheet = nullptr, *HelpTabSheet = nullptr,
                  *AboutTabSheet = nullptr;
    ui::TTimer *Timer1 = nullptr, *Timer2 = nullptr;
    ui::TMainMenu *MainMenu1 = nullptr;

    // ---- Controls of the shell's own pages that other code writes (null until the page is
    // built; every user checks) -----------------------------------------------------------
    // Options page
    ui::PageMember<ui::TLabel> Label70{pageBuilds_, pgOptions};        // today's long date
    ui::PageMember<ui::TLabel> Label71{pageBuilds_, pgOptions};        // the preview's sample line (Moonrise, Moonset)
    ui::PageMember<ui::TCheckBox> CheckBox22{pageBuilds_, pgOptions};  // "AD 1752 Changeover"
    ui::PageMember<ui::TCheckBox> CheckBox16{pageBuilds_, pgOptions};  // saints
    ui::PageMember<ui::TCheckBox> SunMonCheckBox{pageBuilds_, pgOptions}, Hour24CheckBox{pageBuilds_, pgOptions},
        OnTopCheckBox{pageBuilds_, pgOptions};
    ui::PageMember<ui::TCheckBox> UserImageCheckBox{pageBuilds_, pgOptions};
    ui::PageMember<ui::TComboBox> DistanceBox{pageBuilds_, pgOptions}, TwilightBox{pageBuilds_, pgOptions},
        DaylightCombo{pageBuilds_, pgOptions}, PageSelector{pageBuilds_, pgOptions},
        MiniCalendarBox{pageBuilds_, pgOptions};
    ui::PageMember<ui::TComboBox> ComboBox6{pageBuilds_, pgOptions};  // nature pack
    ui::PageMember<ui::TComboBox> ComboBox3{pageBuilds_, pgOptions};  // appearance schemes
    ui::PageMember<ui::TComboBox> ComboBox1{pageBuilds_, pgOptions},
        dxfFontBox{pageBuilds_, pgOptions};                                       // calendar font
    ui::PageMember<ui::TRadioButton> CurrentdateButton1{pageBuilds_, pgOptions};  // "Calendar Stats" from today
    ui::PageMember<ui::TRadioButton> CurrentDateButton2{pageBuilds_, pgOptions};  // "Calendar Stats" from a chosen date
    ui::PageMember<ui::TDateTimePicker> DateTimePicker2{pageBuilds_, pgOptions};  // that date
    ui::PageMember<ui::TImage> ThumbNail0{pageBuilds_, pgOptions}, ThumbNail1{pageBuilds_, pgOptions},
        Thumbnail2{pageBuilds_, pgOptions}, Thumbnail3{pageBuilds_, pgOptions};
    // The calendar preview's 42 cells, row by row: rows 1 to 5 are Label283 + r, Label289 + r,
    // Label295 + r, Label301 + r, Label307 + r, Label313 + r, Label323 + r (r = 0..4); row 6
    // is Label334 .. Label340.
    ui::PageMembers<ui::TLabel, 42> PreviewDayLabels{pageBuilds_, pgOptions};
    // Nature Pack page
    ui::PageMember<ui::TImage> CatalogImg{pageBuilds_, pgNaturePack};
    ui::PageMember<ui::TImage> PlusImage{pageBuilds_, pgNaturePack};  // a sample of the packs
    ui::PageMember<ui::TImage> CloudsImg{pageBuilds_, pgNaturePack};
    ui::PageMember<ui::TLabel> dxfLabel14{pageBuilds_, pgNaturePack};
    // Help page
    ui::PageMember<ui::TLabel> Help526{pageBuilds_, pgHelp}, Help19{pageBuilds_, pgHelp};
    ui::PageMember<ui::TRichEdit> RichEdit1{pageBuilds_, pgHelp};
    ui::PageMember<ui::TButton> RichEditButton{pageBuilds_, pgHelp};  // "Close Window"
    // The update download's panel, hidden until an update is fetched: its bar, its four lines
    // (top to bottom) and "Install Update ..." and "Cancel".
    ui::PageMember<ui::TPanel> Panel36{pageBuilds_, pgHelp};
    ui::PageMember<ui::TProgressBar> dxfProgressBar1{pageBuilds_, pgHelp};
    ui::PageMember<ui::TLabel> DownButton1{pageBuilds_, pgHelp}, DownButton5{pageBuilds_, pgHelp},
        DownButton9{pageBuilds_, pgHelp}, DownButton14{pageBuilds_, pgHelp};
    ui::PageMember<ui::TBitBtn> BitBtn63{pageBuilds_, pgHelp}, BitBtn64{pageBuilds_, pgHelp};
    // About page
    ui::PageMember<ui::TLabel> About83{pageBuilds_, pgAbout}, About348{pageBuilds_, pgAbout},
        Label371{pageBuilds_, pgAbout};
    ui::PageMember<ui::TImage> AboutImg{pageBuilds_, pgAbout};

    // ---- Entries of the main menu and the tray menu that the shell shows, hides, names or
    // gives pictures (null until the menus are built) --------------------------------------
    using MenuEntry = ui::TMenuItem *TForm1::*;
    ui::TMenuItem *HibernateComputer1 = nullptr, *SystemRestore1 = nullptr, *Backup1 = nullptr, *Wordpad1 = nullptr,
                  *Wordpad2 = nullptr, *Solitaire1 = nullptr, *Solitaire2 = nullptr, *DiskCleanup1 = nullptr,
                  *DiskCleanup2 = nullptr, *InternetProperties1 = nullptr, *Test1 = nullptr, *Test2 = nullptr,
                  *PhoneDialer1 = nullptr, *PhoneDialer2 = nullptr, *SecuritySettings1 = nullptr,
                  *MicrosoftConfiguration1 = nullptr, *Scandisk1 = nullptr, *ScanDisk2 = nullptr,
                  *MSConfig321 = nullptr, *MicrosoftConfig321 = nullptr, *FreeCell1 = nullptr, *FreCell1 = nullptr,
                  *RunProgram1 = nullptr, *RunProgram2 = nullptr, *VolumeControl1 = nullptr, *SaveDesktop1 = nullptr,
                  *RestoreDesktop1 = nullptr, *HideDesktopIconsInMenu = nullptr, *HideDesktopIcons1 = nullptr,
                  *PreventScreenSaver1 = nullptr, *PreventScreenSaver2 = nullptr, *Calculator1 = nullptr,
                  *Explorer1 = nullptr, *InternetExplorer2 = nullptr, *MediaPlayer1 = nullptr, *MSDOSPrompt1 = nullptr,
                  *Notepad1 = nullptr, *Paintbrush1 = nullptr, *ActivateScreenSaver = nullptr, *EjectCD = nullptr,
                  *ControlPanel1 = nullptr, *Display1 = nullptr, *SetDateTime1 = nullptr, *DateTimeSettings1 = nullptr,
                  *CreateShortcut1 = nullptr, *Close1 = nullptr, *AddRemoveProgram1 = nullptr, *AtomicClock1 = nullptr,
                  *RestartWindows3 = nullptr, *TurnOffComputer3 = nullptr;
    // Buttons that take a picture from the image lists at start-up and whose pages are not
    // built yet; each moves to the module of its page when that page is built.
    ui::PageMember<ui::TBitBtn> BitBtn2{pageBuilds_, pgConvert}, BitBtn3{pageBuilds_, pgConvert},
        BitBtn4{pageBuilds_, pgConvert}, BitBtn5{pageBuilds_, pgConvert}, BitBtn6{pageBuilds_, pgConvert},
        BitBtn35{pageBuilds_, pgConvert}, BitBtn36{pageBuilds_, pgConvert}, BitBtn37{pageBuilds_, pgConvert},
        BitBtn38{pageBuilds_, pgConvert}, BitBtn39{pageBuilds_, pgConvert};
    ui::PageMember<ui::TBitBtn> BitBtn7{pageBuilds_, pgHelp}, BitBtn8{pageBuilds_, pgHelp},
        BitBtn9{pageBuilds_, pgHelp}, BitBtn31{pageBuilds_, pgHelp}, BitBtn32{pageBuilds_, pgHelp},
        BitBtn34{pageBuilds_, pgHelp};
    ui::PageMember<ui::TBitBtn> BitBtn24{pageBuilds_, pgOptions}, BitBtn56{pageBuilds_, pgOptions};
    ui::TBitBtn *BitBtn33 = nullptr;
};
