// The engine the main window holds: page-setup defaults read from the registry stand-in (a
// stored landscape choice turns every report), and Qt's printer side writing PDF files the way
// the print dialog's "Print to File (PDF)" choice does.
#include "print/core/fake_printer_access.h"
#include "print/print_engine.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace print;

namespace {

class PrintEngineTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureQtApp(); }
    void store(const QString &name, const QString &value)
    {
        platform.registry->writeString(platform::RegRoot::CurrentUser,
                                       QStringLiteral("Software\\Velmiro 2009\\PageSetupForm\\Values"), name, value);
    }
    testsupport::FakePlatform platform{false};
};

int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

}  // namespace

TEST_F(PrintEngineTest, StoredLandscapeTurnsEveryReportOnPaperAndInThePreview)
{
    store(QStringLiteral("PortBut"), QStringLiteral("0"));
    store(QStringLiteral("LandBut"), QStringLiteral("1"));
    store(QStringLiteral("CentBut"), QStringLiteral("1"));
    store(QStringLiteral("InchBut"), QStringLiteral("0"));

    printtest::FakePrinterAccess printers = printtest::FakePrinterAccess::withPrinter(100, 100);
    printers.paintJobs = false;
    TPreviewPrinter doc(printers);
    LoadPageSetupDefaults(doc, registryPageSetupValues(*platform.registry), QLocale::c());
    EXPECT_EQ(doc.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(doc.Units(), TUnits::unCentimeters);

    doc.BeginDoc();
    doc.Canvas();
    doc.EndDoc();
    EXPECT_EQ(doc.PhysicalWidth(), 1100);  // recorded against the landscape page
    EXPECT_EQ(doc.PhysicalHeight(), 850);
    ASSERT_TRUE(doc.Print());
    EXPECT_EQ(printers.jobs.at(0).orientation, TPrinterOrientation::poLandscape);
}

TEST_F(PrintEngineTest, EngineStartsWithTheStoredDefaults)
{
    store(QStringLiteral("PageNumEdit"), QStringLiteral("Seite %d"));
    PrintEngine engine(platform.get(), nullptr);
    EXPECT_EQ(engine.PreviewPrinter1.TextOptions.PageNumText, QStringLiteral("Seite %d"));
    EXPECT_EQ(engine.PreviewPrinter1.Orientation, TPrinterOrientation::poPortrait);
    EXPECT_GE(engine.Printers.printerIndex(), 0);  // a printer, or the PDF file output
}

TEST_F(PrintEngineTest, PrintDialogOffersFileOutputAndTheAskedRanges)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    PrintDialogRequest request;
    request.maxPage = request.toPage = 3;
    request.selectionEnabled = false;
    setUpPrintDialog(dialog, request);
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_EQ(dialog.minPage(), 1);
    EXPECT_EQ(dialog.maxPage(), 3);
    request.selectionEnabled = true;
    setUpPrintDialog(dialog, request);
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
}

// The print dialog opens above the window it is opened from, the financial calculator say, kept
// on top as that window is; not above the main window it was made for, under the calculator.
TEST_F(PrintEngineTest, PrintDialogBelongsToTheActiveWindowAndIsKeptOnTopWithIt)
{
    QWidget main, calculator(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    for (QWidget *w : {&main, &calculator})
        w->show();
    calculator.activateWindow();
    ASSERT_TRUE(testsupport::waitFor([&] { return QApplication::activeWindow() == &calculator; }));
    QtPrinterAccess printers(&main);
    QWidget *parent = nullptr;
    bool keptOnTop = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            parent = dialog->parentWidget();
            keptOnTop = dialog->windowFlags() & Qt::WindowStaysOnTopHint;
            dialog->done(QDialog::Rejected);
        }
    });
    look.start(10);
    EXPECT_FALSE(printers.execPrintDialog({}).accepted);
    EXPECT_EQ(parent, &calculator);
    EXPECT_TRUE(keptOnTop);
}

TEST_F(PrintEngineTest, PrintToFileWritesOnePdfPerCopyWithOneCopyEach)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QtPrinterAccess printers;
    int dialogs = 0;
    // What the dialog leaves when the user chooses "Print to File (PDF)" and two copies.
    printers.setDialogStep([&](QPrinter &printer, const PrintDialogRequest &) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(2);
        return PrintDialogResult{true, PrintRangeChoice::AllPages, 1, 1, printer.copyCount()};
    });
    TPreviewPrinter doc(printers);
    doc.Title = QStringLiteral("Planner 2009");
    doc.BeginDoc();
    doc.Canvas()->TextOut(200, -200, QStringLiteral("Planner 2009"));
    doc.NewPage();
    doc.Canvas()->TextOut(200, -200, QStringLiteral("page two"));
    doc.EndDoc();
    ASSERT_TRUE(doc.Print());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(printers.printer().copyCount(), 1);  // each job printed once
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(printers.printer().docName(), QStringLiteral("Planner 2009"));

    // The facts of the PDF output: its resolution, a page with its printable area inside.
    const DeviceCaps caps = printers.deviceCaps();
    EXPECT_GT(caps.LogPixelsX, 0);
    EXPECT_EQ(caps.LogPixelsX, caps.LogPixelsY);
    EXPECT_GT(caps.PhysicalWidth, caps.HorzRes - 1);
    EXPECT_GT(caps.PhysicalHeight, caps.PhysicalWidth);
}
