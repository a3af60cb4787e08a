// What a user sees, checked on the drawn picture of a page or a window: each text whole in its
// control and clear of the other texts, each text at least 4.5:1 against the pixels behind its
// letters, the labels of a row of a grid in one size on one line, each page's background picture
// over the whole page, each button picture drawn, and no text or control under another control.
// The program the checks look at is started on its own folder on a fixed day.
#pragma once

#include "support/form_fixture.h"

#include <QRect>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace looktest {

enum class Fault { Cut, ShownFromEnd, Overlap, Contrast, BlankPicture, ShortBackground, Uneven };

struct Found {
    std::string control;
    Fault kind;
    std::string what;
};

// What was found on one surface.
struct Look {
    std::string surface;  // the page's sheet or the window
    std::string how;      // how it came to be shown
    std::vector<Found> faults;

    void fault(const std::string &control, Fault kind, const std::string &what)
    {
        faults.push_back({control, kind, what});
    }
};

// Every check of the texts and controls of `within` as `window` draws them.
Look lookAt(QWidget *window, QWidget *within, const std::string &surface, const std::string &how);
// A page's background picture (the lowest picture covering most of the page) lies over the
// whole page, and what it draws has no plain band at an edge.
void checkBackground(Look &look, QWidget *page);
// Fails the test with every fault found.
void report(const Look &look);

// ---- The program, started on its own folder on a fixed day ----

// The states a start leaves the pages in: an ordinary day, and one with the longest texts the
// program shows from its own data and settings.
enum class Texts { Ordinary, Longest };
const char *textsName(Texts t);

struct Program {
    testsupport::FormFixture f{false};
    // A calendar font size of 0 keeps the stored one; beforeStart sets up the folder and the
    // fake platform further before the program starts.
    explicit Program(int startPage = -1, Texts texts = Texts::Ordinary, int calendarFontPoints = 0,
                     const std::function<void(Program &)> &beforeStart = {});
    TForm1 &form() { return *f; }

private:
    // The longest texts: the day of the widest On This Day line (in a leap year, where every
    // day has its notes) and a backup stamped on the longest weekday and month names with a
    // two-digit hour.
    void lengthen();
    // The widest quotation of the shipped file on the Calendar page's foot.
    void showWidestQuotation();
};

// The page shown (by a click on its tab), looked at and reported.
void lookAtPage(Program &p, int page, const std::string &how);

// ---- What the checks share ----

// The name a fault is told by: the control's, or "Owner/ClassName" for an unnamed part.
std::string nameOf(const QWidget *w);
// Whether a widget and all its parents up to the window are shown, and part of it lies inside
// the window.
bool seen(QWidget *w, QWidget *window);
// A widget's rectangle in the window's coordinates, and the part of it the window shows: a
// control is cut to each control that holds it and to the window.
QRect windowRect(QWidget *w, QWidget *window);
QRect visibleIn(QWidget *w, QWidget *window);

// The checks of controls other than their texts (look_controls.cpp).
void checkScrolledTexts(Look &look, QWidget *window, QWidget *within);
void checkColumns(Look &look, QWidget *window, QWidget *within);
void checkListRows(Look &look, QWidget *window, QWidget *within);
void checkButtonPictures(Look &look, QWidget *window, QWidget *within);
void checkInside(Look &look, QWidget *window, QWidget *within);
void checkFrames(Look &look, QWidget *window, QWidget *within);
void checkUncovered(Look &look, QWidget *window, QWidget *within);
void checkComboLists(Look &look, QWidget *window, QWidget *within);

}  // namespace looktest
