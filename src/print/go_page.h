// "Go to Page Number": the page number asked for by the preview window.
#pragma once

#include <QDialog>

class QSpinBox;
class QPushButton;

namespace print {

class TGoPageForm : public QDialog {
    Q_OBJECT
public:
    explicit TGoPageForm(QWidget *owner);

    QSpinBox *PageNum;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    void setPageCount(int count);
    // The number typed, within 1 .. page count; a text that is not a number counts as 1.
    int pageNumber() const;
};

}  // namespace print
