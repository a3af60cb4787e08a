// The preview window driven as a user would: fit to page, zoom limits, navigation, go-to-page,
// printing without a printer, and the message when no window can be made.
#include "print/core/fake_printer_access.h"
#include "print/go_page.h"
#include "print/prev_form.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace print;
using printtest::FakePrinterAccess;

namespace {

// The members supply what a preview needs without real hardware or message boxes: recorded
// dialogs, a fake printer and the document built against it. A test first builds the document and
// then opens the window on it.
class PreviewFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureQtApp();
        QLocale::setDefault(QLocale::c());  // zoom percentages without thousands separators
    }

    // A document of count pages recorded against a 600 dpi letter printer.
    void makeDocument(int count)
    {
        // BeginDoc already provides the first page, so NewPage is called from the second one on.
        // The navigation test expects a document that is begun and ended with nothing drawn to
        // count zero pages.
        doc.BeginDoc();
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                doc.NewPage();
            doc.Canvas()->TextOut(100, -100, QStringLiteral("Page"));
        }
        doc.EndDoc();
    }

    // The window with a scroll area of exactly 1000 x 700 client pixels.
    std::unique_ptr<TPreviewForm> openForm()
    {
        // The document must be finished before this call, since CreatePreviewForm gives null while
        // one is being built. The window state is reset so that a maximised window does not
        // interfere with the fixed size. Fit to page depends on the view, so the zoom is worked
        // out again once the viewport has reached 1000 x 700.
        std::unique_ptr<TPreviewForm> form(CreatePreviewForm(doc, *platform.dialogs));
        form->setWindowState(Qt::WindowNoState);
        form->ScrollBox1->setFixedSize(1000, 700);
        form->show();
        testsupport::waitFor([&] { return form->ScrollBox1->viewport()->size() == QSize(1000, 700); });
        form->ZoomBoxChange();
        return form;
    }

    static void click(QWidget *w, QPoint at, Qt::MouseButton button)
    {
        // sendEvent delivers at once, so a test can check the result right after the call. The
        // last button argument is the state after the event: still held on the press, none on the
        // release.
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    static void drag(QWidget *w, QPoint from, QPoint to)
    {
        QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // A move is caused by no button, but it has to report the left one as held, otherwise it
        // would look like plain hovering and not like a drag.
        QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    testsupport::FakePlatform platform{false};
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(600, 600);
    // The document takes the fake printer in its constructor, so printers has to be declared
    // before it.
    TPreviewPrinter doc{printers};
};

}  // namespace

TEST_F(PreviewFormTest, OpensAtFitToPageOnPageOne)
{
    makeDocument(1);
    auto form = openForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(form->ZoomBox->count(), 12);
    EXPECT_EQ(form->ZoomBox->currentText(), QStringLiteral("Fit To Page"));
    EXPECT_TRUE(form->FitPageBut->isChecked());
    EXPECT_FALSE(form->FitWidthBut->isChecked());
    EXPECT_TRUE(form->ZoomCursorBut->isChecked());
    EXPECT_EQ(form->CurPageLabel->text(), QStringLiteral("Page 1 of 1"));
    // A letter page of a 600 dpi printer in a 1000 x 700 view: (700 - 20) / 96 / 11, about 64 %.
    EXPECT_EQ(form->ZoomLabel->text(), QStringLiteral("64%"));
    // The height limits the zoom: 680 / 1056 is 0.644, while the width would allow 980 / 816 =
    // 1.2. The page is then 8.5 x 96 x 0.644 = 525 pixels wide.
    EXPECT_NEAR(form->PB1->width(), 525, 1);
    EXPECT_NEAR(form->PB1->height(), 680, 1);
}

TEST_F(PreviewFormTest, ClickZoomStopsAt2000And15Percent)
{
    makeDocument(1);
    auto form = openForm();
    // More clicks than needed are sent, so the zoom has to stop at the limit and stay there. The
    // point (20, 20) remains on the page even at 15 percent, where it is about 122 x 158 pixels.
    for (int i = 0; i < 12; ++i)
        click(form->PB1, QPoint(20, 20), Qt::LeftButton);
    EXPECT_EQ(form->ZoomLabel->text(), QStringLiteral("2000%"));
    EXPECT_EQ(form->ZoomBox->currentText(), QStringLiteral("Custom"));
    EXPECT_FALSE(form->FitPageBut->isChecked());
    for (int i = 0; i < 20; ++i)
        click(form->PB1, QPoint(20, 20), Qt::RightButton);
    EXPECT_EQ(form->ZoomLabel->text(), QStringLiteral("15%"));
}

TEST_F(PreviewFormTest, CustomKeepsThePresentZoomAndFitToWidthFillsTheWidth)
{
    makeDocument(1);
    auto form = openForm();
    form->ZoomBox->setCurrentIndex(9);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit form->ZoomBox->activated(9);  // the user picks "200%"
    EXPECT_EQ(form->ZoomLabel->text(), QStringLiteral("200%"));
    form->ZoomBox->setCurrentIndex(zbCustom);
    emit form->ZoomBox->activated(zbCustom);
    EXPECT_EQ(form->ZoomLabel->text(), QStringLiteral("200%"));
    form->FitWidthBut->click();
    EXPECT_TRUE(form->FitWidthBut->isChecked());
    EXPECT_FALSE(form->FitPageBut->isChecked());
    // The width is read after the click: a page fitted to the width is taller than the view, and a
    // vertical scroll bar may take part of it.
    const int cw = form->ScrollBox1->viewport()->width();
    EXPECT_NEAR(form->Zoom(), (cw - 20) / 96.0 / 8.5, 1e-9);
}

TEST_F(PreviewFormTest, NavigationFollowsThePageCount)
{
    struct Case {
        int pages;
        QString label;
        bool forward, numbers;
    } cases[] = {
        {0, QStringLiteral("Page 1 of 0"), false, false},
        {1, QStringLiteral("Page 1 of 1"), false, false},
        {3, QStringLiteral("Page 1 of 3"), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pages);
        if (c.pages == 0) {
            doc.BeginDoc();
            doc.EndDoc();
        } else {
            // The same document is built again for each case, and the label must show the new
            // count rather than a sum. The window of the previous case is gone by then, as it
            // lives only inside the loop body.
            makeDocument(c.pages);
        }
        auto form = openForm();
        EXPECT_EQ(form->CurPageLabel->text(), c.label);
        for (QWidget *back : {static_cast<QWidget *>(form->PrevPageBut), static_cast<QWidget *>(form->PrevPageSpeed),
                              static_cast<QWidget *>(form->FirstPageSpeed)})
            EXPECT_FALSE(back->isEnabled());
        for (QWidget *forward : {static_cast<QWidget *>(form->NextPageBut), static_cast<QWidget *>(form->NextPageSpeed),
                                 static_cast<QWidget *>(form->LastPageSpeed)})
            EXPECT_EQ(forward->isEnabled(), c.forward);
        EXPECT_EQ(form->PageNumSpeed->isEnabled(), c.numbers);
    }
}

TEST_F(PreviewFormTest, PagesAreReachedByButtonsAndByNumber)
{
    makeDocument(3);
    auto form = openForm();
    form->NextPageBut->click();
    EXPECT_EQ(form->CurPageLabel->text(), QStringLiteral("Page 2 of 3"));
    EXPECT_TRUE(form->PrevPageBut->isEnabled());
    form->LastPageSpeed->click();
    // CurrentPage counts from 0 while the label counts from 1, so the last of three pages is 2
    // here.
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_FALSE(form->NextPageSpeed->isEnabled());
    form->FirstPageSpeed->click();
    EXPECT_EQ(form->CurrentPage(), 0);

    // The click on PageNumSpeed returns only after the dialog has closed. The timer is therefore
    // set beforehand and fires in the dialog's own event loop, where it fills in the number and
    // presses OK.
    QTimer::singleShot(0, [&] {
        auto *dialog = form->findChild<TGoPageForm *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Go to Page Number"));
        EXPECT_EQ(dialog->PageNum->maximum(), 3);
        EXPECT_EQ(dialog->PageNum->value(), 1);
        dialog->PageNum->setValue(3);
        dialog->OKBtn->click();
    });
    form->PageNumSpeed->click();
    EXPECT_EQ(form->CurPageLabel->text(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(form->NextPageBut->isEnabled());
}

TEST_F(PreviewFormTest, HandToolDragsThePageWithTheCursor)
{
    makeDocument(1);
    auto form = openForm();
    form->ZoomBox->setCurrentIndex(11);
    emit form->ZoomBox->activated(11);  // 400 %: the page is larger than the view
    form->HandCursorBut->click();
    QScrollBar *h = form->ScrollBox1->horizontalScrollBar();
    QScrollBar *v = form->ScrollBox1->verticalScrollBar();
    h->setValue(500);
    v->setValue(500);
    // The pointer moves 50 left and 20 up, so the scroll bars have to grow by the same amounts,
    // 500 to 550 and 500 to 520, for the page to stay under it.
    drag(form->PB1, QPoint(900, 900), QPoint(850, 880));
    EXPECT_EQ(h->value(), 550);
    EXPECT_EQ(v->value(), 520);
}

TEST_F(PreviewFormTest, RubberBandZoomsIntoTheBand)
{
    makeDocument(1);
    auto form = openForm();
    form->spdNewZoom->click();
    // The band is 250 x 100 in a view of 1000 x 700. The width gives 1000 / 250 = 4 and the height
    // 7, and the smaller value is used so that the whole band fits. It is the new zoom itself, not
    // a factor on the present 64 percent.
    drag(form->PB1, QPoint(100, 100), QPoint(350, 200));  // a quarter of the view's width
    EXPECT_EQ(form->ZoomBox->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(form->ZoomLabel->text(), QStringLiteral("400%"));
    click(form->PB1, QPoint(10, 10), Qt::RightButton);  // back to the whole page
    EXPECT_EQ(form->ZoomLabel->text(), QStringLiteral("64%"));
}

TEST_F(PreviewFormTest, PrintingWithoutPrinterWarnsAndKeepsThePage)
{
    // An access object without a printer still lets a document be recorded and previewed; the
    // missing printer matters when the print button is pressed. The warning must leave the window
    // open.
    FakePrinterAccess none;
    TPreviewPrinter noPrinterDoc(none);
    noPrinterDoc.BeginDoc();
    noPrinterDoc.Canvas()->TextOut(0, 0, QStringLiteral("x"));
    noPrinterDoc.EndDoc();
    std::unique_ptr<TPreviewForm> form(CreatePreviewForm(noPrinterDoc, *platform.dialogs));
    form->show();
    form->PrintBut->click();
    ASSERT_EQ(platform.dialogs->shown.size(), 1);
    EXPECT_EQ(platform.dialogs->shown[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(platform.dialogs->shown[0].text,
              QStringLiteral(
                  "There is no default printer currently selected!\rYou must install one before using this feature."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(noPrinterDoc.SelectionPage, 0);
}

TEST_F(PreviewFormTest, PrintButtonPrintsTheShownPageAsSelection)
{
    makeDocument(3);
    printers.paintJobs = false;
    // The fake print dialog is answered with Selection, so the page on show decides what is
    // printed. SelectionPage counts from 0: page 2 is stored as 1, and one job with a single page
    // must result from the three-page document.
    printers.answer = PrintDialogResult{true, PrintRangeChoice::Selection, 1, 1, 1};
    auto form = openForm();
    form->NextPageBut->click();
    form->PrintBut->click();
    EXPECT_EQ(doc.SelectionPage, 1);
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(printers.jobs[0].pages.size(), 1u);
    EXPECT_TRUE(platform.dialogs->shown.isEmpty());
}

TEST_F(PreviewFormTest, EscapeClosesAndShowingReleasesTopMost)
{
    makeDocument(1);
    std::unique_ptr<TPreviewForm> form(CreatePreviewForm(doc, *platform.dialogs));
    int released = 0;
    form->OnShowHook = [&] { ++released; };
    // open shows the dialog without blocking, so the test can go on to send the key. The hook must
    // have run exactly once by the time open returns.
    form->open();
    EXPECT_EQ(released, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &esc);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(PreviewFormTest, NoWindowWhileTheDocumentIsBuilt)
{
    // Between BeginDoc and EndDoc no window can be made. The factory reports this with null, and
    // the runner turns that into an error message instead of using the missing window.
    doc.BeginDoc();
    EXPECT_EQ(CreatePreviewForm(doc, *platform.dialogs), nullptr);
    PreviewWindowRunner runner(*platform.dialogs, nullptr);
    runner.Preview(doc);
    ASSERT_EQ(platform.dialogs->shown.size(), 1);
    EXPECT_EQ(platform.dialogs->shown[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(platform.dialogs->shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(platform.dialogs->shown[0].text, QStringLiteral("Error on getting preview form"));
    doc.EndDoc();
}

TEST_F(PreviewFormTest, GoToPageReadsAnythingElseAsOne)
{
    TGoPageForm dialog(nullptr);
    dialog.setPageCount(5);
    dialog.PageNum->setValue(4);
    EXPECT_EQ(dialog.pageNumber(), 4);
    // Clearing empties the text of the field. The result has to be 1 then, not the 4 that was set
    // before.
    dialog.PageNum->clear();
    EXPECT_EQ(dialog.pageNumber(), 1);
}
