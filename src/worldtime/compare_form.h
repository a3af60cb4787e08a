// The Compare Locations window: the home place (left) beside one favourite (right), each with
// an analog clock, its name, coordinates, zone and distance, date and time, twilight and sun
// times and its difference from home, over two 24-hour bars whose column k is hour k of the
// home clock. The main window fills it on every world-clock run, shown or not.
#pragma once

#include "ui/forward.h"

#include <QWidget>

#include <array>
#include <functional>

class TVornakAnalogClock;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    // `now` is the clock both faces read.
    TForm4(QWidget *owner, std::function<QDateTime()> now);

    // Home column: name, coordinates, zone and distance, date and time, twilight, sun times,
    // difference; compared column likewise.
    ui::TLabel *Label1, *Label2, *Label7, *Label3, *Label63, *Label8, *Label9;
    ui::TLabel *Label4, *Label5, *Label10, *Label6, *Label64, *Label11, *Label12;
    ui::TShape *Shape1, *Shape3;  // home column backgrounds
    ui::TShape *Shape2, *Shape4;  // compared column backgrounds
    TVornakAnalogClock *HomeAnalogClock, *HolidayAnalogClock;
    // The bars: titles, then per home hour k the cell, the hour label and the minute label.
    ui::TLabel *Label61, *Label62;
    std::array<ui::TShape *, 24> HomeCells{}, AwayCells{};            // Home00.., Away00..
    std::array<ui::TLabel *, 24> HomeHourLabels{}, AwayHourLabels{};  // TextA0.., TextB0..
    std::array<ui::TLabel *, 24> HomeMinuteLabels{};                  // Label37..Label60
    std::array<ui::TLabel *, 24> AwayMinuteLabels{};                  // Label13..Label36
    ui::TButton *Button1;                                             // "Ok"

    // Where the window was designed to stand.
    static constexpr int DesignLeft = 253, DesignTop = 84;
    static constexpr int ClientWidth = 394, ClientHeight = 395;

    // Runs after "Ok" hides the window (the main window may centre itself again).
    std::function<void()> OnOk;
    void Button1Click(QObject *Sender);

protected:
    // The close box hides the window; it lives until the program ends.
    void closeEvent(QCloseEvent *e) override;
};
