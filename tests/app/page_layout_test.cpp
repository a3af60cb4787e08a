// Every built page, shown offscreen after a whole start, holds its texts whole: no label that
// keeps its size is narrower than its text, and no control reaches past the edges of its page.
// A page built later is checked as soon as it exists.
#include "support/form_fixture.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(PageLayout, EveryShownPageHoldsItsTextsAndControls)
{
    testsupport::FormFixture f{false};
    f.fake->clock->current = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));  // a long date line
    f->FormCreate(f.form.get());
    f->show();
    ui::TPageControl *pages = f->PageControl1;
    for (int i = 0; i < pages->PageCount(); ++i) {
        ui::TTabSheet *sheet = pages->Pages(i);
        ui::userSelectTab(pages, i);  // as a tab click: one row of tabs on the Mini-View
        QApplication::processEvents();
        const std::string page = sheet->objectName().toStdString();
        const QRect inside = sheet->rect();
        for (QWidget *w : sheet->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(sheet) || w->parentWidget()->inherits("QAbstractScrollArea") ||
                w->objectName().isEmpty())
                continue;
            const std::string name = w->objectName().toStdString();
            if (w->parentWidget() == sheet) {
                EXPECT_TRUE(inside.contains(w->geometry()))
                    << page << ": " << name << " lies at " << w->x() << "," << w->y() << " " << w->width() << "x"
                    << w->height() << " in a page of " << inside.width() << "x" << inside.height();
            }
            auto *label = qobject_cast<ui::TLabel *>(w);
            if (!label || label->AutoSize() || label->WordWrap() || label->Caption().contains(QLatin1Char('\n')))
                continue;
            const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            EXPECT_LE(needed, label->contentsRect().width())
                << page << ": " << name << " \"" << label->text().toStdString() << "\" needs " << needed
                << " pixels in " << label->contentsRect().width();
        }
    }
}
