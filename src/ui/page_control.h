// TPageControl: tabbed pages drawn by us, because the toolkit's page control wraps its tabs into
// several rows (the row of the active tab next to the page) and QTabWidget cannot.
//
// Event order:
// - a tab clicked by the user: OnChanging(Sender, AllowChange) while the old page is still
//   active (AllowChange false cancels), then the old page's OnHide, the new page's OnShow,
//   then OnChange;
// - setActivePageIndex / setActivePage from code: the old page's OnHide and the new page's
//   OnShow only.
// OnActivating runs first for either (with the new page's index, the old page still active),
// also while the window is hidden: work kept back for a page that was not on screen is done
// there, so that the page is up to date before it shows or is read.
// A sheet's OnShow and OnHide follow its visibility on screen, as the toolkit's do: they run
// for page switches while the window is shown, and for the active page when the window (or
// the page control) is shown or hidden; a page switched to while the window is hidden shows
// (OnShow) when the window appears.
#pragma once

#include "ui/control.h"

#include <QHash>
#include <QSize>
#include <QWidget>

class QStackedWidget;

namespace ui {

class TTabSheet : public QWidget, public Control {
    Q_OBJECT
public:
    // The sheet joins the page control as its last page.
    TTabSheet(TPageControl *pageControl, const QString &name, const QString &caption = QString());
    ~TTabSheet() override;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    TPageControl *PageControl() const { return pageControl_; }
    int PageIndex() const;
    // Moves the page (and its tab) to another index.
    void setPageIndex(int index);
    // The highlighted mark of the sheet's tab.
    bool Highlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    // Windows colour of the sheet; the button face (default) leaves the sheet's look to the
    // style, any other colour fills it.
    int BackgroundColour() const { return background_; }
    void setBackgroundColour(int winColor);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    friend class TPageControl;
    TPageControl *pageControl_;
    QString caption_;
    QString shownCaption_;  // the caption as the tab shows it: accelerator marks removed
    bool highlighted_ = false;
    int background_;
};

class TPageControl : public QWidget, public Control {
    Q_OBJECT
public:
    using TTabChangingEvent = std::function<void(QObject *Sender, bool &AllowChange)>;

    TPageControl(QWidget *parent, const QString &name);
    ~TPageControl() override;
    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;
    std::function<void(int index)> OnActivating;

    int PageCount() const { return int(sheets_.size()); }
    TTabSheet *Pages(int index) const { return sheets_.value(index); }
    int ActivePageIndex() const;
    void setActivePageIndex(int index);
    TTabSheet *ActivePage() const;
    void setActivePage(TTabSheet *sheet);

    // Several rows of tabs (on at first) or one scrolling row.
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool on);
    // The tab under the mouse is drawn hot.
    bool HotTrack() const { return hotTrack_; }
    void setHotTrack(bool on);

    // One-row mode: scrolls the row by n tabs (positive: towards the last tab), held to the
    // range in which the row can scroll.
    void scrollTabs(int n);
    int FirstVisibleTab() const { return firstVisible_; }

    // When on, the control fills its parent and follows the parent's size (the toolkit's
    // client alignment); when off, its geometry stays where it is put.
    bool AlignClient() const { return alignClient_; }
    void setAlignClient(bool on);

    // Tab geometry, for painting, hit tests and tests.
    int RowCount() const;
    // The rectangle of a tab in the control; empty for a tab scrolled out of the one-row strip or
    // cut by its scroll arrows.
    QRect TabRect(int index) const;
    // The tab at a point, -1 for none.
    int IndexOfTabAt(const QPoint &p) const;
    // The area the pages fill.
    QRect PageRect() const;
    // The scroll arrows of the one-row strip (empty when the tabs fit).
    QRect ScrollLeftRect() const;
    QRect ScrollRightRect() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class TTabSheet;
    struct TabPlace {
        QRect rect;
        int row = 0;
    };
    void addSheet(TTabSheet *sheet);
    void removeSheet(TTabSheet *sheet);
    void moveSheet(TTabSheet *sheet, int index);
    void userSelect(int index);
    void relayout();
    void ensureActiveVisible();
    QSize tabSize(int index) const;  // -1: an empty tab, for the row height
    int naturalTabWidth(int index) const;
    int rowHeight() const;
    int maxFirstVisible() const;
    bool scrolling() const;

    QStackedWidget *stack_;
    QList<TTabSheet *> sheets_;
    QList<TabPlace> places_;
    int rows_ = 1;
    int stripHeight_ = 0;
    bool multiLine_ = true;
    bool hotTrack_ = true;
    bool alignClient_ = false;
    int firstVisible_ = 0;
    int hot_ = -1;
    mutable QHash<QString, QSize> tabSizes_;  // by caption, for the current font and style
};

}  // namespace ui
