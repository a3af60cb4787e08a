// The RSS page's controls and where they sit: the feed's name and address over the buttons and
// the feed box, the list of headlines, and the euro rate line at the foot with the picture that
// opens its menu of base currencies.
#include "app/form1.h"

#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"

#include <QPainter>

using ui::kit::Handler;

namespace {

// The rate line's picture: a small euro sign on a navy disc, drawn here rather than shipped.
QPixmap rateMenuGlyph()
{
    QPixmap glyph(18, 18);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QString(QChar(0x20AC)));
    return glyph;
}

}  // namespace

void UtilitiesModule::BuildRSSPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.RSSTabSheet;

    dxfLabel18 = ui::kit::FixedLabel(page, QStringLiteral("dxfLabel18"), 8, 6, 552, 22, ui::taLeftJustify, 16, true);
    dxfLabel18->setCaption(QStringLiteral("RSS News Feed Reader"));
    dxfLabel19 = ui::kit::FixedLabel(page, QStringLiteral("dxfLabel19"), 8, 30, 552, 16);
    dxfLabel19->setCaption(QStringLiteral("Click on the Download RSS Feeds button to view the latest news headlines."));

    BitBtn18 = new ui::TBitBtn(page, QStringLiteral("BitBtn18"), QStringLiteral("Download RSS Feeds"));
    BitBtn18->setBounds(8, 52, 150, 25);
    BitBtn18->OnClick = Handler(f, &UtilitiesModule::BitBtn18Click);
    ComboBox10 = new ui::TComboBox(page, QStringLiteral("ComboBox10"));
    ComboBox10->setStyle(ui::csDropDown);
    ComboBox10->setBounds(166, 53, 236, 23);
    ComboBox10->setDropDownCount(26);
    ComboBox10->OnChange = Handler(f, &UtilitiesModule::ComboBox10Change);
    RSSRefresh = new ui::TBitBtn(page, QStringLiteral("RSSRefresh"), QStringLiteral("Refresh RSS Feed"));
    RSSRefresh->setBounds(410, 52, 150, 25);
    RSSRefresh->OnClick = Handler(f, &UtilitiesModule::RSSRefreshClick);

    Lv = new ui::TListView(page, QStringLiteral("Lv"));
    Lv->setBounds(8, 84, 552, 258);
    Lv->AddColumn(QStringLiteral("Title"), 365);
    Lv->AddColumn(QStringLiteral("Date"), 180);
    Lv->setGridLines(true);
    Lv->setCursor(Qt::PointingHandCursor);
    Lv->setMouseTracking(true);
    Lv->OnClick = Handler(f, &UtilitiesModule::LvClick);

    Label64 = ui::kit::FixedLabel(page, QStringLiteral("Label64"), 8, 350, 526, 16);
    Image9 = new ui::TImage(page, QStringLiteral("Image9"));
    Image9->setBounds(540, 348, 18, 18);
    Image9->setPicture(rateMenuGlyph());
    Image9->setHint(QStringLiteral("Base currency of the rates"));
    Image9->OnMouseDown = Handler(f, &UtilitiesModule::Image9MouseDown);

    PopupMenu6 = new ui::TPopupMenu(&f, QStringLiteral("PopupMenu6"));
    const struct {
        ui::TMenuItem **item;
        const char *name, *caption;
        void (UtilitiesModule::*click)(QObject *);
    } items[] = {
        {&GBP1, "GBP1", "GBP", &UtilitiesModule::GBP1Click},
        {&EURO1, "EURO1", "EUR", &UtilitiesModule::EURO1Click},
        {&USD1, "USD1", "USD", &UtilitiesModule::USD1Click},
        {&JPY1, "JPY1", "JPY", &UtilitiesModule::JPY1Click},
    };
    for (const auto &i : items) {
        *i.item = new ui::TMenuItem(PopupMenu6, QLatin1String(i.name), QLatin1String(i.caption));
        (*i.item)->OnClick = Handler(f, i.click);
        PopupMenu6->add(*i.item);
    }
    // The page may be made after a base currency was chosen or rates were downloaded (the
    // Internet task at a tick, "Latest News"): it shows them.
    ui::TMenuItem *const bases[] = {GBP1, EURO1, USD1, JPY1};
    for (int i = 0; i < 4; ++i)
        bases[i]->setChecked(i == BaseCurrency);
    if (!EuroRatesTimeText.isEmpty())
        ShowEuroRateLine();
}
