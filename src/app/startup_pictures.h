// The pictures, cursor and icon that the start-up loads and the main window keeps until it
// is destroyed.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

struct StartupPictures {
    std::array<QImage, 20> EventCategoryBitmaps;  // by event category 0..19
    std::array<QImage, 6> MoonPageBitmaps;        // four loaded, two empty, 103 x 103
    std::array<QImage, 8> MoonPictures;
    std::array<QImage, 4> MoonPhaseSymbols;        // new, first quarter, full, last quarter
    QImage ReportSample, OnThisDay, Clouds, Planets, NaturePackSample, About;
    // 24-bit copies of the three page pictures that the brightness operations draw from.
    QImage EventsWork, MoonWork, SunMoonWork;
    QImage CalendarPicture, NatureTemplate;
    QCursor BusyCursor{Qt::BusyCursor};
    QIcon ProgramIcon;
};
