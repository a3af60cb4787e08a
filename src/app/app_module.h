// The shell's part of the main window: the page control and its nineteen pages, the page
// show rule, the form events, the Mini-View shortcuts, the timers, the stops and the logs.
#pragma once

#include "app/core/app_settings.h"
#include "ui/forward.h"

#include <QString>
#include <Qt>
#include <functional>

class QObject;
class TForm1;

// Page indices of the main page control, used by handlers and settings.
enum PageIndex {
    pgCalendar = 0, pgMoonPhases = 1, pgEvents = 2, pgAstronomy = 3, pgOnThisDay = 4,
    pgLocation = 5, pgSundial = 6, pgClocks = 7, pgConvert = 8, pgReports = 9,
    pgEventEditor = 10, pgContacts = 11, pgMiniView = 12, pgRSS = 13, pgPlanets = 14,
    pgOptions = 15, pgNaturePack = 16, pgHelp = 17, pgAbout = 18, PageCount = 19
};

class AppModule : public app::AppSettings {
public:
    ui::TPageControl *PageControl1 = nullptr;
    ui::TTabSheet *CalendarTabSheet = nullptr, *MoonTabSheet = nullptr, *EventsTabSheet = nullptr,
                  *AstronomyTabSheet = nullptr, *OnThisDayTabSheet = nullptr,
                  *LocationTabSheet = nullptr, *SunDialTabSheet = nullptr,
                  *ClockFacesTabSheet = nullptr, *ConversionTabSheet = nullptr,
                  *ReportsTabSheet = nullptr, *EventEditorTabSheet = nullptr,
                  *ContactsTabSheet = nullptr, *VLOriginalTabSheet = nullptr, *RSSTabSheet = nullptr,
                  *PlanetsTabSheet = nullptr, *PreferencesTabSheet = nullptr,
                  *CatalogTabSheet = nullptr, *HelpTabSheet = nullptr, *AboutTabSheet = nullptr;
    ui::TTimer *Timer1 = nullptr, *Timer2 = nullptr;
    // Brightness bars of the Events, Moon Phases and Astronomy pictures.
    ui::TTrackBar *TrackBar1 = nullptr, *TrackBar3 = nullptr, *TrackBar4 = nullptr;
    ui::TMainMenu *MainMenu1 = nullptr;

    // The program folder, ending in '/'. Windows-style relative paths are resolved under it
    // with AppPath().
    QString AppDir;

    // Shell state read across the program.
    int TopTaskbarOffset = 0;      // 56 with a top taskbar on a screen at most 480 high
    int FormShowCount = 0;
    bool NeedsFullRefresh = false;
    bool CaptionClockOn = false;
    int Terminating = 0;
    int StartingUp = 0;
    bool LunarDllLoaded = false;
    bool StartupTraceOn = false;
    // Read by the display routines (bits per pixel of the screen).
    int ScreenColourDepth = 32;

    // Page show handlers.
    void CalendarTabSheetShow(QObject *Sender);
    void MoonTabSheetShow(QObject *Sender);
    void EventsTabSheetShow(QObject *Sender);
    void AstronomyTabSheetShow(QObject *Sender);
    void OnThisDayTabSheetShow(QObject *Sender);
    void LocationTabSheetShow(QObject *Sender);
    void SunDialTabSheetShow(QObject *Sender);
    void ClockFacesTabSheetShow(QObject *Sender);
    void ConversionTabSheetShow(QObject *Sender);
    void ReportsTabSheetShow(QObject *Sender);
    void EventEditorTabSheetShow(QObject *Sender);
    void ContactsTabSheetShow(QObject *Sender);
    void VLOriginalTabSheetShow(QObject *Sender);
    void RSSTabSheetShow(QObject *Sender);
    void PlanetsTabSheetShow(QObject *Sender);
    void PreferencesTabSheetShow(QObject *Sender);
    void CatalogTabSheetShow(QObject *Sender);
    void HelpTabSheetShow(QObject *Sender);
    void AboutTabSheetShow(QObject *Sender);

    void PageControl1Changing(QObject *Sender, bool &AllowChange);
    void PageControl1Change(QObject *Sender);
    void UnhighlightTabs();

    void FormShow(QObject *Sender);
    void FormPaint(QObject *Sender);
    void FormDblClick(QObject *Sender);

    // Mini-View shortcuts and small window handlers.
    void ToolButton2Click(QObject *Sender);
    void ToolButton3Click(QObject *Sender);
    void ToolButton4Click(QObject *Sender);
    void ToolButton5Click(QObject *Sender);
    void ToolButton6Click(QObject *Sender);
    void ToolButton7Click(QObject *Sender);
    void ToolButton8Click(QObject *Sender);
    void ToolButton10Click(QObject *Sender);
    void ToolButton11Click(QObject *Sender);
    void ToolButton12Click(QObject *Sender);
    void Label447MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label448MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label446Click(QObject *Sender);
    void StarSignImageMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Button12Click(QObject *Sender);
    void ToolButton56MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // The one-second tick (kept on the second boundary) and the idle timer.
    void Timer1Timer(QObject *Sender);
    void Timer2Timer(QObject *Sender);

    // Stops and logs.
    void FileError(const QString &Path);
    void FileError2(const QString &MoonPhasePicture, const QString &AstronomyPicture,
                    const QString &EventsPicture);
    void AppException(const QString &Message);
    void LogStartupCheckpoint(int Number);

    // Reads the display (size and colour depth).
    void GetResolution();
    // The About page's fade-in.
    void FadeOut();
    // Works out TopTaskbarOffset from where the desktop's panel sits.
    void UpdateTopTaskbarOffset();

    // The absolute path of a Windows-style path under the program folder.
    QString AppPath(const QString &windowsPath) const;
    // Exists under the program folder, whatever the letter case.
    bool AppFileExists(const QString &windowsPath) const;

protected:
    void BuildAppModulePages();
    // Arms Timer1 for the next full second of the clock.
    void ScheduleNextTick();
    TForm1 &form();
    const TForm1 &form() const;

public:
    // What sets one page's show handler apart from the common rule.
    struct PageShowSteps {
        bool keepAlignment = false;  // leave the page control attached throughout
        int sheetWidth = 0;          // set the sheet's width before its tab is marked
        std::function<void()> ownStep;
        bool clearJulian = true;     // end the Julian view after the page's own step
        static PageShowSteps own(std::function<void()> step)
        {
            PageShowSteps s;
            s.ownStep = std::move(step);
            return s;
        }
        static PageShowSteps width(int w)
        {
            PageShowSteps s;
            s.sheetWidth = w;
            return s;
        }
        static PageShowSteps keepAligned()
        {
            PageShowSteps s;
            s.keepAlignment = true;
            return s;
        }
        static PageShowSteps keepJulian()
        {
            PageShowSteps s;
            s.clearJulian = false;
            return s;
        }
    };

private:
    void ShowOrdinaryPage(ui::TTabSheet *sheet, const PageShowSteps &steps);
    void SelectFirstEditorRow();
    // Steps 1 to 5 of the page show rule, shared by the ordinary pages.
    void ShowRuleFrame(ui::TTabSheet *sheet, bool keepAlignment, bool topBeforeLeft);
    void ShowRuleEnd(ui::TTabSheet *sheet, bool clearJulian);
    void SetPageByShortcut(int index);
    // Stops the program after a message: the common part of every stop.
    [[noreturn]] void StopProgram(int kind, const QString &message, const QString &logLine);
};
