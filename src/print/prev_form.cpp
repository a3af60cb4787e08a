/*
 * Shows a document one page at a time on a paint box inside a scroll area, and lets the user zoom,
 * pan, page and print. The paint box hands painting and mouse events to the window, which holds
 * the current page, the zoom and the state of a drag. Size changes go through ScrollBox1Resize:
 * callers set the zoom box and zoom_ first, run it, and scroll only afterwards. CreatePreviewForm
 * prepares a window from the document's options, and PreviewWindowRunner runs it and deletes it.
 */
#include "print/prev_form.h"

#include "platform/box_owner.h"
#include "platform/platform.h"
#include "print/go_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace print {

namespace {

// The zoom tools' cursor: a magnifying glass.
QCursor zoomCursor()
{
    QPixmap glass(32, 32);
    glass.fill(Qt::transparent);
    QPainter p(&glass);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 3, 16, 16));
    // Painting must end before the pixmap is handed to the cursor.
    p.end();
    // The hot spot 11, 11 is the middle of the lens, a circle 16 wide starting at 3 (3 + 16 / 2 =
    // 11), so a click lands on what the glass covers.
    return QCursor(glass, 11, 11);
}

// A control's hint: its tool tip, and the text of the form's hint panel while the mouse is over it
// (the form's eventFilter).
void setHint(QWidget *control, const QString &hint, QObject *form)
{
    control->setToolTip(hint);
    // Without a hint there is nothing to show, so the form need not watch the control; Print is
    // made this way.
    if (!hint.isEmpty())
        control->installEventFilter(form);
}

// The parent also serves as the event filter for the hint, so it must be the form itself.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint,
                        bool checkable = false)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    setHint(b, hint, parent);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    return b;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    setHint(b, hint, parent);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of them.
    b->setAutoDefault(false);
    return b;
}

QLabel *statusPanel(QWidget *parent, const char *name, const QString &hint)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    setHint(l, hint, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

PreviewPaintBox::PreviewPaintBox(TPreviewForm &form, QWidget *parent) : QWidget(parent), form_(form)
{
    // Qt does not clear the background before painting, so PBPaint has to cover the whole box; it
    // does so with its white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    form_.PBPaint(painter);
}

void PreviewPaintBox::mousePressEvent(QMouseEvent *event) { form_.PBMouseDown(event); }

void PreviewPaintBox::mouseMoveEvent(QMouseEvent *event) { form_.PBMouseMove(event); }

void PreviewPaintBox::mouseReleaseEvent(QMouseEvent *event) { form_.PBMouseUp(event); }

// Builds the controls, then their layout, then the connections. The resize filter on the viewport
// goes in last, because the layout it starts uses nearly all the controls.
TPreviewForm::TPreviewForm(TPreviewPrinter &document, platform::Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), document_(document), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    ZoomBox = new QComboBox(this);
    ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    ZoomBox->addItems(zoomBoxItems());
    ZoomBox->setCurrentIndex(zbFitToPage);
    setHint(ZoomBox, QStringLiteral("Zoom"), this);

    FitPageBut = toolButton(this, "FitPageBut", QStringLiteral("Page"), QStringLiteral("Fit to Page"), true);
    FitWidthBut = toolButton(this, "FitWidthBut", QStringLiteral("Width"), QStringLiteral("Fit to Width"), true);
    GridBut = toolButton(this, "GridBut", QStringLiteral("Grid"), QStringLiteral("Turns Grid On/Off"), true);
    const QString zoomHint = QStringLiteral("Selects the Zoom Tool to zoom in or out");
    spdNewZoom = toolButton(this, "spdNewZoom", QStringLiteral("Band"), zoomHint, true);
    ZoomCursorBut = toolButton(this, "ZoomCursorBut", QStringLiteral("Zoom"), zoomHint, true);
    HandCursorBut = toolButton(this, "HandCursorBut", QStringLiteral("Hand"),
                               QStringLiteral("Selects the Hand Tool to pan across the Page"), true);
    // Exclusive, so one of the three mouse tools is down at a time; PBMouseDown asks the buttons
    // which. The zoom tool starts down, matching the cursor PB1 is given below.
    auto *tools = new QButtonGroup(this);
    tools->setExclusive(true);
    tools->addButton(spdNewZoom);
    tools->addButton(ZoomCursorBut);
    tools->addButton(HandCursorBut);
    ZoomCursorBut->setChecked(true);

    PrevPageBut =
        pushButton(this, "PrevPageBut", QStringLiteral("Pre&v"), QStringLiteral("Move to Previous Page in Document"));
    NextPageBut =
        pushButton(this, "NextPageBut", QStringLiteral("&Next"), QStringLiteral("Advance to Next Page in Document"));
    PrintBut = pushButton(this, "PrintBut", QStringLiteral("&Print ..."), QString());
    CloseBut = pushButton(this, "CloseBut", QStringLiteral("&Close"), QStringLiteral("Close the Print Preview window"));

    FirstPageSpeed =
        toolButton(this, "FirstPageSpeed", QStringLiteral("|<"), QStringLiteral("Go to First Page in Document"));
    PrevPageSpeed =
        toolButton(this, "PrevPageSpeed", QStringLiteral("<"), QStringLiteral("Move to Previous Page in Document"));
    NextPageSpeed =
        toolButton(this, "NextPageSpeed", QStringLiteral(">"), QStringLiteral("Advance to Next Page in Document"));
    LastPageSpeed =
        toolButton(this, "LastPageSpeed", QStringLiteral(">|"), QStringLiteral("Go to Last Page in Document"));
    PageNumSpeed = toolButton(this, "PageNumSpeed", QStringLiteral("#"), QStringLiteral("Go to Page by Page Number"));
    CurPageLabel = statusPanel(this, "CurPageLabel", QStringLiteral("Displays the Current Page of the Document"));
    ZoomLabel = statusPanel(this, "ZoomLabel", QStringLiteral("Displays the Current Zoom Level (100% = normal)"));
    HintLabel = statusPanel(this, "HintLabel", QStringLiteral("Displays Help for the object beneath the mouse"));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The window sizes the backing panel itself in ScrollBox1Resize; the scroll area must not
    // stretch it to the view.
    ScrollBox1->setWidgetResizable(false);
    ContainPanel = new QWidget;
    ContainPanel->setObjectName(QStringLiteral("ContainPanel"));
    ContainPanel->setAutoFillBackground(true);
    // The backing takes the palette's dark shade, so the white sheet stands out from it.
    QPalette shadow = ContainPanel->palette();
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Dark));
    ContainPanel->setPalette(shadow);
    PagePanel = new QWidget(ContainPanel);
    PagePanel->setObjectName(QStringLiteral("PagePanel"));
    PB1 = new PreviewPaintBox(*this, PagePanel);
    PB1->setObjectName(QStringLiteral("PB1"));
    setHint(PB1, QStringLiteral("Page View.  With Zoom Tool, left or right click to zoom in/out."), this);
    PB1->setCursor(zoomCursor());
    // The scroll area takes ownership of the backing panel, and with it of the sheet panel and the
    // paint box inside.
    ScrollBox1->setWidget(ContainPanel);

    auto *toolbar = new QHBoxLayout;
    // The list mixes widget classes, so each is cast to give it one element type; the status row's
    // list holds tool buttons alone and needs no cast.
    for (QWidget *w :
         {static_cast<QWidget *>(ZoomBox), static_cast<QWidget *>(FitPageBut), static_cast<QWidget *>(FitWidthBut),
          static_cast<QWidget *>(GridBut), static_cast<QWidget *>(spdNewZoom), static_cast<QWidget *>(ZoomCursorBut),
          static_cast<QWidget *>(HandCursorBut), static_cast<QWidget *>(PrevPageBut),
          static_cast<QWidget *>(NextPageBut), static_cast<QWidget *>(PrintBut), static_cast<QWidget *>(CloseBut)})
        toolbar->addWidget(w);
    toolbar->addStretch();
    auto *status = new QHBoxLayout;
    for (QWidget *w : {FirstPageSpeed, PrevPageSpeed, NextPageSpeed, LastPageSpeed, PageNumSpeed})
        status->addWidget(w);
    status->addWidget(CurPageLabel);
    status->addWidget(ZoomLabel);
    status->addWidget(HintLabel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(toolbar);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(status);

    // activated comes from the user's choice only, not from setCurrentIndex. Code that changes the
    // index must therefore start the layout itself, as the two fit buttons do.
    connect(ZoomBox, &QComboBox::activated, this, [this] { ZoomBoxChange(); });
    connect(FitPageBut, &QToolButton::clicked, this, [this] {
        ZoomBox->setCurrentIndex(zbFitToPage);
        ZoomBoxChange();
    });
    connect(FitWidthBut, &QToolButton::clicked, this, [this] {
        ZoomBox->setCurrentIndex(zbFitToWidth);
        ZoomBoxChange();
    });
    // PBPaint reads the button's state, so a repaint is enough to show or hide the grid.
    connect(GridBut, &QToolButton::toggled, PB1, qOverload<>(&QWidget::update));
    connect(tools, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *b) {
        PB1->setCursor(b == HandCursorBut ? QCursor(Qt::PointingHandCursor) : zoomCursor());
    });
    // Wraps a page choice into a click handler. The target is worked out at the click, not here,
    // so it follows the current page. It is not checked against the page count: UpdateNavButtons
    // disables the buttons that would lead outside.
    auto go = [this](auto target) {
        return [this, target] {
            GoToPage(target());
            UpdateNavButtons();
        };
    };
    const auto previous = go([this] { return currentPage_ - 1; });
    const auto next = go([this] { return currentPage_ + 1; });
    connect(PrevPageBut, &QPushButton::clicked, this, previous);
    connect(PrevPageSpeed, &QToolButton::clicked, this, previous);
    connect(NextPageBut, &QPushButton::clicked, this, next);
    connect(NextPageSpeed, &QToolButton::clicked, this, next);
    connect(FirstPageSpeed, &QToolButton::clicked, this, go([] { return 0; }));
    connect(LastPageSpeed, &QToolButton::clicked, this, go([this] { return document_.PageCount() - 1; }));
    connect(PageNumSpeed, &QToolButton::clicked, this, [this] { PageNumSpeedClick(); });
    connect(PrintBut, &QPushButton::clicked, this, [this] { PrintButClick(); });
    connect(CloseBut, &QPushButton::clicked, this, &QDialog::reject);

    // From here on a resize of the view reaches eventFilter and lays the sheet out again.
    ScrollBox1->viewport()->installEventFilter(this);

    GoToPage(0);
    setWindowState(Qt::WindowMaximized);
}

TPreviewForm::~TPreviewForm() = default;

// The printer's resolution and paper size are taken only if all four are positive; otherwise the
// default SheetPage stands in, so that the layout and painting do not work with a zero size.
SheetPage TPreviewForm::sheetPage() const
{
    SheetPage page;
    if (document_.PrinterDpiX() > 0 && document_.PrinterDpiY() > 0 && document_.PhysicalWidth() > 0 &&
        document_.PhysicalHeight() > 0)
        page = SheetPage{document_.PrinterDpiX(), document_.PrinterDpiY(), document_.PhysicalWidth(),
                         document_.PhysicalHeight()};
    return page;
}

void TPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Going on would throw the user back to the first page and run the hook again.
    if (event->spontaneous())
        return;
    GoToPage(0);
    UpdateNavButtons();
    if (OnShowHook)
        OnShowHook();
}

bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    // The layout can itself resize the view by bringing or removing scroll bars. Such a resize
    // only asks the running layout for another pass instead of entering it a second time.
    if (ScrollBox1 && watched == ScrollBox1->viewport() && event->type() == QEvent::Resize) {
        if (inLayout_)
            layoutAgain_ = true;
        else
            ScrollBox1Resize();
    } else if (auto *w = qobject_cast<QWidget *>(watched); w && HintLabel) {
        if (event->type() == QEvent::Enter)
            HintLabel->setText(w->toolTip());
        else if (event->type() == QEvent::Leave)
            HintLabel->clear();
    }
    // The event is only observed; the control still gets it unless the base class stops it.
    return QDialog::eventFilter(watched, event);
}

// The index counts from 0 and the label from 1: index 2 of 5 pages reads "Page 3 of 5". The
// navigation buttons are left alone, so callers follow with UpdateNavButtons.
void TPreviewForm::GoToPage(int index)
{
    currentPage_ = index;
    CurPageLabel->setText(QStringLiteral("Page %1 of %2").arg(index + 1).arg(document_.PageCount()));
    PB1->update();
}

// With 3 pages, index 2 gives 2 + 1 < 3, false, so the forward buttons go off and the back ones
// stay on. An empty document at index 0 turns all seven off.
void TPreviewForm::UpdateNavButtons()
{
    const int count = document_.PageCount();
    const bool forward = currentPage_ + 1 < count;
    const bool back = currentPage_ > 0;
    NextPageBut->setEnabled(forward);
    NextPageSpeed->setEnabled(forward);
    LastPageSpeed->setEnabled(forward);
    PrevPageBut->setEnabled(back);
    PrevPageSpeed->setEnabled(back);
    FirstPageSpeed->setEnabled(back);
    PageNumSpeed->setEnabled(count > 1);
}

// Lays out the backing, sheet and paint box for the present view, zoom choice and zoom_, then
// stores the zoom that results. It repeats as long as a pass has changed the size of the view,
// since that pass was worked out from the old size.
void TPreviewForm::ScrollBox1Resize()
{
    inLayout_ = true;
    do {
        // Cleared before the view is measured, so that a resize during this pass is not lost.
        layoutAgain_ = false;
        const QSize view = ScrollBox1->viewport()->size();
        const PreviewLayout l =
            layoutPreview(ZoomBox->currentIndex(), zoom_, view.width(), view.height(), logicalDpiY(), sheetPage());
        // Kept for rubberBandZoom, which needs the ratio of the layout the band was drawn on.
        viewRatio_ = l.viewRatio;
        if (ZoomBox->currentIndex() != l.zoomIndex)
            ZoomBox->setCurrentIndex(l.zoomIndex);
        // A click has already toggled a fit button by itself; this puts both back in line with the
        // actual layout.
        FitPageBut->setChecked(l.fitPageDown);
        FitWidthBut->setChecked(l.fitWidthDown);
        ContainPanel->resize(l.backing);
        PagePanel->setGeometry(QRect(l.sheetPos, l.sheet));
        PB1->setGeometry(QRect(QPoint(0, 0), l.sheet));
        zoom_ = l.zoom;
        ZoomLabel->setText(zoomLabelText(zoom_));
    } while (layoutAgain_);
    inLayout_ = false;
}

void TPreviewForm::ZoomBoxChange()
{
    // The second pass sees the scroll bars the first may have brought.
    ScrollBox1Resize();
    ScrollBox1Resize();
}

// The scroll bars limit the values to their range, so callers may pass negative or too large
// positions. That range follows the sheet's size, so a new layout has to come first.
void TPreviewForm::scrollTo(int x, int y)
{
    ScrollBox1->horizontalScrollBar()->setValue(x);
    ScrollBox1->verticalScrollBar()->setValue(y);
}

void TPreviewForm::PrintButClick()
{
    // Tells the document which page is on view, counted from 0, before printing starts.
    document_.SelectionPage = currentPage_;
    try {
        document_.Print();
    } catch (const std::exception &) {
        dialogs_.messageBox(platform::MsgKind::Warning, QStringLiteral("Warning"),
                            QStringLiteral("There is no default printer currently selected!\r"
                                           "You must install one before using this feature."),
                            platform::BtnOk);
    }
    // Paints the sheet at once, where update would wait for the event loop.
    PB1->repaint();
}

void TPreviewForm::PageNumSpeedClick()
{
    auto dialog = std::make_unique<TGoPageForm>(this);
    // The limit must come before the value: a spin box stops at 99 by default, so page 150 would
    // be cut to 99.
    dialog->setPageCount(document_.PageCount());
    dialog->PageNum->setValue(currentPage_ + 1);
    if (platform::ExecBox(*dialog) == QDialog::Accepted) {
        // Back from the dialog's count from 1 to the index from 0.
        GoToPage(dialog->pageNumber() - 1);
        UpdateNavButtons();
    }
}

// The tool that is down decides what a press does: zoom at once, start a band, or start a pan.
// Moves and releases then go by banding_ and panning_, not by the tool buttons.
void TPreviewForm::PBMouseDown(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (ZoomCursorBut->isChecked()) {
        // The old size is needed after the layout has replaced it, to find the clicked point
        // again.
        const QSize before = PB1->size();
        zoom_ = clickZoom(zoom_, event->buttons() & Qt::LeftButton, event->buttons() & Qt::RightButton);
        ZoomBox->setCurrentIndex(zbCustom);
        ScrollBox1Resize();
        // The clicked point comes to the middle of the view.
        const QSize after = PB1->size();
        // The point keeps its share of the sheet. A click at x = 100 on a sheet 400 wide that
        // grows to 1600 lies at 1600 * 0.25 = 400; with a scroll box 600 wide the view scrolls to
        // 400 - 300 = 100. The lower limit of 1 prevents a division by zero.
        scrollTo(static_cast<int>(std::trunc(after.width() * (double(at.x()) / std::max(1, before.width())))) -
                     ScrollBox1->width() / 2,
                 static_cast<int>(std::trunc(after.height() * (double(at.y()) / std::max(1, before.height())))) -
                     ScrollBox1->height() / 2);
    } else if (spdNewZoom->isChecked()) {
        if (event->button() == Qt::LeftButton) {
            bandStart_ = bandEnd_ = at;
            banding_ = true;
            PB1->band = QRect();
        } else if (event->button() == Qt::RightButton) {
            // The right button leaves the band zoom: back to the whole page, with any band
            // dropped.
            ZoomBox->setCurrentIndex(zbFitToPage);
            scrollTo(0, 0);
            ScrollBox1Resize();
            banding_ = false;
            PB1->band = QRect();
            PB1->update();
        }
    } else if (HandCursorBut->isChecked()) {
        panStart_ = at;
        panning_ = true;
    }
}

void TPreviewForm::PBMouseMove(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (banding_) {
        bandEnd_ = at;
        PB1->band = QRect(bandStart_, bandEnd_);
        PB1->update();
    } else if (panning_) {
        // Positions are relative to the paint box, which moves with the scrolling, so panStart_
        // stays as it is. Pressed at 200 and dragged to 190, the view scrolls by 10; the sheet
        // moves 10 left and the mouse is over 200 again.
        const QPoint d = panStart_ - at;
        scrollTo(ScrollBox1->horizontalScrollBar()->value() + d.x(), ScrollBox1->verticalScrollBar()->value() + d.y());
    }
}

void TPreviewForm::PBMouseUp(QMouseEvent *event)
{
    if (banding_) {
        banding_ = false;
        PB1->band = QRect();
        const QSize view = ScrollBox1->viewport()->size();
        // Worked out before the layout, because the band's points, viewRatio_ and the backing's
        // position all belong to the old zoom.
        const BandZoom b = rubberBandZoom(bandStart_, event->position().toPoint(), view.width(), view.height(),
                                          viewRatio_, ContainPanel->pos());
        ZoomBox->setCurrentIndex(zbCustom);
        zoom_ = b.zoom;
        ScrollBox1Resize();
        scrollTo(b.centre.x() - b.g / 2, b.centre.y() - b.k / 2);
        PB1->update();
    }
    // Cleared on every release, whichever tool was in use.
    panning_ = false;
}

// Paints from the bottom up: white sheet, page with optional grid, black border, then the band on
// top. An index outside the document passes no page to paintPreviewSheet.
void TPreviewForm::PBPaint(QPainter &painter)
{
    painter.fillRect(PB1->rect(), Qt::white);
    const bool hasPage = currentPage_ >= 0 && currentPage_ < document_.PageCount();
    paintPreviewSheet(painter, PB1->size(), hasPage ? &document_.GetPage(currentPage_) : nullptr, sheetPage(),
                      document_.Orientation, GridBut->isChecked());
    painter.setPen(Qt::black);
    // Without this, a brush left by the page painting would fill the border's rectangle and hide
    // the page.
    painter.setBrush(Qt::NoBrush);
    // drawRect reaches one pixel beyond the given width and height; on a box 200 wide the right
    // edge must be drawn at 199 to be seen.
    painter.drawRect(PB1->rect().adjusted(0, 0, -1, -1));
    if (!PB1->band.isNull()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A band dragged up or to the left has a negative width or height; normalized turns it
        // round.
        painter.drawRect(PB1->band.normalized());
    }
}

// The caller owns the window returned. A zoom option other than the two fits keeps the
// constructor's choice, fit to page.
TPreviewForm *CreatePreviewForm(TPreviewPrinter &document, platform::Dialogs &dialogs, QWidget *parent)
{
    if (document.Building())
        return nullptr;
    auto *form = new TPreviewForm(document, dialogs, parent);
    form->GridBut->setChecked(document.ShowGrid);
    if (document.ZoomOption == TZoomOption::zoFitToPage)
        form->ZoomBox->setCurrentIndex(zbFitToPage);
    else if (document.ZoomOption == TZoomOption::zoFitToWidth)
        form->ZoomBox->setCurrentIndex(zbFitToWidth);
    // Setting the index in code starts no layout, so it is done here.
    form->ScrollBox1Resize();
    return form;
}

// The window is deleted when this returns, although it may also have a parent.
void PreviewWindowRunner::Preview(TPreviewPrinter &document)
{
    std::unique_ptr<TPreviewForm> form(CreatePreviewForm(document, dialogs_, parent_));
    if (!form) {
        dialogs_.messageBox(platform::MsgKind::Error, QStringLiteral("Error"),
                            QStringLiteral("Error on getting preview form"), platform::BtnOk);
        return;
    }
    // Set before the window runs, since showEvent calls it as the window opens.
    form->OnShowHook = onShow_;
    platform::ExecBox(*form);
}

}  // namespace print
