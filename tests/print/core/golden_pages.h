// A report page printed to a PDF file through the report frame, turned into pixels by pdftoppm
// and compared with a golden picture of the same page that was looked at and checked against
// the report's layout. A layout that moves a row, a column or a title by a millimetre changes
// the picture beyond the tolerance, which only absorbs the rasteriser's anti-aliasing.
//
// VELMIRO_UPDATE_GOLDENS=1 writes the pictures instead of comparing (then look at them). The
// test target defines PDFTOPPM_PROGRAM.
#pragma once

#include "print/core/fake_printer_access.h"
#include "print/core/pdf_job.h"
#include "print/core/report_frame.h"
#include "support/qt_app.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace printtest {

inline constexpr int kGoldenPrintDpi = 300;  // the PDF's resolution
inline constexpr int kGoldenPixelDpi = 40;   // the compared pictures' resolution

class NoPreview : public print::PreviewRunner {
public:
    void Preview(print::TPreviewPrinter &) override {}
};

// The Qt application and the report font (Liberation Sans from Debian's fonts-liberation).
inline void PrepareGoldenPages()
{
    testsupport::ensureQtApp();
    ASSERT_TRUE(QFile::exists(QStringLiteral(PDFTOPPM_PROGRAM))) << "pdftoppm (poppler-utils) is needed";
    for (const char *f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                          "LiberationSans-BoldItalic.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/liberation/") + QLatin1String(f));
}

// The page printed with 0.75 cm margins at a font resolution, as grey pixels at 40 dpi.
inline QImage PrintToPixels(const QString &name, int fontDpi, bool italic, const print::ReportDrawing &draw,
                            const QTemporaryDir &dir)
{
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(kGoldenPrintDpi, kGoldenPrintDpi);
    printers.jobFactory = [&](FakePrinterAccess &) { return std::make_unique<PdfJob>(pdf, kGoldenPrintDpi); };
    print::TPreviewPrinter doc(printers);
    NoPreview none;
    doc.SetPreviewRunner(&none);
    print::ReportLayoutInput layout;
    layout.fontResolution = fontDpi;
    layout.fontName = QStringLiteral("Liberation Sans");
    layout.italic = italic;
    layout.xOffset = layout.yOffset = QStringLiteral("0.75");
    const print::ReportOutcome outcome = print::RunReport(doc, layout, 24, true, draw);
    EXPECT_TRUE(outcome.drawn && !outcome.printFailed) << name.toStdString();

    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(PDFTOPPM_PROGRAM),
                   {QStringLiteral("-r"), QString::number(kGoldenPixelDpi), QStringLiteral("-gray"),
                    QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, dir.filePath(name)});
    EXPECT_TRUE(pdftoppm.waitForFinished(60000));
    EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().constData();
    return QImage(dir.filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels that differ by more than a quarter of the grey scale.
inline double DifferingShare(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *ra = a.constScanLine(y), *rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(int(ra[x]) - int(rb[x])) > 64 ? 1 : 0;
    }
    return double(differing) / (a.width() * a.height());
}

// Compares the printed pixels with tests/data/print/reports/<name>.png, or writes that picture
// when VELMIRO_UPDATE_GOLDENS is set.
inline void ExpectGolden(const QString &name, const QImage &printed)
{
    ASSERT_EQ(printed.size(), QSize(340, 440)) << name.toStdString() << ": a letter page at 40 dpi";
    const QString goldens = QStringLiteral(VELMIRO_TEST_DATA_DIR "/print/reports/");
    const QString golden = goldens + name + QStringLiteral(".png");
    if (!qEnvironmentVariableIsEmpty("VELMIRO_UPDATE_GOLDENS")) {
        QDir().mkpath(goldens);
        printed.save(golden);
        return;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(expected.size(), printed.size()) << golden.toStdString();
    EXPECT_LT(DifferingShare(printed, expected), 0.002) << name.toStdString();
}

// One report page of a golden test: its picture's name, the font resolution, the italic toggle
// and the drawing.
struct GoldenCase {
    const char *name;
    int fontDpi;
    bool italic;
    print::ReportDrawing draw;
};

// Every case printed and compared with its picture.
inline void ExpectGoldenCases(const std::vector<GoldenCase> &cases)
{
    PrepareGoldenPages();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const GoldenCase &c : cases)
        ExpectGolden(QLatin1String(c.name), PrintToPixels(QLatin1String(c.name), c.fontDpi, c.italic, c.draw, dir));
}

}  // namespace printtest
