// The Nature Pack page: the chosen pack's template picture, a picture of the packs beside it and
// the pack's title over both, on a sky. The start-up and the pack picker give the pictures and
// the title.
#include "app/form1.h"

#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"

void AppModule::BuildNaturePackPage()
{
    ui::TTabSheet *page = CatalogTabSheet;
    // The sky covers the page control's whole page.
    CloudsImg = new ui::TImage(page, QStringLiteral("CloudsImg"));
    CloudsImg->setBounds(0, 0, 568, 374);
    CloudsImg->setStretch(true);
    dxfLabel14 = ui::kit::FixedLabel(page, QStringLiteral("dxfLabel14"), 0, 8, 568, 22, ui::taCenter, 16, true);
    dxfLabel14->setTransparent(true);
    // Navy: white vanishes on the pale sky.
    dxfLabel14->setFontColor(ui::clNavy);
    // The template picture is 400 x 300.
    CatalogImg = new ui::TImage(page, QStringLiteral("CatalogImg"));
    CatalogImg->setBounds(10, 38, 400, 300);
    PlusImage = new ui::TImage(page, QStringLiteral("PlusImage"));
    PlusImage->setBounds(420, 38, 108, 81);
    PlusImage->setStretch(true);
}
