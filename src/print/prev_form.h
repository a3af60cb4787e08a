// The preview window: one page at a time on a white sheet, zoom box, fit to page and to width,
// inch grid, click-zoom, rubber-band zoom and hand tools, page navigation and printing.
#pragma once

#include "print/core/prev_printer.h"
#include "print/core/preview_geometry.h"

#include <QDialog>
#include <QRect>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace platform {
class Dialogs;
}

namespace print {

class TPreviewForm;

// The paint box on the sheet: paints the page and hands the mouse to the window.
class PreviewPaintBox : public QWidget {
public:
    PreviewPaintBox(TPreviewForm &form, QWidget *parent);

    // The rubber band being dragged, in the box's pixels (empty when none).
    QRect band;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TPreviewForm &form_;
};

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    TPreviewForm(TPreviewPrinter &document, platform::Dialogs &dialogs, QWidget *parent = nullptr);
    ~TPreviewForm() override;

    // Null until the constructor builds them: a control with a hint gets events (and so the
    // form's eventFilter) from the moment it is made.
    QComboBox *ZoomBox = nullptr;
    QPushButton *PrevPageBut = nullptr, *NextPageBut = nullptr, *PrintBut = nullptr, *CloseBut = nullptr;
    QToolButton *GridBut = nullptr, *FitPageBut = nullptr, *FitWidthBut = nullptr, *spdNewZoom = nullptr,
                *ZoomCursorBut = nullptr, *HandCursorBut = nullptr;
    QToolButton *FirstPageSpeed = nullptr, *PrevPageSpeed = nullptr, *NextPageSpeed = nullptr, *LastPageSpeed = nullptr,
                *PageNumSpeed = nullptr;
    QLabel *CurPageLabel = nullptr, *ZoomLabel = nullptr, *HintLabel = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *ContainPanel = nullptr, *PagePanel = nullptr;
    PreviewPaintBox *PB1 = nullptr;

    // Run when the window is shown: the main window stops being top-most.
    std::function<void()> OnShowHook;

    int CurrentPage() const { return currentPage_; }
    double Zoom() const { return zoom_; }

    void GoToPage(int index);
    void UpdateNavButtons();
    void ScrollBox1Resize();
    void ZoomBoxChange();
    void PrintButClick();
    void PageNumSpeedClick();

    // Mouse on the sheet (from the paint box).
    void PBMouseDown(QMouseEvent *event);
    void PBMouseMove(QMouseEvent *event);
    void PBMouseUp(QMouseEvent *event);
    void PBPaint(QPainter &painter);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SheetPage sheetPage() const;
    void scrollTo(int x, int y);

    TPreviewPrinter &document_;
    platform::Dialogs &dialogs_;
    int currentPage_ = 0;
    double zoom_ = 1.0;
    double viewRatio_ = 1.0;
    QPoint panStart_;
    bool panning_ = false;
    QPoint bandStart_, bandEnd_;
    bool banding_ = false;
    bool inLayout_ = false, layoutAgain_ = false;
};

// A new preview window on the document, or none while the document is being built.
TPreviewForm *CreatePreviewForm(TPreviewPrinter &document, platform::Dialogs &dialogs, QWidget *parent = nullptr);

// Shows documents in the preview window, modally; a document still being built gets the
// message "Error on getting preview form" instead.
class PreviewWindowRunner : public PreviewRunner {
public:
    PreviewWindowRunner(platform::Dialogs &dialogs, QWidget *parent, std::function<void()> onShow = {})
        : dialogs_(dialogs), parent_(parent), onShow_(std::move(onShow))
    {}
    void Preview(TPreviewPrinter &document) override;

private:
    platform::Dialogs &dialogs_;
    QWidget *parent_;
    std::function<void()> onShow_;
};

}  // namespace print
