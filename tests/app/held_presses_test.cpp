// A press acts once. Every control of every page and window that steps again while a mouse
// button is held on it (the up-downs, the sliders and scroll bars, the arrows of a spin box or a
// time picker, the month calendar's arrows) is pressed as a user presses it, through the window
// system. Its step opens a box, as a step that meets a damaged file does; the user lets the
// button go over the box and answers it. The control has then stepped once, and nothing of it
// runs on.
#include "organiser/event_dialog.h"
#include "platform/platform_options.h"
#include "support/form_fixture.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"
#include "support/window_openings.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

QWidget *openBox()
{
    QWidget *box = QApplication::activeModalWidget();
    return box && box->isVisible() ? box : nullptr;
}

// The user at the boxes a press opens: lets the button go over the box, as the hand that
// pressed comes up while the box is read, and answers it with Return.
class BoxReader {
public:
    BoxReader()
    {
        QObject::connect(&look_, &QTimer::timeout, [this] {
            QWidget *box = openBox();
            if (!box)
                return;
            QTest::mouseRelease(box->windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
            texts << static_cast<QMessageBox *>(box)->text();
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        look_.start(5);
    }
    QStringList texts;

private:
    QTimer look_;
};

// The up arrow of a spin box or time picker, as its style draws it.
QPoint upArrowOf(QAbstractSpinBox *spin)
{
    QStyleOptionSpinBox opt;
    opt.initFrom(spin);
    opt.buttonSymbols = spin->buttonSymbols();
    opt.frame = spin->hasFrame();
    opt.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, spin).center();
}

// The middle of a slider's track, as its style lays it out (a track with tick marks below it
// fills only the upper part of the control).
QPoint trackMiddleOf(QSlider *slider)
{
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.subControls = QStyle::SC_All;
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.tickPosition = slider->tickPosition();
    opt.tickInterval = slider->tickInterval();
    opt.upsideDown =
        slider->orientation() == Qt::Horizontal ? slider->invertedAppearance() : !slider->invertedAppearance();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    if (slider->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider).center();
}

// A control that repeats while held, readied to be pressed: where the press goes, the value its
// steps change, and its step, which the test takes over.
struct Held {
    QWidget *control = nullptr;
    QPoint at;
    std::function<qint64()> value;
    const char *kind = "";
    int steps = 0;
    qint64 before = 0, afterFirst = 0;
};

// Readies `w` when it is a control that repeats while held; false for any other widget. (The
// scroll bars that lists and texts keep for their own contents run nothing of the program's.)
bool ready(QWidget *w, Held &h, const std::function<void()> &step)
{
    h.control = w;
    if (auto *u = qobject_cast<ui::TUpDown *>(w)) {
        const bool up = u->Position() < u->Max();
        const int along = u->Orientation() == ui::udHorizontal ? u->width() : u->height();
        const QPoint upper = u->Orientation() == ui::udHorizontal ? QPoint(along * 3 / 4, u->height() / 2)
                                                                  : QPoint(u->width() / 2, along / 4);
        const QPoint lower = u->Orientation() == ui::udHorizontal ? QPoint(along / 4, u->height() / 2)
                                                                  : QPoint(u->width() / 2, along * 3 / 4);
        h.at = up ? upper : lower;
        h.kind = "up-down";
        h.value = [u] { return u->Position(); };
        u->OnClick = [step](QObject *, ui::UpDownButton) { step(); };
        return true;
    }
    if (auto *range = dynamic_cast<ui::SliderRange *>(w)) {
        // From the start of the range, a press half way along pages towards its end.
        range->setPosition(range->Min());
        auto *slider = qobject_cast<QSlider *>(w);
        h.kind = slider ? "track bar" : "scroll bar";
        h.at = slider ? trackMiddleOf(slider) : w->rect().center();
        h.value = [range] { return range->Position(); };
        range->OnChange = [step](QObject *) { step(); };
        return true;
    }
    if (auto *picker = qobject_cast<ui::TDateTimePicker *>(w)) {
        if (picker->buttonSymbols() == QAbstractSpinBox::NoButtons || picker->calendarPopup())
            return false;
        picker->setTime(QTime(12, 0));
        h.kind = "time picker";
        h.at = upArrowOf(picker);
        h.value = [picker] { return picker->DateTime().toMSecsSinceEpoch(); };
        picker->OnChange = [step](QObject *) { step(); };
        return true;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        // A number with room to step up (the page number box of a one-page preview has none).
        if (spin->maximum() <= spin->minimum() + 1)
            spin->setMaximum(spin->minimum() + 9);
        if (spin->value() == spin->maximum())
            spin->setValue(spin->minimum());
        h.kind = "spin box";
        h.at = upArrowOf(spin);
        h.value = [spin] { return spin->value(); };
        QObject::connect(spin, &QSpinBox::valueChanged, spin, step);
        return true;
    }
    // The month calendar's arrows: each step is a click of the arrow, which turns the page.
    auto *button = qobject_cast<QAbstractButton *>(w);
    auto *calendar =
        button && button->autoRepeat() ? qobject_cast<QCalendarWidget *>(w->parentWidget()->parentWidget()) : nullptr;
    if (calendar) {
        h.kind = "month calendar arrow";
        h.at = w->rect().center();
        h.value = [calendar] { return calendar->yearShown() * 12 + calendar->monthShown(); };
        QObject::connect(button, &QAbstractButton::clicked, button, step);
        return true;
    }
    return false;
}

// Where the pages and windows keep their controls: each page shown in turn, then each window
// opened as its command opens it.
struct Place {
    std::string name;
    std::function<QWidget *(TForm1 &)> show;
};

std::vector<Place> places()
{
    std::vector<Place> out;
    for (int page = 0; page < PageCount; ++page)
        out.push_back({"page " + std::to_string(page), [page](TForm1 &f) -> QWidget * {
                           ui::userSelectTab(f.PageControl1, page);
                           return f.PageControl1->Pages(page);
                       }});
    for (const testsupport::WindowOpening &o : testsupport::WindowOpenings())
        out.push_back({o.name, o.open});
    return out;
}

// What a user does to reach the controls a window shows or enables only when asked: the event
// dialog's year steps for a one-off event, and its month calendar shows on request.
void askForAll(const std::string &place, TForm1 &f)
{
    if (place == "EventDialog") {
        ui::userClick(f.Form2->OneOffButton);
        ui::userClick(f.Form2->CalendarButton);
    }
}

// The widget a press at `at` of the window reaches.
bool reaches(QWidget *control, QPoint at)
{
    QWidget *hit = control->window()->childAt(control->mapTo(control->window(), at));
    return hit == control || control->isAncestorOf(hit);
}

// One click on the Calendar page's "Change Year" up arrow, with the side panel showing the
// day's diary and next year's diary file unreadable: the year steps once and the box names the
// file; after the box the year stays where the click put it.
TEST(HeldPresses, ChangeYearStepsOnceWhenNextYearsDiaryCannotBeRead)
{
    testsupport::FormFixture f;
    f.start();
    f->Platform().dialogs = platform::makeRealDialogs();
    f.fake->dialogs = nullptr;
    ui::userSetDate(f->DateTimePicker1, QDate(2031, 3, 10));
    ui::userClick(f->ToolButton55);  // the diary of the day
    ASSERT_EQ(f->SidePanelView, 3);
    const QString next = f.fake->file(QStringLiteral("Data/DIARIES/DIARY_2032.TXT"));
    QDir().mkpath(QFileInfo(next).absolutePath());
    ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(next, QByteArray("New Year\r\n").repeated(366)));
    ASSERT_TRUE(testsupport::MakeUnreadable(next));
    testsupport::ScopedNoFileOverride asAnyUser;

    BoxReader user;
    ui::TUpDown *year = f->UpDown7;
    QTest::mousePress(f->windowHandle(), Qt::LeftButton, {}, year->mapTo(f.form.get(), QPoint(year->width() / 2, 4)));
    ASSERT_TRUE(testsupport::waitFor([&] { return !user.texts.isEmpty() && !openBox(); }, 3000));
    EXPECT_TRUE(user.texts[0].contains(QStringLiteral("Unable to read"))) << user.texts[0].toStdString();
    EXPECT_TRUE(user.texts[0].contains(next)) << user.texts[0].toStdString();
    EXPECT_EQ(f->CalYear, 2032);
    QTest::qWait(700);
    EXPECT_EQ(f->CalYear, 2032) << "the year went on stepping";
    EXPECT_EQ(year->Position(), 2032);
    EXPECT_EQ(user.texts.size(), 1) << user.texts.join(QLatin1Char('\n')).toStdString();
}

TEST(HeldPresses, EveryRepeatingControlStepsOnceWhenItsStepOpensABox)
{
    testsupport::FormFixture f;
    f.start();
    // The boxes shown for real, as the program shows them; the user reads and answers them.
    const std::unique_ptr<platform::Dialogs> boxes = platform::makeRealDialogs();
    BoxReader user;
    std::vector<std::unique_ptr<Held>> pressed;
    QSet<QWidget *> seen;
    std::set<std::string> kinds;
    for (const Place &place : places()) {
        QWidget *where = place.show(*f);
        // The Mini-View's openings show the main window, whose pages come first.
        if (where == f.form.get())
            continue;
        ASSERT_NE(where, nullptr) << place.name;
        askForAll(place.name, *f);
        for (QWidget *w : where->findChildren<QWidget *>()) {
            if (seen.contains(w))
                continue;
            auto h = std::make_unique<Held>();
            Held *held = h.get();
            const QString name = where->objectName() + QLatin1Char(' ') + w->objectName();
            const auto step = [held, &boxes, name] {
                if (++held->steps > 1)
                    return;
                held->afterFirst = held->value();
                boxes->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), name, platform::BtnOk);
            };
            if (!ready(w, *h, step))
                continue;
            seen.insert(w);
            SCOPED_TRACE(name.toStdString());
            // A control shown only when asked for (a picture's brightness, the sundial's
            // prediction bars) is shown above the picture, as asking for it shows it.
            if (!w->isVisible()) {
                for (QWidget *p = w; p && p != where; p = p->parentWidget())
                    p->show();
                w->raise();
            }
            h->before = h->value();
            ASSERT_TRUE(reaches(w, h->at)) << "something covers the control";
            QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), h->at));
            // A repeating button steps first when its repeat starts.
            EXPECT_TRUE(testsupport::waitFor([&] { return held->steps > 0 && !openBox(); }, 3000))
                << "no step, or its box was not answered";
            EXPECT_EQ(user.texts.value(user.texts.size() - 1), name);
            EXPECT_NE(held->afterFirst, held->before) << "the press did not step";
            EXPECT_EQ(held->steps, 1);
            // The layer's controls stop at once; the toolkit's own spin boxes (the page number
            // box, the month calendar's year) at the first tick of their repeat, stepping nothing.
            if (dynamic_cast<ui::Control *>(w)) {
                EXPECT_EQ(QAbstractEventDispatcher::instance()->registeredTimers(w).size(), 0)
                    << "the control still runs a timer";
            }
            kinds.insert(h->kind);
            pressed.push_back(std::move(h));
        }
    }
    // Every kind of control that repeats was found and pressed.
    EXPECT_EQ(kinds, std::set<std::string>(
                         {"up-down", "track bar", "scroll bar", "time picker", "spin box", "month calendar arrow"}));
    // Longer than every control's pause before it repeats.
    QTest::qWait(700);
    // Every step of a control runs its step handler: a control that went on stepping counts
    // more than one (its value may have moved since by another control of its window).
    for (const auto &h : pressed) {
        SCOPED_TRACE(h->control->objectName().toStdString());
        EXPECT_EQ(h->steps, 1) << "the control stepped on by itself";
        EXPECT_EQ(QAbstractEventDispatcher::instance()->registeredTimers(h->control).size(), 0)
            << "the control still runs a timer";
    }
}

}  // namespace
