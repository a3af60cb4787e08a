#include "platform/title_bar.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

// The title bar's parts beside the letters: the icon, or the three buttons, and their padding,
// on each side, and the clear pixels either side of the letters.
constexpr int kEachSide = 52;
constexpr int kBesideLetters = 4;

}  // namespace

int WindowWidthForTitle(const QString &title)
{
    QFont face(QStringLiteral("Sans"));
    face.setBold(true);
    face.setPixelSize(12);
    const double letters = QFontMetricsF(face).horizontalAdvance(title);
    return int(std::ceil(letters)) + kBesideLetters + 2 * kEachSide;
}

void WidenForTitles(QWidget *window, std::initializer_list<QString> titles)
{
    int needed = 0;
    for (const QString &title : titles)
        needed = qMax(needed, WindowWidthForTitle(title));
    const int added = needed - window->width();
    if (added <= 0)
        return;
    for (QObject *o : window->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            w->move(w->x() + added / 2, w->y());
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(needed);
    else {
        window->setMinimumWidth(needed);
        window->resize(needed, window->height());
    }
}

void KeepTitleWhole(QLayout *layout, const QString &title)
{
    if (!layout)
        return;
    const QMargins margins = layout->contentsMargins();
    const int width = WindowWidthForTitle(title) - margins.left() - margins.right();
    // An empty row as wide as that: the window's width follows its layout's least width.
    auto *room = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grid->addItem(room, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
    else
        layout->addItem(room);
}

}  // namespace platform
