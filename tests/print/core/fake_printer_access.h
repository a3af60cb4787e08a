// A scripted printer side: printers and their device facts given in inches and dots per inch,
// print dialog answers from the test, and every job painted onto an image of the printable area
// (or handed to a job factory the test supplies, for PDF output).
#pragma once

#include "print/core/prev_printer.h"
#include "print/core/printer_access.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <vector>

namespace printtest {

// Stands in for the printer system in tests and keeps what the code under test asked of it. The
// test sets the public fields, passes the object on as a PrinterAccess and then reads the
// counters, requests and jobs. Each beginJob() appends a JobRecord, and the built-in job paints
// one image per page and files it there on newPage() or end(). The object must outlive its jobs
// and stay in place while they run, because they hold a reference to it.
struct FakePrinter {
    int dpiX = 600, dpiY = 600;
    double paperWidthIn = 8.5, paperHeightIn = 11.0;  // portrait
    double marginIn = 0.25;
    bool zeroResolution = false;  // reports 0 for LOGPIXELSX/Y

    print::DeviceCaps caps(print::TPrinterOrientation o) const
    {
        // Landscape swaps the paper sides only; dpiX and dpiY stay with their axes.
        const bool land = o == print::TPrinterOrientation::poLandscape;
        const double w = land ? paperHeightIn : paperWidthIn;
        const double h = land ? paperWidthIn : paperHeightIn;
        print::DeviceCaps c;
        // Only the reported resolution becomes 0; the sizes below still use the real dpi values.
        c.LogPixelsX = zeroResolution ? 0 : dpiX;
        c.LogPixelsY = zeroResolution ? 0 : dpiY;
        c.PhysicalWidth = int(std::lround(w * dpiX));
        c.PhysicalHeight = int(std::lround(h * dpiY));
        c.PhysicalOffsetX = int(std::lround(marginIn * dpiX));
        c.PhysicalOffsetY = int(std::lround(marginIn * dpiY));
        // The margin comes off both sides: 8.5 in at 600 dpi gives a physical width of 5100, an
        // offset of 150 and a printable width of 4800.
        c.HorzRes = int(std::lround((w - 2 * marginIn) * dpiX));
        c.VertRes = int(std::lround((h - 2 * marginIn) * dpiY));
        return c;
    }
};

struct JobRecord {
    QString title;
    print::TPrinterOrientation orientation;
    std::vector<QImage> pages;  // painted printable area of each paper page
    bool ended = false;
};

class FakePrinterAccess : public print::PrinterAccess {
public:
    QStringList printers;
    int index = -1;
    int screenPpi = 96;
    FakePrinter printer;
    bool capsFail = false;
    bool paintJobs = true;  // paint pages into images (off: record the job only)
    print::PrintDialogResult answer{true};
    std::vector<print::PrintDialogRequest> requests;
    std::vector<JobRecord> jobs;
    std::function<std::unique_ptr<print::PrintJob>(FakePrinterAccess &)> jobFactory;
    int refreshes = 0, busyOn = 0, busyOff = 0;
    print::TPrinterOrientation orientation = print::TPrinterOrientation::poPortrait;
    QString title;

    // One printer of the given resolution, selected.
    static FakePrinterAccess withPrinter(int dpiX, int dpiY)
    {
        FakePrinterAccess f;
        f.printers = {QStringLiteral("Test Printer")};
        f.index = 0;
        f.printer.dpiX = dpiX;
        f.printer.dpiY = dpiY;
        return f;
    }

    QStringList printerNames() const override { return printers; }
    int printerIndex() const override { return index; }
    int screenPixelsPerInch() const override { return screenPpi; }
    void setOrientation(print::TPrinterOrientation o) override { orientation = o; }
    void setTitle(const QString &t) override { title = t; }
    void refresh() override { ++refreshes; }
    print::DeviceCaps deviceCaps() override
    {
        if (capsFail)
            throw print::PrintError("printer not usable");
        return printer.caps(orientation);
    }
    print::PrintDialogResult execPrintDialog(const print::PrintDialogRequest &request) override
    {
        // Kept before answering, so a test can check the request whatever the answer is.
        requests.push_back(request);
        return answer;
    }
    std::unique_ptr<print::PrintJob> beginJob() override
    {
        // Title and orientation are copied now, so later changes to them do not reach this record.
        // It is added before the factory runs, so factory jobs are counted too.
        jobs.push_back(JobRecord{title, orientation, {}, false});
        if (jobFactory)
            return jobFactory(*this);
        // The job gets an index, not a pointer, because a later push_back may move the records.
        return std::make_unique<ImageJob>(*this, jobs.size() - 1);
    }
    void setBusy(bool on) override { ++(on ? busyOn : busyOff); }

private:
    class ImageJob : public print::PrintJob {
    public:
        ImageJob(FakePrinterAccess &owner, size_t job) : owner_(owner), job_(job) { startPage(); }
        QPainter &painter() override { return painter_; }
        void newPage() override
        {
            // The finished page must be stored first, since startPage() replaces image_.
            finishPage();
            startPage();
        }
        void end() override
        {
            finishPage();
            owner_.jobs[job_].ended = true;
        }

    private:
        void startPage()
        {
            // Read anew for each page, so an orientation set between pages shapes the next image.
            // This bypasses deviceCaps() and so ignores capsFail.
            const print::DeviceCaps c = owner_.printer.caps(owner_.orientation);
            // With painting off, a 1 x 1 image still gives the painter a target and the page an
            // entry.
            image_ = owner_.paintJobs ? QImage(c.HorzRes, c.VertRes, QImage::Format_Grayscale8)
                                      : QImage(1, 1, QImage::Format_Grayscale8);
            image_.fill(Qt::white);
            image_.setDotsPerMeterX(int(std::lround(owner_.printer.dpiX / 0.0254)));
            image_.setDotsPerMeterY(int(std::lround(owner_.printer.dpiY / 0.0254)));
            painter_.begin(&image_);
        }
        void finishPage()
        {
            // Painting ends before the image is stored. A second end() finds the painter inactive
            // and adds no page.
            if (painter_.isActive()) {
                painter_.end();
                owner_.jobs[job_].pages.push_back(image_);
            }
        }
        FakePrinterAccess &owner_;
        size_t job_;
        // Declared before painter_, so the painter is destroyed while its image still exists.
        QImage image_;
        QPainter painter_;
    };
};

// A document's previews counted instead of shown (the preview window waits for its user).
class CountingPreview : public print::PreviewRunner {
public:
    int shown = 0;
    void Preview(print::TPreviewPrinter &) override { ++shown; }
};

}  // namespace printtest
