#include "ui/colour_list.h"

#include "ui/lists.h"
#include "ui/named_colours.h"
#include "ui/win_color.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

namespace ui {

namespace {

constexpr int kItemHeight = 16;

class ColourItemDelegate : public QStyledItemDelegate {
public:
    ColourItemDelegate(QObject *parent, ColourListLayout layout) : QStyledItemDelegate(parent), layout_(layout) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The list's colours for the item's state: the selection's when selected.
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->setBrush(option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(option.font);
        DrawColourListItem(*p, option.rect, index.row(), layout_);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + layout_.textLeft, kItemHeight};
    }

private:
    ColourListLayout layout_;
};

// The swatch of each named colour, made once for every colour list: black frame, filled with the
// colour. Its pixels are set rather than painted: a painter's engine stays with the picture it
// painted on for as long as the picture lives.
const std::vector<QIcon> &Swatches()
{
    static const auto *swatches = [] {  // lives as long as the program
        auto *made = new std::vector<QIcon>;
        for (const NamedColour &c : NamedColours) {
            QImage swatch(16, 11, QImage::Format_RGB32);
            swatch.fill(winColor(c.value()));
            const QRgb black = qRgb(0, 0, 0);
            for (int x = 0; x < swatch.width(); ++x) {
                swatch.setPixel(x, 0, black);
                swatch.setPixel(x, swatch.height() - 1, black);
            }
            for (int y = 0; y < swatch.height(); ++y) {
                swatch.setPixel(0, y, black);
                swatch.setPixel(swatch.width() - 1, y, black);
            }
            made->emplace_back(QPixmap::fromImage(swatch));
        }
        return made;
    }();
    return *swatches;
}

}  // namespace

void DrawColourListItem(QPainter &p, const QRect &r, int index, const ColourListLayout &layout)
{
    // 1. The item's background.
    p.fillRect(r, p.brush());
    if (index < 0 || index >= int(NamedColours.size()))
        return;
    // 2. The name.
    p.drawText(QRect(layout.textLeft, r.top(), r.right() - layout.textLeft + 1, r.height()),
               Qt::AlignLeft | Qt::AlignTop, QLatin1String(NamedColours[index].name));
    // 3, 4. The swatch: black frame, filled with the entry's colour; the far edges excluded.
    const QRect swatch(QPoint(r.left() + 2, r.top() + 2), QPoint(layout.swatchRight - 1, r.top() + 12));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(winColor(NamedColours[index].value()));
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}

TComboBox *MakeColourList(QWidget *parent, const QString &name, ColourListLayout layout)
{
    auto *box = new TComboBox(parent, name);
    QStringList names;
    for (const NamedColour &c : NamedColours)
        names << QLatin1String(c.name);
    box->setItems(names);
    // The closed box shows the chosen colour as a swatch beside its name as well.
    const std::vector<QIcon> &swatches = Swatches();
    for (int i = 0; i < box->Count(); ++i)
        box->setItemIcon(i, swatches[std::size_t(i)]);
    box->setItemDelegate(new ColourItemDelegate(box, layout));
    box->setDropDownCount(22);
    return box;
}

}  // namespace ui
