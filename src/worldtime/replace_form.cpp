/*
 * Builds a fixed-size dialog of nine two-line rows and lets the user pick which favourite a store
 * overwrites. The choice lives in the main window's Favourites.ReplaceIndex, not here: opening
 * default and row clicks write it, and the navy highlight is repainted to match. Replace then
 * hands over to the main window's own store and home handlers.
 */
#include "worldtime/replace_form.h"

#include "app/form1.h"
#include "platform/platform.h"
#include "platform/title_bar.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"

namespace {

constexpr int kRowTop = 34;
// One more than the row height, so a one-pixel gap separates neighbouring rows.
constexpr int kRowPitch = 27;
constexpr int kRowHeight = 26;

}  // namespace

TReplaceForm::TReplaceForm(TForm1 &owner) : QDialog(&owner), owner_(owner)
{
    setObjectName(QStringLiteral("ReplaceForm"));
    setWindowTitle(QStringLiteral("Replace Favourite"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(216, 310);
    // The main window's font, as every page has it.
    setAttribute(Qt::WA_WindowPropagation);
    setFont(owner.font());

    Label19 = ui::kit::FixedLabel(this, QStringLiteral("Label19"), 4, 4, 208, 13);
    Label19->setCaption(QStringLiteral("Please click on the location you"));
    Label20 = ui::kit::FixedLabel(this, QStringLiteral("Label20"), 4, 17, 208, 13);
    Label20->setCaption(QStringLiteral("want to change and then click 'Replace'."));
    // Row r owns Label(2r-1) and Label(2r): row 9 gets Label17 and Label18, which is why the two
    // instruction lines are numbered 19 and 20. Its top is 34 + 8 * 27 + 6 = 256, so it ends at
    // 282, where the buttons begin.
    for (int row = 1; row <= 9; ++row) {
        // The ninth row, the place to store, stands apart below the eight.
        const int top = kRowTop + (row - 1) * kRowPitch + (row == 9 ? 6 : 0);
        auto *shape = new ui::TShape(this, QStringLiteral("Shape%1").arg(row));
        shape->setBounds(4, top, 208, kRowHeight);
        shape->setBrushColor(ui::clWhite);
        Shapes[std::size_t(row)] = shape;
        ui::TLabel *upper = ui::kit::FixedLabel(this, QStringLiteral("Label%1").arg(2 * row - 1), 8, top + 1, 200, 12,
                                                ui::taLeftJustify, 11, true);
        ui::TLabel *lower = ui::kit::FixedLabel(this, QStringLiteral("Label%1").arg(2 * row), 8, top + 13, 200, 12);
        UpperLabels[std::size_t(row)] = upper;
        LowerLabels[std::size_t(row)] = lower;
        // Row 9 gets no handler, so a click can only put 1 to 8 into ReplaceIndex. The lambda
        // copies row, as the loop variable is gone by the time of a click.
        if (row <= 8)
            for (ui::TLabel *l : {upper, lower})
                l->OnClick = [this, row](QObject *) { RowClick(row); };
    }
    Button1 = new ui::TButton(this, QStringLiteral("Button1"), QStringLiteral("Cancel"));
    Button1->setBounds(28, 282, 75, 24);
    Button1->OnClick = [this](QObject *s) { Button1Click(s); };
    Button2 = new ui::TButton(this, QStringLiteral("Button2"), QStringLiteral("Replace"));
    Button2->setBounds(113, 282, 75, 24);
    Button2->setDefault(true);
    Button2->OnClick = [this](QObject *s) { Button2Click(s); };
    platform::WidenForTitles(this, {windowTitle()});
}

void TReplaceForm::FormCreate()
{
    worldtime::FavouriteLocations &favs = owner_.Favourites;
    // Home at 1 gives 2; home at 5, or no favourite as home, gives 1.
    favs.ReplaceIndex = favs.HomeFavouriteIndex == 1 ? 2 : 1;
    HighlightRow(favs.ReplaceIndex);
}

void TReplaceForm::RowClick(int Row)
{
    owner_.Favourites.ReplaceIndex = Row;
    HighlightRow(Row);
}

void TReplaceForm::HighlightRow(int Row)
{
    // Row 9 is left out and keeps its white brush.
    for (int row = 1; row <= 8; ++row) {
        const bool chosen = row == Row;
        Shapes[std::size_t(row)]->setBrushColor(chosen ? ui::clNavy : ui::clWhite);
        for (ui::TLabel *l : {UpperLabels[std::size_t(row)], LowerLabels[std::size_t(row)]})
            l->setFontColor(chosen ? ui::clWhite : ui::clBlack);
    }
}

// ReplaceIndex is not restored: the last row clicked stays chosen.
void TReplaceForm::Button1Click(QObject *) { close(); }

void TReplaceForm::Button2Click(QObject *)
{
    TForm1 &f = owner_;
    f.MemoriseButtonClick(Button2);
    // Closed before the question, since this window stays on top and could cover it. Closing only
    // hides the dialog, so Button2 can still be passed on below.
    close();
    const int answer = f.Platform().dialogs->messageBox(platform::MsgKind::Confirmation, QString(),
                                                        QStringLiteral("Do you wish to use this place as your home "
                                                                       "location?"),
                                                        platform::BtnYes | platform::BtnNo);
    if (answer == platform::BtnYes)
        f.UseButtonClick(Button2);
}
