// How the crawl acts on each kind of control (edits and memos typed into, lists and combo boxes
// chosen from, pickers, up-downs, track bars, check boxes, radio buttons and tabs set, buttons
// clicked, the mouse buttons pressed, moved and released) and the values it gives: those a user
// would give, or the odd ones a user can give as well.
#include "crawler.h"

#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

#include <utility>

namespace crawltest {

// Replaces whatever the line holds using key events alone: focus, Ctrl+A to select everything,
// then the new text over the selection. crawlControl uses it for plain Qt line edits and for the
// edit inside a drop-down combo box.
void Crawler::typeOver(QLineEdit *line, const QString &text)
{
    line->setFocus(Qt::OtherFocusReason);
    ui::userKey(line, Qt::Key_A, Qt::ControlModifier);
    // An empty text has no keys to type, so the selection would stay; Delete is what clears it.
    if (text.isEmpty())
        ui::userKey(line, Qt::Key_Delete);
    else
        ui::userType(line, text);
}

// Picks the actions by the control's type, and the first cast that matches wins. The ui types are
// tried before the general Qt ones, so a control that is both gets its ui branch; a widget
// matching none is clicked according to the handlers it has.
void Crawler::crawlControl(QWidget *w, const QString &where)
{
    // An action may destroy the control it acts on; the QPointer then turns null.
    QPointer<QWidget> alive(w);
    // Checks before each action, so once the control is gone or the program has ended, the
    // remaining calls do nothing. The verb labels the action for act().
    auto run = [&](const QString &verb, const std::function<void()> &action) {
        if (alive && !ended_)
            act(where, alive, verb, action);
    };
    if (auto *edit = dynamic_cast<ui::TEdit *>(w)) {
        for (const QString &text : editTexts()) {
            // The label keeps 20 characters, so the odd text of 300 nines is named by its first 20
            // while the whole of it is typed.
            run(QStringLiteral("type \"%1\"").arg(text.left(20)), [&] { ui::userSetText(edit, text); });
            // Return is pressed only where a key handler could respond to it, and after every
            // text, so the handler meets each value.
            if (alive && (edit->OnKeyDown || edit->OnKeyPress))
                run(QStringLiteral("Return"), [&] { ui::userKey(edit, Qt::Key_Return); });
        }
    } else if (auto *memo = dynamic_cast<ui::TMemo *>(w)) {
        for (const QString &text : memoTexts())
            run(QStringLiteral("type \"%1\"").arg(text.left(20)), [&] { ui::userSetText(memo, text); });
    } else if (auto *combo = dynamic_cast<ui::TComboBox *>(w)) {
        for (int i : sample(combo->Count()))
            run(QStringLiteral("choose %1").arg(i), [&] { ui::userChoose(combo, i); });
        if (combo->Style() == ui::csDropDown)
            for (const QString &text : editTexts())
                run(QStringLiteral("type \"%1\"").arg(text.left(20)), [&] { typeOver(combo->lineEdit(), text); });
    } else if (auto *list = dynamic_cast<ui::TListBox *>(w)) {
        for (int i : sample(list->Count())) {
            run(QStringLiteral("choose %1").arg(i), [&] { ui::userChoose(list, i); });
            // The indexes were sampled before the first choice. A handler may have shortened the
            // list since, so the item is looked up again before its flags are read.
            if (alive && list->item(i) && (list->item(i)->flags() & Qt::ItemIsUserCheckable))
                run(QStringLiteral("tick %1").arg(i), [&] { ui::userToggleCheck(list, i); });
            if (alive && list->OnDblClick && list->item(i))
                run(QStringLiteral("double click %1").arg(i), [&] {
                    // visualItemRect is in the viewport's coordinates, while the double click goes
                    // to the list itself, hence the mapping.
                    ui::userDblClick(list, list->viewport()->mapTo(list, list->visualItemRect(list->item(i)).center()));
                });
        }
    } else if (auto *view = dynamic_cast<ui::TListView *>(w)) {
        for (int i : sample(view->Count())) {
            // Works out the row's centre when the action runs, not when the loop starts, as an
            // earlier click may have scrolled or rearranged the rows.
            auto at = [&] {
                return view->viewport()->mapTo(view, view->visualItemRect(view->topLevelItem(i)).center());
            };
            run(QStringLiteral("click row %1").arg(i), [&] { ui::userClick(view, at()); });
            if (alive && view->OnDblClick)
                run(QStringLiteral("double click row %1").arg(i), [&] { ui::userDblClick(view, at()); });
        }
    } else if (auto *picker = dynamic_cast<ui::TDateTimePicker *>(w)) {
        if (picker->Kind() == ui::dtkTime) {
            // The plain hour forward wraps at midnight: 23:30 becomes 00:30. The odd values are
            // the last second of the day and its first.
            const QList<QTime> times =
                odd_ ? QList<QTime>{QTime(23, 59, 59), QTime(0, 0)} : QList<QTime>{picker->Time().addSecs(3600)};
            for (QTime t : times)
                run(QStringLiteral("time ") + t.toString(), [&] { ui::userSetTime(picker, t); });
        } else {
            // Forty days is longer than any month, so the plain date always lands in another one:
            // 17 December 2026 gives 26 January 2027. The odd dates are both ends of the picker's
            // range and a leap day.
            const QList<QDate> dates = odd_ ? QList<QDate>{picker->MinDate(), picker->MaxDate(), QDate(2000, 2, 29)}
                                            : QList<QDate>{picker->Date().addDays(40)};
            for (QDate d : dates)
                run(QStringLiteral("date ") + d.toString(Qt::ISODate), [&] { ui::userSetDate(picker, d); });
        }
    } else if (auto *upDown = dynamic_cast<ui::TUpDown *>(w)) {
        // Plain: a step each way; odd: past the ends of a month, a year and the range.
        for (auto [button, steps] : odd_ ? QList<std::pair<ui::UpDownButton, int>>{{ui::btNext, 15}, {ui::btPrev, 30}}
                                         : QList<std::pair<ui::UpDownButton, int>>{{ui::btNext, 1}, {ui::btPrev, 1}})
            run(QStringLiteral("%1 x%2").arg(button == ui::btNext ? "up" : "down").arg(steps), [&] {
                // All the steps make one action, so run's check covers only the first; a handler
                // may destroy the control between two steps.
                for (int i = 0; i < steps && alive; ++i)
                    ui::userUpDown(upDown, button);
            });
    } else if (auto *bar = dynamic_cast<ui::TTrackBar *>(w)) {
        // Both ends come first, then the middle by integer division: a range of 0 to 10 gives 0,
        // 10, 5.
        for (int p : {bar->minimum(), bar->maximum(), (bar->minimum() + bar->maximum()) / 2})
            run(QStringLiteral("slide %1").arg(p), [&] { ui::userSlide(bar, p); });
    } else if (auto *box = dynamic_cast<ui::TCheckBox *>(w)) {
        run(QStringLiteral("tick"), [&] { ui::userToggle(box); });
        run(QStringLiteral("tick again"), [&] { ui::userToggle(box); });
    } else if (auto *radio = dynamic_cast<ui::TRadioButton *>(w)) {
        run(QStringLiteral("choose"), [&] { ui::userToggle(radio); });
    } else if (auto *pages = dynamic_cast<ui::TPageControl *>(w)) {
        for (int i = 0; i < pages->PageCount(); ++i)
            run(QStringLiteral("tab %1").arg(i), [&] { ui::userSelectTab(pages, i); });
    } else if (auto *qcombo = qobject_cast<QComboBox *>(w)) {
        for (int i : sample(qcombo->count()))
            run(QStringLiteral("choose %1").arg(i), [&] { chooseInQtCombo(qcombo, i); });
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        run(QStringLiteral("up"), [&] { ui::userKey(spin, Qt::Key_Up); });
        run(QStringLiteral("down"), [&] { ui::userKey(spin, Qt::Key_Down); });
    } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
        run(QStringLiteral("type"), [&] { typeOver(line, QStringLiteral("2")); });
    } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            run(QStringLiteral("tab %1").arg(i), [&] { ui::userClick(tabs, tabs->tabRect(i).center()); });
    } else if (qobject_cast<QAbstractButton *>(w) || kindOf(w) == Click) {
        run(QStringLiteral("click"), [&] { ui::userClick(w); });
        auto *c = dynamic_cast<ui::Control *>(w);
        if (alive && c && (c->OnMouseDown || c->OnMouseUp))
            mouseButtons(w, where);
    } else {
        auto *c = dynamic_cast<ui::Control *>(w);
        // Without a ui::Control there are no handler members to look at, so the click is tried
        // anyway; a ui control is clicked only if it has OnClick. The tests below follow the same
        // rule.
        if (!c || c->OnClick)
            run(QStringLiteral("click"), [&] { ui::userClick(w); });
        if (alive && (!c || c->OnDblClick))
            run(QStringLiteral("double click"), [&] { ui::userDblClick(w); });
        if (alive && (!c || c->OnMouseDown || c->OnMouseUp || c->OnMouseMove || c->PopupMenu()))
            mouseButtons(w, where);
    }
    // Mouse handlers of value controls (a right click on a list, say).
    if (auto *c = dynamic_cast<ui::Control *>(alive.data());
        c && kindOf(alive) == Value && (c->OnMouseDown || c->OnMouseUp || c->OnDblClick)) {
        // The value branches above act through the control's value, so handlers set directly on
        // such a control are exercised here.
        if (c->OnDblClick)
            run(QStringLiteral("double click"), [&] { ui::userDblClick(alive); });
        if (alive && (c->OnMouseDown || c->OnMouseUp))
            mouseButtons(alive, where);
    }
}

// Makes up to six gestures, three buttons at two positions each, and stops as soon as the widget
// is gone or the program has ended.
void Crawler::mouseButtons(QWidget *w, const QString &where)
{
    QPointer<QWidget> alive(w);
    // A quarter of the way in: a widget of 200 by 100 gives (50, 25), and the move and release
    // below then go to (53, 27).
    const QPoint corner(w->width() / 4, w->height() / 4);
    for (ui::MouseButton b : {ui::mbLeft, ui::mbRight, ui::mbMiddle}) {
        const QString name = b == ui::mbLeft    ? QStringLiteral("left")
                             : b == ui::mbRight ? QStringLiteral("right")
                                                : QStringLiteral("middle");
        for (QPoint at : {QPoint(-1, -1), corner}) {
            if (!alive || ended_)
                return;
            act(where, alive, name + QStringLiteral(" down, move, up"), [&] {
                ui::userMouseDown(alive, b, Qt::NoModifier, at);
                // The press alone may destroy the widget, so each later part of the gesture checks
                // again.
                if (alive)
                    ui::userMouseMove(alive, at + QPoint(3, 2),
                                      b == ui::mbLeft    ? Qt::LeftButton
                                      : b == ui::mbRight ? Qt::RightButton
                                                         : Qt::MiddleButton);
                if (alive)
                    ui::userMouseUp(alive, b, Qt::NoModifier, at + QPoint(3, 2));
            });
        }
    }
}

// Chooses through the open popup as a user does, because setting the combo's index directly would
// not emit Qt's activated signal.
void Crawler::chooseInQtCombo(QComboBox *combo, int index)
{
    if (!reachable(combo))
        return;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // The combo may show another column or a subtree of its model, so the index is built from both
    // settings.
    view->setCurrentIndex(view->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
    ui::userKey(view, Qt::Key_Return);
    // A popup that Return did not close is closed here, so that it does not stay open over the
    // next action.
    if (view->isVisible())
        combo->hidePopup();
}

QList<int> Crawler::sample(int count) const
{
    // Short lists are taken whole, and an empty one gives no indexes, so the callers' loops do
    // nothing. Longer ones give five: 100 entries give 0, 1, 50, 98, 99. These stay distinct, as
    // the count is at least 9 here.
    if (count <= (odd_ ? 60 : 8)) {
        QList<int> all;
        for (int i = 0; i < count; ++i)
            all << i;
        return all;
    }
    return {0, 1, count / 2, count - 2, count - 1};
}

QStringList Crawler::editTexts() const
{
    if (!odd_)
        return {QStringLiteral("12")};
    // The twenty nines overflow a 64-bit integer, and 1.5e308 fits a double but overflows when
    // doubled. The order matters: "0" comes last and is what the crawl leaves typed.
    return {QString(),
            QStringLiteral("abc;=[]\"\\"),
            QStringLiteral("-99999"),
            QStringLiteral("99999999999999999999"),
            QString(300, QLatin1Char('9')),
            QStringLiteral("1.5e308"),
            QStringLiteral("0")};
}

QStringList Crawler::memoTexts() const
{
    if (!odd_)
        return {QStringLiteral("A line the crawler typed")};
    // Each line mixes brackets, an equals sign, quotes, a semicolon and a tab with characters
    // outside ASCII; the last of these takes two UTF-16 units in a QString.
    QString lines;
    for (int i = 0; i < 400; ++i)
        lines += QStringLiteral("[Line %1]=\"x\";\t\u00e9\u20ac\U0001F600 ").arg(i) + QLatin1Char('\n');
    return {QString(), lines};
}

}  // namespace crawltest
