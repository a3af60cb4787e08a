// A shown 400 x 300 form for controls to sit on, and a log their handlers write into.
#pragma once

#include "support/qt_app.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

class ShownForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureQtApp(); }
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        form->resize(400, 300);
        form->show();
    }
    // The controls go first: their handlers write into the fixture while they close.
    void TearDown() override { form.reset(); }
    ui::TNotifyEvent note(const std::string &what)
    {
        return [this, what](QObject *) { log.push_back(what); };
    }
    std::unique_ptr<QWidget> form;
    std::vector<std::string> log;
};

// Counts the events of one type a watched object receives.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};
