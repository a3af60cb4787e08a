// The checks of a window's controls beyond their texts: lists and memos that show or scroll to
// each line, pictures on buttons, controls inside their holders and uncovered, open lists, and
// a page's background picture.
#include "look_check.h"

#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/lists.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace looktest {

// ---- Texts that scroll: memos and lists ----

// A memo or list shows each line whole, or lets it be scrolled to: a line wider than the view
// wraps or has a horizontal scroll bar, and lines below the view have a vertical one.
void checkScrolledTexts(Look &look, QWidget *window, QWidget *within)
{
    for (QAbstractScrollArea *area : within->findChildren<QAbstractScrollArea *>()) {
        if (!seen(area, window))
            continue;
        const QRect view = area->viewport()->rect();
        const bool across = area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const bool down = area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const QFontMetrics fm(area->font());
        std::ostringstream s;
        if (auto *memo = qobject_cast<QPlainTextEdit *>(area)) {
            const int margin = 2 * int(std::ceil(memo->document()->documentMargin()));
            const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
            const bool wraps = memo->lineWrapMode() != QPlainTextEdit::NoWrap;
            int rows = 0;
            for (const QString &line : lines) {
                const int width = fm.horizontalAdvance(line);
                if (!wraps && !across && width + margin > view.width()) {
                    s << "\"" << line.left(60).toStdString() << "\" needs " << width + margin
                      << " px and the view shows " << view.width()
                      << ", with neither a wrap nor a horizontal scroll bar";
                    look.fault(nameOf(area), Fault::Cut, s.str());
                    rows = -1;
                    break;
                }
                rows += wraps ? std::max(1, fm.boundingRect(QRect(0, 0, view.width() - margin, 100000),
                                                            Qt::TextWordWrap, line)
                                                    .height() /
                                                fm.lineSpacing())
                              : 1;
            }
            if (rows >= 0 && !down && rows * fm.lineSpacing() + margin > view.height() &&
                !memo->toPlainText().trimmed().isEmpty()) {
                s << rows << " rows of text need " << rows * fm.lineSpacing() + margin << " px and the view shows "
                  << view.height() << ", without a vertical scroll bar";
                look.fault(nameOf(area), Fault::Cut, s.str());
            }
        } else if (auto *list = qobject_cast<QListWidget *>(area); list && !across) {
            for (int i = 0; i < list->count(); ++i) {
                const int width =
                    list->visualItemRect(list->item(i)).left() + fm.horizontalAdvance(list->item(i)->text()) + 4;
                if (width > view.width()) {
                    s << "row \"" << list->item(i)->text().left(60).toStdString() << "\" needs " << width
                      << " px and the view shows " << view.width() << ", without a horizontal scroll bar";
                    look.fault(nameOf(area), Fault::Cut, s.str());
                    break;
                }
            }
        }
    }
}

// A list in columns (a tree view with headings) shows each column inside its view, and each
// column's heading and texts whole within the column; its rows may scroll down.
void checkColumns(Look &look, QWidget *window, QWidget *within)
{
    for (QTreeView *tree : within->findChildren<QTreeView *>()) {
        if (!seen(tree, window) || tree->isHeaderHidden() || !tree->model())
            continue;
        const QHeaderView *header = tree->header();
        const QAbstractItemModel *model = tree->model();
        const int view = tree->viewport()->width();
        const QFontMetrics fm(tree->font());
        const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int left = header->sectionViewportPosition(column), width = header->sectionSize(column);
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            std::ostringstream s;
            s << "column \"" << heading.toStdString() << "\" ";
            if (left < 0 || left + width > view) {
                s << "lies at " << left << " to " << left + width << " in a view of " << view
                  << ": it is cut at the view's edge";
                look.fault(nameOf(tree), Fault::Cut, s.str());
                continue;
            }
            // The heading's sort mark and margins take some 20 pixels beside its words.
            if (fm.horizontalAdvance(heading) + 20 > width) {
                s << "is " << width << " px wide and its heading needs " << fm.horizontalAdvance(heading) + 20;
                look.fault(nameOf(tree), Fault::Cut, s.str());
                continue;
            }
            for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, column, tree->rootIndex());
                const QString text = index.data().toString();
                const bool icon = !index.data(Qt::DecorationRole).isNull();
                const int needed = fm.horizontalAdvance(text) + margin + (icon ? tree->iconSize().width() + 4 : 0);
                if (needed > width) {
                    s << "is " << width << " px wide and its row \"" << text.left(60).toStdString() << "\" needs "
                      << needed;
                    look.fault(nameOf(tree), Fault::Cut, s.str());
                    break;
                }
            }
        }
    }
}

// A list view's rows (a file chooser's list of names) each have the room their picture and text
// need: a row given less shortens its text with an ellipsis. (The rows of our own lists are
// checked against their view above.)
void checkListRows(Look &look, QWidget *window, QWidget *within)
{
    for (QListView *list : within->findChildren<QListView *>()) {
        if (!seen(list, window) || qobject_cast<QListWidget *>(list) || !list->model())
            continue;
        const QAbstractItemModel *model = list->model();
        const QFontMetrics fm(list->font());
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            const QString text = index.data().toString();
            const bool icon = !index.data(Qt::DecorationRole).isNull();
            const int needed = fm.horizontalAdvance(text) + margin + (icon ? list->iconSize().width() + 4 : 0);
            const int given = list->visualRect(index).width();
            if (needed > given) {
                std::ostringstream s;
                s << "row \"" << text.left(60).toStdString() << "\" is given " << given << " px and needs " << needed;
                look.fault(nameOf(list), Fault::Cut, s.str());
                break;
            }
        }
    }
}

namespace {

// The room a button gives its picture: its face inside the frame.
QRect faceOf(QAbstractButton *b)
{
    if (auto *tool = qobject_cast<QToolButton *>(b)) {
        QStyleOptionToolButton opt;
        opt.initFrom(tool);
        QRect face = b->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, b);
        if (!tool->autoRaise())
            face -= QMargins(1, 1, 1, 1) * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        return face;
    }
    QStyleOptionButton opt;
    opt.initFrom(b);
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
}

}  // namespace

// Pictures on buttons: a picture given to a button shows, and a button that shows only its
// picture shows all of it, a pixel clear of its frame on every side.
void checkButtonPictures(Look &look, QWidget *window, QWidget *within)
{
    for (QAbstractButton *b : within->findChildren<QAbstractButton *>()) {
        if (!seen(b, window))
            continue;
        auto *tool = qobject_cast<ui::TToolButton *>(b);
        const bool wanted = !b->icon().isNull() || (tool && tool->ImageIndex() >= 0);
        if (!wanted)
            continue;
        const QSize size = b->iconSize().isValid() ? b->iconSize() : QSize(16, 16);
        const QImage icon = b->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        QRect inked;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) > 0) {
                    ++drawn;
                    inked |= QRect(x, y, 1, 1);
                }
        if (drawn <= 16) {
            look.fault(nameOf(b), Fault::BlankPicture,
                       "shows its picture blank (" + std::to_string(drawn) + " pixels drawn)");
            continue;
        }
        const bool pictureOnly = tool ? tool->toolButtonStyle() == Qt::ToolButtonIconOnly || b->text().isEmpty()
                                      : b->text().trimmed().isEmpty();
        const QRect face = faceOf(b);
        if (pictureOnly && (inked.width() + 2 > face.width() || inked.height() + 2 > face.height())) {
            std::ostringstream s;
            s << "draws a picture of " << inked.width() << "x" << inked.height() << " pixels on a face of "
              << face.width() << "x" << face.height() << " inside its frame: the picture runs into the frame";
            look.fault(nameOf(b), Fault::Cut, s.str());
        }
    }
}

namespace {

// A button, box or field the user acts on (the field inside a box is the box's own).
bool isControl(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
           (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()) &&
            !qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
}

}  // namespace

// Every button and field lies wholly inside the controls that hold it and inside the window: a
// part past an edge is not drawn.
void checkInside(Look &look, QWidget *window, QWidget *within)
{
    for (QWidget *w : within->findChildren<QWidget *>()) {
        if (!isControl(w) || !seen(w, window))
            continue;
        const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
        const QRect shown = visibleIn(w, window);
        if (shown != whole) {
            std::ostringstream s;
            s << "lies at " << whole.x() << "," << whole.y() << " " << whole.width() << "x" << whole.height()
              << " in the window, of which " << shown.width() << "x" << shown.height()
              << " is inside the controls that hold it: the rest is cut";
            look.fault(nameOf(w), Fault::Cut, s.str());
        }
    }
}

// Every frame drawn round texts (an outlined shape) lies wholly inside the window and the
// controls that hold it: of a frame wider than its window, the edge past the window is not
// drawn. A shape whose outline is its fill colour draws no frame.
void checkFrames(Look &look, QWidget *window, QWidget *within)
{
    for (ui::TShape *shape : within->findChildren<ui::TShape *>()) {
        if (!seen(shape, window) || shape->PenWidth() <= 0 || shape->PenStyle() == ui::psClear ||
            (shape->BrushStyle() != ui::bsClear && shape->PenColor() == shape->BrushColor()))
            continue;
        const QRect whole = windowRect(shape, window);
        const QRect shown = visibleIn(shape, window);
        if (shown == whole)
            continue;
        std::ostringstream s;
        s << "frames " << whole.x() << "," << whole.y() << " " << whole.width() << "x" << whole.height()
          << " in a window of " << window->width() << "x" << window->height() << ", of which " << shown.width() << "x"
          << shown.height() << " is inside the window and the controls that hold it: its edge past them is not drawn";
        look.fault(nameOf(shape), Fault::Cut, s.str());
    }
}

namespace {

// Where a label draws its text, in its own coordinates; empty for other controls and for a
// label without text.
QRect textBox(QWidget *w)
{
    auto *label = qobject_cast<QLabel *>(w);
    if (!label || !label->pixmap().isNull() || label->text().trimmed().isEmpty())
        return {};
    const QRect inside = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return QFontMetrics(label->font()).boundingRect(inside, flags, label->text()) & inside;
}

}  // namespace

// No button, field or text lies under another control drawn over it: a panel, field, bar or
// button that stands above it among the controls of one holder hides the part they share.
// (Controls the pointer passes through, such as a readout over a map, draw no background.)
void checkUncovered(Look &look, QWidget *window, QWidget *within)
{
    for (QWidget *w : within->findChildren<QWidget *>()) {
        const QRect text = textBox(w);
        if ((!isControl(w) && text.isEmpty()) || !seen(w, window))
            continue;
        const QRect whole = text.isEmpty() ? windowRect(w, window) : text.translated(w->mapTo(window, QPoint(0, 0)));
        bool told = false;
        for (QWidget *n = w; n != window && n->parentWidget() && !told; n = n->parentWidget()) {
            const QObjectList &order = n->parentWidget()->children();
            for (qsizetype i = order.indexOf(n) + 1; i < order.size() && !told; ++i) {
                auto *above = qobject_cast<QWidget *>(order[i]);
                // A dialog's size grip draws its few dots in the window's corner over whatever
                // lies there.
                if (!above || above->isWindow() || !above->isVisibleTo(window) || qobject_cast<QLabel *>(above) ||
                    qobject_cast<ui::TShape *>(above) || qobject_cast<QSizeGrip *>(above) ||
                    above->testAttribute(Qt::WA_TransparentForMouseEvents))
                    continue;
                const QRect over(above->mapTo(window, QPoint(0, 0)), above->size());
                const QRect shared = whole & over;
                // A smaller field laid wholly within a larger one stands in its place (degrees
                // and minutes over a decimal box): the larger one is not meant to be read then.
                if (shared.isEmpty() || (text.isEmpty() && whole.contains(over)))
                    continue;
                std::ostringstream s;
                s << "lies at " << whole.x() << "," << whole.y() << " " << whole.width() << "x" << whole.height()
                  << " under " << nameOf(above) << ", which hides " << shared.width() << "x" << shared.height()
                  << " of it";
                look.fault(nameOf(w), Fault::Overlap, s.str());
                told = true;
            }
        }
    }
}

// A box whose closed field shortens its label opens a list that shows every label whole.
void checkComboLists(Look &look, QWidget *window, QWidget *within)
{
    for (ui::TComboBox *c : within->findChildren<ui::TComboBox *>()) {
        if (!seen(c, window) || c->isEditable() || c->ShownText() == c->currentText())
            continue;
        c->showPopup();
        QApplication::processEvents();
        QAbstractItemView *list = c->view();
        const int room = list->viewport()->width();
        const QFontMetrics fm(list->font());
        int widest = 0;
        QString longest;
        for (int i = 0; i < c->count(); ++i) {
            // A row writes its text a few pixels in from each side.
            const int needed = fm.horizontalAdvance(c->itemText(i)) + 8;
            if (needed > widest) {
                widest = needed;
                longest = c->itemText(i);
            }
        }
        c->hidePopup();
        QApplication::processEvents();
        if (widest > room) {
            std::ostringstream s;
            s << "shortens \"" << c->currentText().left(40).toStdString() << "\" and its open list is " << room
              << " px wide where \"" << longest.left(40).toStdString() << "\" needs " << widest;
            look.fault(nameOf(c), Fault::Cut, s.str());
        }
    }
}

namespace {

// The widest run of plain columns (or rows) at one edge of a picture: one colour top to bottom.
int plainEdge(const QImage &img, bool columns, bool fromEnd)
{
    const int lines = columns ? img.width() : img.height();
    const int along = columns ? img.height() : img.width();
    auto at = [&](int line, int k) { return columns ? img.pixel(line, k) : img.pixel(k, line); };
    int run = 0;
    for (int n = 0; n < lines; ++n) {
        const int line = fromEnd ? lines - 1 - n : n;
        const QRgb first = at(line, 0);
        bool flat = true;
        for (int k = 1; k < along && flat; ++k) {
            const QRgb c = at(line, k);
            flat = std::abs(qRed(c) - qRed(first)) + std::abs(qGreen(c) - qGreen(first)) +
                       std::abs(qBlue(c) - qBlue(first)) <=
                   12;
        }
        if (!flat)
            break;
        ++run;
    }
    return run;
}

void checkPictureCovers(Look &look, ui::TImage *image, const QRect &whole)
{
    const QRect r = image->geometry();
    std::ostringstream s;
    if (!r.contains(whole)) {
        s << "lies at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " on a page of "
          << whole.width() << "x" << whole.height() << ": the page shows past it";
        look.fault(nameOf(image), Fault::ShortBackground, s.str());
        return;
    }
    QImage drawn(image->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    image->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    const QImage part = drawn.copy(whole.translated(-r.topLeft()));
    int empty = 0;
    for (int y = 0; y < part.height(); y += 4)
        for (int x = 0; x < part.width(); x += 4)
            empty += qAlpha(part.pixel(x, y)) == 0;
    if (empty > 0) {
        s << "leaves part of the page undrawn (" << empty * 16 << " pixels)";
        look.fault(nameOf(image), Fault::ShortBackground, s.str());
        return;
    }
    const int right = plainEdge(part, true, true), left = plainEdge(part, true, false);
    const int bottom = plainEdge(part, false, true), top = plainEdge(part, false, false);
    const int widest = std::max({right, left, bottom, top});
    if (widest >= 12) {
        s << "draws a plain band " << widest << " px wide at its "
          << (widest == right    ? "right"
              : widest == left   ? "left"
              : widest == bottom ? "bottom"
                                 : "top")
          << " edge: the picture stops short of the page";
        look.fault(nameOf(image), Fault::ShortBackground, s.str());
    }
}

}  // namespace

// A page's background picture (the lowest picture covering most of the page) lies over the
// whole page, and what it draws has no plain band at an edge.
void checkBackground(Look &look, QWidget *page)
{
    // The page's own rectangle may be narrower than the room its page control gives it.
    const QRect whole = page->parentWidget()->rect().translated(-page->pos());
    for (QObject *o : page->children()) {
        auto *image = qobject_cast<ui::TImage *>(o);
        if (!image || !image->isVisibleTo(page) || image->Picture().isNull())
            continue;
        const QRect r = image->geometry();
        if ((r & whole).width() * (r & whole).height() * 2 < whole.width() * whole.height())
            continue;
        checkPictureCovers(look, image, whole);
        return;
    }
}

}  // namespace looktest
