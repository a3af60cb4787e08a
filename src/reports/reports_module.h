// Gazette, diary and monthly reports: the generators of the monthly gazettes, the one-month
// pages with events and the astronomy month pages, run by the Reports page's dispatchers.
#pragma once

#include "reports/core/astronomy_month_page.h"
#include "reports/core/gazettes.h"
#include "reports/core/month_event_pages.h"
#include "ui/forward.h"

#include <QString>

class QObject;
class QWidget;
class TForm1;

class ReportsModule {
public:
    // ---- Generators --------------------------------------------------------------------------
    // The Monthly Diary at 300 and at 360 dpi.
    void ViewDiary(QObject *Sender);
    void ViewDiary360(QObject *Sender);
    // View + 3 Months.
    void OneMonthWithViewClick2();
    // The monthly gazettes: the plain one at 300 and at 360 dpi, + View and + Events.
    void ViewGazette(QObject *Sender);
    void ViewGazette360(QObject *Sender);
    void ViewGazette360b(QObject *Sender);
    void ViewGazette360e(QObject *Sender);
    // "1 Month + Events", "1 Month + Events + View" and "View + 1 Month".
    void OneMonthWithEvents(QObject *Sender);
    void OneMonthWithEventsAndView(QObject *Sender);
    void OneMonthWithEventsAndView2(QObject *Sender);
    // "1 Month + Astronomy" and "1 Month + Planets".
    void OneMonthWithAstro(QObject *Sender);
    void OneMonthWithAstroPlanets(QObject *Sender);

protected:
    TForm1 &form();
    const TForm1 &form() const;

private:
    void RunMonthlyDiary(int Dpi);
    void RunGazette(reports::GazetteKind Kind);
    void RunOneMonthPage(reports::OneMonthKind Kind);
    // The shown month's principal phases on the home place's clock.
    reports::MonthPhases ShownMonthPhases() const;
    reports::PhaseSymbols PhaseSymbolPictures() const;
    // The Calendar page's month with its phases (none for a page that shows none).
    reports::ShownMonthPage ShownMonth(bool WithPhases) const;
    reports::ReportEvents ShownYearEvents() const;
    QString ChosenSchemeName() const;
    // The colour of the event lists and of every second day line: navy in print style, else
    // the report colour.
    int ListColour() const;
};
