// The globes' pages on a started main window: the fake clock at Thursday 5 March 2009 12:00, the
// Sundial page shown as a user shows it, and its globe.
#pragma once

#include "support/form_fixture.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "worldtime/globe_widget.h"

#include <gtest/gtest.h>

namespace globetest {

class GlobeViews : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        f.fake->clock->current = QDateTime(QDate(2009, 3, 5), QTime(12, 0, 0));
        f.start();
    }
    void showSundial() { ui::userSelectTab(f->PageControl1, pgSundial); }
    GlobeWidget &globe() { return *f->Globe41; }
};

}  // namespace globetest
