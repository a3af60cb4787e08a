/*
 * Asks for a page number with a spin box and OK and Cancel buttons. The caller first sets the page
 * count, which becomes the box's upper limit, then runs the dialog and reads pageNumber once it
 * was accepted.
 */
#include "print/go_page.h"

#include "platform/title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace print {

TGoPageForm::TGoPageForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("GoPageForm"));
    setWindowTitle(QStringLiteral("Go to Page Number"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    PageNum = new QSpinBox(this);
    PageNum->setObjectName(QStringLiteral("PageNum"));
    PageNum->setMinimum(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Page Number:"), this));
    row->addWidget(PageNum);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    platform::KeepTitleWhole(layout, windowTitle());
}

// Even a count of 0 leaves 1 as the maximum, so the clamp in pageNumber has a valid range.
void TGoPageForm::setPageCount(int count) { PageNum->setMaximum(std::max(1, count)); }

int TGoPageForm::pageNumber() const
{
    bool ok = false;
    // Reads the text itself, not the box's value: an empty field fails the conversion and gives
    // page 1.
    const int typed = PageNum->cleanText().trimmed().toInt(&ok);
    return std::clamp(ok ? typed : 1, 1, PageNum->maximum());
}

}  // namespace print
