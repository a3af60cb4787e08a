// A main window on the fake platform with the Calendar page shown, and short ways to reach its
// controls by their names.
#pragma once

#include "support/form_fixture.h"

#include "calendar/core/microca3.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <ostream>

// The weekend days' red as the grids show it: #CC0000, which stands 5.9:1 on their white cells
// (the pure red of the printed pages stands 4:1).
inline constexpr int kShownWeekendRed = 0x0000CC;

class CalendarPage : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        // The calendar's mode bytes are process-wide; each test starts in the main calendar.
        calendar::JulianMode = 0;
        calendar::Reform1752 = 0;
        // The settings a start-up would have read: the first nature pack.
        f->NaturePack = 1;
        f->show();
        // The Mini-View, made when first shown, shows the calendar's grid and lines too.
        f->BuildPage(pgMiniView);
    }
    // The user picks a date in the Calendar page's picker.
    void select(int y, int m, int d) { ui::userSetDate(f->DateTimePicker1, QDate(y, m, d)); }
    QDate shown() { return QDate(f->CalYear, f->CalMonth, f->CalDay); }
    template <class T = ui::TLabel>
    T *named(const QString &name)
    {
        T *c = f->findChild<T *>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    QString caption(const QString &name)
    {
        auto *l = named(name);
        return l ? l->Caption() : QStringLiteral("<none>");
    }
    QString file(const QString &relative) const { return f.fake->file(relative); }
};
