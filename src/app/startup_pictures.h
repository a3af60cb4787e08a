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
    std::array<QImage, 4> MoonPhaseSymbols;  // new, first quarter, full, last quarter
    // 24-bit copies of the three page pictures that the brightness operations draw from.
    QImage EventsWork, MoonWork, SunMoonWork;
    QImage CalendarPicture;
    // The pictures of the Reports, On This Day, Planets, Nature Pack and About pages are held by
    // their page's image alone and decoded when the page is first shown.
    QCursor BusyCursor{Qt::BusyCursor};
    QIcon ProgramIcon;
};
