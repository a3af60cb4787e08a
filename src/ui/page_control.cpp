/*
 * Shows one page at a time from a stack of sheets and draws the tabs that choose it. sheets_ holds
 * the tab order and gives the page indexes, while the stack only knows which page is current.
 * Changes to pages, captions, font or size lead to relayout(), which measures the tabs, fills
 * places_ and fits the stack below the strip; painting and hit testing then read those places
 * through TabRect(). A click goes through userSelect(), which may be refused, and on to
 * setActivePageIndex(), which code calls directly. Handlers may delete the control or change its
 * pages, so state is checked again after they run.
 */
#include "ui/page_control.h"

#include "ui/label.h"
#include "ui/win_color.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace ui {

namespace {
constexpr int kMargin = 2;       // between the control's edge and the tabs
constexpr int kArrowWidth = 17;  // each scroll arrow of the one-row strip
}  // namespace

// --- TTabSheet ----------------------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl *pageControl, const QString &name, const QString &caption)
    : QWidget(pageControl->stack_), Control(this, name, Click::FromMouse, clBtnFace), pageControl_(pageControl),
      caption_(caption), shownCaption_(stripAccelerators(caption)), background_(clBtnFace)
{
    // Both captions are set by now, which matters because addSheet() lays out the tabs at once and
    // measures shownCaption_.
    pageControl_->addSheet(this);
    showOnShownParent();
}

TTabSheet::~TTabSheet()
{
    // The pointer is null when the page control is being destroyed first; its destructor clears
    // it, so the sheet does not call back into it.
    if (pageControl_)
        pageControl_->removeSheet(this);
}

void TTabSheet::setCaption(const QString &caption)
{
    caption_ = caption;
    shownCaption_ = stripAccelerators(caption);
    // A new caption changes the tab's width, which can move its neighbours or wrap a tab into
    // another row, so a repaint alone would not do.
    if (pageControl_)
        pageControl_->relayout();
}

int TTabSheet::PageIndex() const
{
    return pageControl_ ? int(pageControl_->sheets_.indexOf(const_cast<TTabSheet *>(this))) : -1;
}

void TTabSheet::setPageIndex(int index)
{
    if (pageControl_)
        pageControl_->moveSheet(this, index);
}

void TTabSheet::setHighlighted(bool on)
{
    if (highlighted_ == on)
        return;
    highlighted_ = on;
    // The mark is painted on the tab, which belongs to the page control, so that is what needs the
    // repaint and not the sheet.
    if (pageControl_)
        pageControl_->update();
}

void TTabSheet::setBackgroundColour(int winColorValue)
{
    background_ = winColorValue;
    update();
}

bool TTabSheet::event(QEvent *e)
{
    const bool r = QWidget::event(e);
    // Spontaneous show and hide events come from the window being minimised or restored,
    // which the toolkit does not count as the page being shown or hidden.
    if (!e->spontaneous()) {
        if (e->type() == QEvent::Show)
            run(OnShow, this);
        else if (e->type() == QEvent::Hide)
            run(OnHide, this);
    }
    // The result was taken before OnShow or OnHide ran, and no member is used after them.
    return r;
}

void TTabSheet::paintEvent(QPaintEvent *)
{
    if (background_ == clBtnFace)
        return;
    QPainter p(this);
    p.fillRect(rect(), winColor(background_));
}

// --- TPageControl -------------------------------------------------------------------------

TPageControl::TPageControl(QWidget *parent, const QString &name)
    : QWidget(parent), Control(this, name, Click::ByControl, clBtnFace), stack_(new QStackedWidget(this))
{
    stack_->setObjectName(name + QLatin1String("Pages"));
    // A tab stop, as the toolkit's page control is: the first focus of a window that opens goes
    // to it rather than to a text field, whose cursor would blink (and repaint) at rest.
    setFocusPolicy(Qt::TabFocus);
    // Gives the strip one empty row and the stack its geometry before the first sheet joins.
    relayout();
    showOnShownParent();
}

TPageControl::~TPageControl()
{
    // The sheets are children of the stack and are destroyed by the QWidget base after this body,
    // when sheets_ no longer exists. Without a null pointer here their destructors would call
    // removeSheet() on it.
    for (TTabSheet *s : sheets_)
        s->pageControl_ = nullptr;
    sheets_.clear();
    if (alignClient_ && parentWidget())
        parentWidget()->removeEventFilter(this);
}

void TPageControl::addSheet(TTabSheet *sheet)
{
    sheets_.append(sheet);
    // The stack makes the first widget added to it current by itself, so the first sheet becomes
    // active without OnActivating.
    stack_->addWidget(sheet);
    relayout();
}

void TPageControl::removeSheet(TTabSheet *sheet)
{
    sheets_.removeAll(sheet);
    // If the sheet was the current one, the stack chooses another by its own order, and neither
    // OnChanging, OnActivating nor OnChange runs.
    stack_->removeWidget(sheet);
    relayout();
}

void TPageControl::moveSheet(TTabSheet *sheet, int index)
{
    const qsizetype from = sheets_.indexOf(sheet);
    if (from < 0)
        return;
    // An index out of range goes to the nearest end: with four pages, 9 becomes 3 and -2 becomes
    // 0. The stack is not reordered, so the active page stays active under its new index.
    sheets_.move(from, qBound(qsizetype(0), qsizetype(index), sheets_.size() - 1));
    relayout();
}

int TPageControl::ActivePageIndex() const
{
    // The index is looked up in sheets_ because the stack keeps the order of adding, which differs
    // from the tab order after moveSheet(). With no pages the current widget is null and the
    // result is -1.
    return int(sheets_.indexOf(static_cast<TTabSheet *>(stack_->currentWidget())));
}

TTabSheet *TPageControl::ActivePage() const { return static_cast<TTabSheet *>(stack_->currentWidget()); }

// A null or foreign sheet is not found, and the resulting -1 is ignored by setActivePageIndex().
void TPageControl::setActivePage(TTabSheet *sheet) { setActivePageIndex(int(sheets_.indexOf(sheet))); }

void TPageControl::setActivePageIndex(int index)
{
    if (index < 0 || index >= sheets_.size() || index == ActivePageIndex())
        return;
    QPointer<TPageControl> alive(this);
    if (OnActivating) {
        // Called through a copy, so the function survives if the handler replaces OnActivating or
        // deletes the control while running.
        const std::function<void(int)> h = OnActivating;
        h(index);
        // The handler may have removed pages or already switched to this one, so the checks made
        // on entry are repeated before sheets_ is indexed.
        if (!alive || index >= sheets_.size() || index == ActivePageIndex())
            return;
    }
    // The stack hides the old page and shows the new one: their OnHide and OnShow run.
    stack_->setCurrentWidget(sheets_.at(index));
    if (!alive)
        return;
    ensureActiveVisible();
    // With several rows ensureActiveVisible() returns at once, so this call is what brings the new
    // active tab's row down next to the page.
    relayout();
}

void TPageControl::userSelect(int index)
{
    if (index < 0 || index >= sheets_.size() || index == ActivePageIndex())
        return;
    QPointer<TPageControl> alive(this);
    if (OnChanging) {
        // Starts as true, so a handler that leaves it alone lets the change go ahead.
        bool allow = true;
        TTabChangingEvent h = OnChanging;
        h(this, allow);
        if (!alive || !allow)
            return;
    }
    // The index is checked again inside, which covers a handler that removed pages during
    // OnChanging.
    setActivePageIndex(index);
    if (alive)
        run(OnChange, this);
}

void TPageControl::setMultiLine(bool on)
{
    if (multiLine_ == on)
        return;
    multiLine_ = on;
    // Switching rebuilds the strip: a single row starts unscrolled, then shows the active tab.
    firstVisible_ = 0;
    relayout();
    ensureActiveVisible();
}

void TPageControl::setHotTrack(bool on)
{
    hotTrack_ = on;
    update();
}

void TPageControl::scrollTabs(int n)
{
    if (multiLine_)
        return;
    // Held between the first tab and the furthest useful start: from tab 2, a scroll by -5 gives
    // 0. When all tabs fit the upper limit is 0, so nothing moves.
    firstVisible_ = qBound(0, firstVisible_ + n, maxFirstVisible());
    relayout();
}

void TPageControl::setAlignClient(bool on)
{
    if (alignClient_ == on)
        return;
    alignClient_ = on;
    QWidget *p = parentWidget();
    if (!p)
        return;
    if (on) {
        p->installEventFilter(this);
        // The event filter reacts only to later resizes, so the current size of the parent is
        // taken over here.
        setGeometry(p->rect());
    } else {
        p->removeEventFilter(this);
    }
}

bool TPageControl::eventFilter(QObject *watched, QEvent *e)
{
    if (alignClient_ && watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, e);
}

QSize TPageControl::tabSize(int index) const
{
    // Every page added and every caption set lays out all the tabs again: the style is asked
    // once per caption, until the font or the style changes.
    const QString text = index >= 0 ? sheets_.at(index)->shownCaption_ : QStringLiteral("X");
    // The key is the caption as drawn, so tabs with equal captions share one entry, and index -1
    // shares that of a tab captioned X.
    if (const auto known = tabSizes_.constFind(text); known != tabSizes_.constEnd())
        return known.value();
    // As the style sizes a tab bar's tab: the caption plus the style's own room around it.
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = text;
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    const QSize textSize(fontMetrics().horizontalAdvance(opt.text) + hspace, fontMetrics().height() + vspace);
    const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, textSize, this);
    tabSizes_.insert(text, size);
    return size;
}

// Measured without a page, so the strip has a height even while the control is empty, and the rows
// are equally high.
int TPageControl::rowHeight() const { return tabSize(-1).height(); }

int TPageControl::naturalTabWidth(int index) const { return tabSize(index).width(); }

bool TPageControl::scrolling() const
{
    if (multiLine_)
        return false;
    int total = 0;
    for (int i = 0; i < sheets_.size(); ++i)
        total += naturalTabWidth(i);
    // Compared with the full width, without room for arrows, since arrows appear only once the
    // tabs do not fit. At width 300 a total of 296 still fits and 297 scrolls.
    return total > width() - 2 * kMargin;
}

int TPageControl::maxFirstVisible() const
{
    if (!scrolling())
        return 0;
    // Counts back from the last tab while the tabs fit beside the arrows. At width 300 there are
    // 262 pixels; of five 80-pixel tabs three fit (240, a fourth would make 320), so the result is
    // 2.
    const int avail = width() - 2 * kMargin - 2 * kArrowWidth;
    int used = 0;
    int first = int(sheets_.size());
    while (first > 0 && used + naturalTabWidth(first - 1) <= avail) {
        used += naturalTabWidth(first - 1);
        --first;
    }
    // If even the last tab is wider than the room, the loop takes none and first equals the page
    // count; this keeps it a valid index.
    return qMin(first, int(sheets_.size()) - 1);
}

void TPageControl::ensureActiveVisible()
{
    if (multiLine_)
        return;
    const int active = ActivePageIndex();
    if (active < 0)
        return;
    if (active < firstVisible_) {
        firstVisible_ = active;
    } else if (scrolling()) {
        const int avail = width() - 2 * kMargin - 2 * kArrowWidth;
        auto rightEdge = [&] {
            int x = 0;
            for (int i = firstVisible_; i <= active; ++i)
                x += naturalTabWidth(i);
            return x;
        };
        // Drops tabs from the left until the active one fits. With 262 pixels, 80-pixel tabs and
        // tab 3 active, a start at 0 puts its edge at 320, and a start at 1 at 240, which will do.
        while (firstVisible_ < active && rightEdge() > avail)
            ++firstVisible_;
    }
    // After a widening or a removed page this scrolls back so no room is wasted. It cannot hide
    // the active tab, because from the largest start the tabs through to the last fit.
    firstVisible_ = qBound(0, firstVisible_, maxFirstVisible());
    relayout();
}

void TPageControl::relayout()
{
    const int n = int(sheets_.size());
    const int rowH = rowHeight();
    const int avail = width() - 2 * kMargin;
    // Kept the same length as sheets_, so one index serves for both lists when painting.
    places_ = QList<TabPlace>(n);
    const int active = ActivePageIndex();

    if (multiLine_) {
        // Fill the rows from the left; every row is then stretched to the full width.
        QList<QList<int>> rows(1);
        int x = 0;
        for (int i = 0; i < n; ++i) {
            const int w = naturalTabWidth(i);
            // The test for x > 0 lets a tab wider than the whole row stand alone in it, without an
            // empty row before it.
            if (x > 0 && x + w > avail) {
                rows.append(QList<int>());
                x = 0;
            }
            rows.last().append(i);
            x += w;
        }
        rows_ = int(rows.size());
        const int activeRow = [&] {
            for (int r = 0; r < rows_; ++r)
                if (rows.at(r).contains(active))
                    return r;
            // Reached when no page is active, as -1 is in no row; the rows then keep a fixed
            // order.
            return 0;
        }();
        for (int r = 0; r < rows_; ++r) {
            const QList<int> &row = rows.at(r);
            int sum = 0;
            for (int i : row)
                sum += naturalTabWidth(i);
            // A single row keeps its natural widths. The value is negative for a lone tab wider
            // than its row, which is thereby narrowed to fit.
            const int extra = rows_ > 1 && !row.isEmpty() ? avail - sum : 0;
            // The active tab's row lies next to the page; the others follow it in turn above.
            const int position = (r - activeRow + rows_) % rows_;
            // Position 0 is the lowest row. With three rows of 20 pixels and row 1 active, row 1
            // gets y 42, row 2 gets 22 and row 0 gets 2.
            const int y = kMargin + (rows_ - 1 - position) * rowH;
            int left = kMargin;
            for (qsizetype k = 0; k < row.size(); ++k) {
                // The remainder goes one pixel at a time to the leftmost tabs, so the row ends
                // exactly at the edge: 11 extra pixels over four tabs are shared as 3, 3, 3 and 2.
                const int share = extra / int(row.size()) + (k < extra % row.size() ? 1 : 0);
                const int w = naturalTabWidth(row.at(k)) + share;
                places_[row.at(k)] = TabPlace{QRect(left, y, w, rowH), r};
                left += w;
            }
        }
    } else {
        rows_ = 1;
        firstVisible_ = qBound(0, firstVisible_, qMax(0, n - 1));
        int left = kMargin;
        // Tabs scrolled away still get places, to the left of the strip. With 80-pixel tabs and a
        // start at 2, tab 0 lies at -158 and tab 2 at the margin; TabRect() hides the former.
        for (int i = 0; i < firstVisible_; ++i)
            left -= naturalTabWidth(i);
        for (int i = 0; i < n; ++i) {
            const int w = naturalTabWidth(i);
            places_[i] = TabPlace{QRect(left, kMargin, w, rowH), 0};
            left += w;
        }
    }
    // Must be set before PageRect() is asked, which measures the page area from it.
    stripHeight_ = kMargin + rows_ * rowH;
    stack_->setGeometry(PageRect());
    update();
}

int TPageControl::RowCount() const { return rows_; }

QRect TPageControl::TabRect(int index) const
{
    if (index < 0 || index >= places_.size())
        return QRect();
    const QRect r = places_.at(index).rect;
    if (!multiLine_) {
        const int right = scrolling() ? width() - kMargin - 2 * kArrowWidth : width() - kMargin;
        if (r.left() < kMargin || r.left() >= right)
            return QRect();
        // A tab the scroll arrows would cut is left out rather than shown in part.
        if (r.right() >= right)
            return QRect();
    }
    return r;
}

int TPageControl::IndexOfTabAt(const QPoint &p) const
{
    // With several rows, or when the tabs fit, both arrow rectangles are empty and contain no
    // point.
    if (ScrollLeftRect().contains(p) || ScrollRightRect().contains(p))
        return -1;
    for (int i = 0; i < places_.size(); ++i)
        if (TabRect(i).contains(p))
            return i;
    return -1;
}

QRect TPageControl::PageRect() const
{
    // Leaves 4 pixels for the frame at the sides and bottom and 2 at the top. With a strip of 22
    // and a height of 200, the page runs from 24 for 172 pixels. A control too small for that gets
    // an empty page.
    return QRect(4, stripHeight_ + 2, qMax(0, width() - 8), qMax(0, height() - stripHeight_ - 6));
}

QRect TPageControl::ScrollLeftRect() const
{
    if (!scrolling())
        return QRect();
    return QRect(width() - kMargin - 2 * kArrowWidth, kMargin, kArrowWidth, rowHeight());
}

QRect TPageControl::ScrollRightRect() const
{
    if (!scrolling())
        return QRect();
    return QRect(width() - kMargin - kArrowWidth, kMargin, kArrowWidth, rowHeight());
}

void TPageControl::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, stripHeight_, width(), height() - stripHeight_);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);

    // A repaint of a page's control (a label's new text, a picture) reaches the page control
    // beneath it only for the frame; the strip of tabs is redrawn when it is in the region.
    if (!event->region().intersects(QRect(0, 0, width(), stripHeight_ + 1)))
        return;

    const int active = ActivePageIndex();
    auto drawTab = [&](int i) {
        const QRect r = TabRect(i);
        if (r.isEmpty())
            return;
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.text = sheets_.at(i)->shownCaption_;
        opt.shape = QTabBar::RoundedNorth;
        opt.row = places_.at(i).row;
        opt.position = QStyleOptionTab::Middle;
        opt.selectedPosition = QStyleOptionTab::NotAdjacent;
        // initFrom() copies the state of the whole control, so its hover and focus would otherwise
        // show on each tab.
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (i == active)
            opt.state |= QStyle::State_Selected;
        if (hotTrack_ && i == hot_) {
            // The toolkit's hot tracking writes the caption in the hot-light colour; styles that
            // draw no hover of their own still show it that way.
            opt.state |= QStyle::State_MouseOver;
            const QColor hotLight = winColor(clHotLight);
            opt.palette.setColor(QPalette::WindowText, hotLight);
            opt.palette.setColor(QPalette::ButtonText, hotLight);
        }
        style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, this);
        // Drawn between shape and label, so that the translucent mark tints the tab but not its
        // caption.
        if (sheets_.at(i)->highlighted_) {
            QColor mark = palette().color(QPalette::Highlight);
            mark.setAlpha(110);
            p.fillRect(r.adjusted(2, 2, -2, 0), mark);
        }
        style()->drawControl(QStyle::CE_TabBarTabLabel, &opt, &p, this);
    };
    p.save();
    // Tabs stay in the strip: the style would draw the selected tab on into the page.
    p.setClipRect(QRect(0, 0, scrolling() ? width() - kMargin - 2 * kArrowWidth : width(), stripHeight_ + 1));
    for (int i = 0; i < sheets_.size(); ++i)
        if (i != active)
            drawTab(i);
    if (active >= 0)
        drawTab(active);  // last, so that it overlaps its neighbours as a raised tab does
    // Lifts the clip, which ends where the scroll arrows begin.
    p.restore();

    if (scrolling()) {
        const QRect arrows[2] = {ScrollLeftRect(), ScrollRightRect()};
        const QStyle::PrimitiveElement kinds[2] = {QStyle::PE_IndicatorArrowLeft, QStyle::PE_IndicatorArrowRight};
        for (int k = 0; k < 2; ++k) {
            QStyleOption opt;
            opt.initFrom(this);
            opt.rect = arrows[k];
            // An arrow looks disabled at its end of the range; a click on it still reaches
            // scrollTabs(), whose limits leave the row where it is.
            if ((k == 0 && firstVisible_ == 0) || (k == 1 && firstVisible_ >= maxFirstVisible()))
                opt.state &= ~QStyle::State_Enabled;
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
            opt.rect = arrows[k].adjusted(3, 3, -3, -3);
            style()->drawPrimitive(kinds[k], &opt, &p, this);
        }
    }
}

void TPageControl::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (ScrollLeftRect().contains(pos)) {
        scrollTabs(-1);
        return;
    }
    if (ScrollRightRect().contains(pos)) {
        scrollTabs(1);
        return;
    }
    userSelect(IndexOfTabAt(pos));
}

void TPageControl::mouseMoveEvent(QMouseEvent *e)
{
    const int hot = IndexOfTabAt(e->position().toPoint());
    if (hot != hot_) {
        // Remembered even with hot tracking off, so that switching it on can show the hot tab at
        // once.
        hot_ = hot;
        if (hotTrack_)
            update();
    }
}

void TPageControl::leaveEvent(QEvent *)
{
    if (hot_ != -1) {
        hot_ = -1;
        update();
    }
}

void TPageControl::resizeEvent(QResizeEvent *)
{
    relayout();
    ensureActiveVisible();
}

void TPageControl::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        // Cleared before the layout, which would otherwise use sizes measured with the old font or
        // style.
        tabSizes_.clear();
        relayout();
    }
}

}  // namespace ui
