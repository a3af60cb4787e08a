// "Replace Favourite" (unit Replace): the eight favourites as rows to choose the one a store
// overwrites, with the place to be stored in a ninth row.
#pragma once

#include "ui/forward.h"

#include <QDialog>
#include <array>

class TForm1;

class TReplaceForm : public QDialog {
    Q_OBJECT
public:
    // Made on the first store and kept; `owner` is the main window whose favourites it edits.
    explicit TReplaceForm(TForm1 &owner);

    // Rows 1..8 the favourites, row 9 the place to store (element 0 unused).
    std::array<ui::TShape *, 10> Shapes{};
    std::array<ui::TLabel *, 10> UpperLabels{}, LowerLabels{};
    ui::TLabel *Label19 = nullptr, *Label20 = nullptr;
    ui::TButton *Button1 = nullptr, *Button2 = nullptr;  // "Cancel", "Replace"

    // Run once, after the first filling: the row a store overwrites first, never the home's.
    void FormCreate();
    // A click on either label of row k chooses it.
    void RowClick(int Row);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    // Row k shown chosen (white on navy), the others black on white.
    void HighlightRow(int Row);

private:
    TForm1 &owner_;
};
