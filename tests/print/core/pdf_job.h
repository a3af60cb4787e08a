// A print job that writes a PDF file: a letter page with 0.25 in margins at a given resolution,
// the way the print dialog's "Print to File (PDF)" choice prints, for tests that turn the file
// into pixels with pdftoppm.
#pragma once

#include "print/core/printer_access.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace printtest {

class PdfJob : public print::PrintJob {
public:
    PdfJob(const QString &path, int dpi) : writer_(path)
    {
        writer_.setResolution(dpi);
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        painter_.begin(&writer_);
    }
    QPainter &painter() override { return painter_; }
    void newPage() override { writer_.newPage(); }
    void end() override { painter_.end(); }

private:
    QPdfWriter writer_;
    QPainter painter_;
};

}  // namespace printtest
