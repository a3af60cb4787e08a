// The pictures, cursor and icon that the start-up loads and the main window keeps until it
// is destroyed.
#pragma once

#include "base/deferred_picture.h"

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

class QByteArray;
namespace ui {
class TImage;
}

// The program's pictures are tested when the start-up loads them and decoded when first read:
// most of them belong to pages, dialogs and reports that a start does not show.
struct StartupPictures {
    std::array<base::DeferredPicture, 20> EventCategoryBitmaps;  // by event category 0..19
    std::array<base::DeferredPicture, 6> MoonPageBitmaps;        // four loaded, two empty, 103 x 103
    std::array<base::DeferredPicture, 8> MoonPictures;
    std::array<base::DeferredPicture, 4> MoonPhaseSymbols;  // new, first quarter, full, last quarter
    // 24-bit copies of the three page pictures that the brightness operations draw from. One
    // read from a file is let go of while neither its page nor the Options page shows (the
    // file's bytes are kept) and decoded again when next drawn (app::WorkPicture).
    base::DeferredPicture EventsWork, MoonWork, SunMoonWork;
    base::DeferredPicture CalendarPicture;
    // The pictures of the Reports, On This Day, Planets, Nature Pack and About pages are held by
    // their page's image alone and decoded when the page is first shown.
    QCursor BusyCursor{Qt::BusyCursor};
    bool BusyCursorRead = false;  // its file has been tried (ProgramBusyCursor)
    QIcon ProgramIcon;
};

namespace app {

// A page picture's 24-bit copy, made again from the bytes it was decoded from (when there are
// any) after it has been let go of.
base::DeferredPicture WorkPicture(const QImage &picture, const QByteArray &bytes);
// Shows a picture in an Options page thumbnail as that draws it, stretched over the control,
// holding only the pixels shown.
void ShowThumbnail(ui::TImage *thumbnail, const QImage &picture);

}  // namespace app
