// Every built page, shown offscreen after a whole start, holds its texts whole: no label that
// keeps its size is narrower than its text, no label's text runs into another's, no tool button
// is narrower than its glyph and caption, and no control reaches past the edges of its page.
// A page built later is checked as soon as it exists.
#include "support/form_fixture.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Where a label's text is drawn, in the page's coordinates: the text's own box placed by the
// label's alignment, cut to the label's inside.
QRect textOnPage(const ui::TLabel *label, const QWidget *page)
{
    const QRect inside = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect text = QFontMetrics(label->font()).boundingRect(inside, flags, label->text()) & inside;
    return text.translated(label->mapTo(page, QPoint(0, 0)));
}

int drawnPixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            drawn += qAlpha(argb.pixel(x, y)) > 0;
    return drawn;
}

}  // namespace

TEST(PageLayout, EveryShownPageHoldsItsTextsAndControls)
{
    testsupport::FormFixture f{false};
    f.fake->clock->current = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));  // a long date line
    f.start();
    ui::TPageControl *pages = f->PageControl1;
    for (int i = 0; i < pages->PageCount(); ++i) {
        ui::TTabSheet *sheet = pages->Pages(i);
        ui::userSelectTab(pages, i);  // as a tab click: one row of tabs on the Mini-View
        QApplication::processEvents();
        const std::string page = sheet->objectName().toStdString();
        // The shown page's tab stays in view, in one row of tabs too.
        EXPECT_FALSE(pages->TabRect(i).isEmpty()) << page << ": its tab is scrolled out of view";
        const QRect inside = sheet->rect();
        std::vector<std::pair<std::string, QRect>> texts;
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
            if (auto *button = qobject_cast<ui::TToolButton *>(w)) {
                if (button->toolButtonStyle() != Qt::ToolButtonIconOnly && !button->text().isEmpty()) {
                    EXPECT_LE(button->sizeHint().width(), button->width())
                        << page << ": " << name << " \"" << button->text().toStdString() << "\" needs "
                        << button->sizeHint().width() << " pixels in " << button->width();
                }
                if (button->ImageIndex() >= 0) {
                    EXPECT_GT(drawnPixels(button->icon().pixmap(16, 16).toImage()), 16)
                        << page << ": " << name << " shows image " << button->ImageIndex() << " blank";
                }
            }
            auto *label = qobject_cast<ui::TLabel *>(w);
            if (!label)
                continue;
            if (!label->text().trimmed().isEmpty()) {
                const QRect text = textOnPage(label, sheet);
                for (const auto &[other, box] : texts) {
                    EXPECT_FALSE(text.intersects(box))
                        << page << ": the text of " << name << " \"" << label->text().toStdString() << "\" runs into "
                        << other << " at " << (text & box).x() << "," << (text & box).y();
                }
                texts.emplace_back(name, text);
            }
            if (label->AutoSize() || label->WordWrap() || label->Caption().contains(QLatin1Char('\n')))
                continue;
            const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            EXPECT_LE(needed, label->contentsRect().width())
                << page << ": " << name << " \"" << label->text().toStdString() << "\" needs " << needed
                << " pixels in " << label->contentsRect().width();
        }
    }
}
