// A user's keys and clicks on a date or time picker, as real input events: a click on a part of
// its text and keys typed one by one.
#pragma once

#include "support/qt_print.h"
#include "ui/date_controls.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

// The point of the picker's text where `part` is shown (its first occurrence), in the picker's
// coordinates.
inline QPoint PointOfPart(ui::TDateTimePicker *picker, const QString &part)
{
    QLineEdit *edit = picker->editor();
    const QString text = edit->text();
    const qsizetype at = text.indexOf(part);
    EXPECT_GE(at, 0) << part.toStdString() << " in " << text.toStdString();
    const QFontMetrics fm(edit->font());
    const int x = edit->x() + edit->contentsMargins().left() + edit->textMargins().left() + 2 +
                  fm.horizontalAdvance(text.left(at)) + fm.horizontalAdvance(part) / 2;
    return QPoint(x, edit->y() + edit->height() / 2);
}

// A left click on the shown part, as the mouse sends it (to the text field under the point).
inline void ClickPart(ui::TDateTimePicker *picker, const QString &part)
{
    QLineEdit *edit = picker->editor();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->mapFrom(picker, PointOfPart(picker, part)));
}

// Types the keys one by one. Characters are typed as they are (capitals with Shift held); names
// in braces are keys:
// {Enter} {Tab} {Esc} {Up} {Down} {Left} {Right} {Back}.
inline void TypeKeys(QWidget *w, const QString &keys)
{
    static const struct {
        const char *name;
        Qt::Key key;
    } named[] = {{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},       {"Esc", Qt::Key_Escape},
                 {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},     {"Left", Qt::Key_Left},
                 {"Right", Qt::Key_Right},  {"Back", Qt::Key_Backspace}};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys.at(i) == QLatin1Char('{')) {
            const qsizetype end = keys.indexOf(QLatin1Char('}'), i);
            const QString name = keys.mid(i + 1, end - i - 1);
            bool found = false;
            for (const auto &n : named)
                if (name == QLatin1String(n.name)) {
                    QTest::keyClick(w, n.key);
                    found = true;
                }
            EXPECT_TRUE(found) << name.toStdString();
            i = end;
            continue;
        }
        const char c = keys.at(i).toLatin1();
        if (keys.at(i).isUpper()) {
            // A capital, as a keyboard types it: Shift held around the letter.
            QTest::keyPress(w, Qt::Key_Shift);
            QTest::keyClick(w, c, Qt::ShiftModifier);
            QTest::keyRelease(w, Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            QTest::keyClick(w, c);
        }
    }
}

}  // namespace testsupport
