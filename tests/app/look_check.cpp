#include "look_check.h"

#include "organiser/core/on_this_day.h"
#include "support/ini_keys.h"
#include "support/qt_app.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "ui/win_color.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTextDocument>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>

namespace looktest {

std::string nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName().toStdString();
    // An unnamed part of a named control: "Owner/ClassName".
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName().toStdString() + "/" + w->metaObject()->className();
    return w->metaObject()->className();
}

bool seen(QWidget *w, QWidget *window)
{
    if (!w->isVisibleTo(window))
        return false;
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(p))
            return false;  // the rows of lists and memos scroll: not fixed texts
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return r.intersects(window->rect());
}

QRect visibleIn(QWidget *w, QWidget *window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

QRect windowRect(QWidget *w, QWidget *window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

namespace {

// ---- Colour arithmetic (relative luminance and contrast ratio as the WCAG defines them) ----

double channel(int c)
{
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double s = i / 255.0;
            t[std::size_t(i)] = s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return linear[std::size_t(c & 0xFF)];
}

double luminance(QRgb c)
{
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(QRgb c) { return QColor(c).name().toStdString(); }

// ---- The texts of a window ----

// One text a control draws: where (in the window's coordinates), in what colour, and how much
// room it needs against how much it has.
struct Text {
    QWidget *control = nullptr;
    std::string name;
    QString text;
    QRect box;       // where the text is drawn, cut to the control
    QColor colour;   // invalid: not measured (disabled text, fields the style draws)
    int needed = 0;  // width the whole text needs
    int room = 0;    // width the control gives it
    bool shownFromEnd = false;
};

QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument d;
    d.setHtml(text);
    return d.toPlainText();
}

QRect inWindow(QWidget *w, QWidget *window, const QRect &r) { return r.translated(w->mapTo(window, QPoint(0, 0))); }

QColor shownColour(QWidget *w, QPalette::ColorRole role)
{
    return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, role);
}

void addLabel(std::vector<Text> &out, QLabel *label, QWidget *window)
{
    if (!label->pixmap().isNull())
        return;
    auto *t = qobject_cast<ui::TLabel *>(label);
    const QString full = t ? ui::stripAccelerators(t->Caption()) : plain(label->text());
    if (full.trimmed().isEmpty())
        return;
    const QRect inside = label->contentsRect();
    const QFontMetrics fm(label->font());
    const bool wraps = label->wordWrap();
    const int flags = int(label->alignment()) | (wraps ? int(Qt::TextWordWrap) : 0);
    Text x;
    x.control = label;
    x.name = nameOf(label);
    x.text = full;
    x.box = inWindow(label, window, fm.boundingRect(inside, flags, plain(label->text())) & inside);
    x.colour = label->isEnabled() ? shownColour(label, label->foregroundRole()) : QColor();
    if (wraps) {
        // Lines that do not fit the height are cut off at the bottom.
        x.needed = fm.boundingRect(QRect(0, 0, inside.width(), 100000), flags, full).height();
        x.room = inside.height() + fm.descent();
        if (x.needed <= x.room)
            x.needed = x.room = 0;
    } else {
        // Blanks that end a line draw nothing, nor do blanks that open one aligned right or
        // centred (they are what gets cut when the label is short).
        const bool fromLeft = (label->alignment() & Qt::AlignHorizontal_Mask) & (Qt::AlignLeft | Qt::AlignJustify);
        int widest = 0;
        for (QString line : full.split(QLatin1Char('\n'))) {
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            if (!fromLeft)
                line = line.trimmed();
            widest = std::max(widest, fm.horizontalAdvance(line));
        }
        x.needed = widest;
        x.room = inside.width();
    }
    out.push_back(x);
}

void addButton(std::vector<Text> &out, QAbstractButton *b, QWidget *window)
{
    const QString text = ui::stripAccelerators(b->text());
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics fm(b->font());
    Text x;
    x.control = b;
    x.name = nameOf(b);
    x.text = text;
    if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
        // The caption is drawn on the parent's background, beside the box.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(
            qobject_cast<QCheckBox *>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        const QRect drawn = fm.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, text) & room;
        x.box = inWindow(b, window, drawn);
        x.colour = b->isEnabled() ? shownColour(b, b->foregroundRole()) : QColor();
        x.needed = fm.horizontalAdvance(x.text);
        x.room = room.width();
    } else {
        // A push or tool button draws its caption on its own face.
        const bool iconOnly = qobject_cast<QToolButton *>(b) &&
                              static_cast<QToolButton *>(b)->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                              !b->icon().isNull();
        if (iconOnly)
            return;
        int widest = 0;
        for (const QString &line : x.text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
        // The caption may run over the face's padding, not past its frame.
        x.needed = widest + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        x.room = b->width() - 2;
        // Measured against the face behind the caption (the face is drawn without it).
        const QRect face = b->rect().adjusted(3, 3, -3, -3);
        const QRect caption = fm.boundingRect(face, Qt::AlignCenter, x.text) & face;
        x.box = inWindow(b, window, caption.isEmpty() ? face : caption);
        x.colour = b->isEnabled() ? shownColour(b, b->foregroundRole()) : QColor();
    }
    out.push_back(x);
}

void addGroupBox(std::vector<Text> &out, QGroupBox *g, QWidget *window)
{
    if (g->title().trimmed().isEmpty())
        return;
    const QFontMetrics fm(g->font());
    Text x;
    x.control = g;
    x.name = nameOf(g);
    x.text = ui::stripAccelerators(g->title());
    x.needed = fm.horizontalAdvance(x.text);
    x.room = g->width() - 12;
    x.box = inWindow(g, window, QRect(8, 0, std::min(x.needed, x.room), fm.height()));
    out.push_back(x);
}

void addLineEdit(std::vector<Text> &out, QLineEdit *e, QWidget *window)
{
    if (e->text().isEmpty() || e->hasFocus() || e->echoMode() != QLineEdit::Normal)
        return;
    const QFontMetrics fm(e->font());
    Text x;
    x.control = e;
    x.name = nameOf(e);
    x.text = e->text();
    // A field may scroll its text, but one not being typed in shows the start of it, and one
    // that cannot be typed in shows all of it: its text can be neither scrolled nor read.
    const int room = e->contentsRect().width() - 6;
    x.shownFromEnd = fm.horizontalAdvance(e->text()) > room && e->cursorPosition() > 0;
    if (e->isReadOnly()) {
        x.needed = fm.horizontalAdvance(e->text());
        x.room = room;
    }
    x.box = inWindow(e, window, e->rect().adjusted(2, 2, -2, -2));
    out.push_back(x);
}

void addComboBox(std::vector<Text> &out, QComboBox *c, QWidget *window)
{
    if (c->isEditable() || c->currentText().isEmpty())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    Text x;
    x.control = c;
    x.name = nameOf(c);
    // A closed box shows its whole label: ours end a label too wide for them in an ellipsis,
    // which hides the rest of it ("... Istanbul, Ri..."). Their open lists show every label
    // whole too (checkComboLists).
    x.text = c->currentText();
    x.needed = QFontMetrics(c->font()).horizontalAdvance(x.text);
    x.room = field.width();
    x.box = inWindow(c, window, field);
    out.push_back(x);
}

void addTabs(std::vector<Text> &out, ui::TPageControl *pc, QWidget *window)
{
    const QFontMetrics fm(pc->font());
    for (int i = 0; i < pc->PageCount(); ++i) {
        const QRect r = pc->TabRect(i);
        if (r.isEmpty())
            continue;
        Text x;
        x.control = pc;
        x.name = nameOf(pc) + " tab " + std::to_string(i);
        x.text = ui::stripAccelerators(pc->Pages(i)->Caption());
        x.needed = fm.horizontalAdvance(x.text) + 6;
        x.room = r.width();
        x.box = inWindow(pc, window, r.adjusted(3, 3, -3, -3));
        out.push_back(x);
    }
}

std::vector<Text> textsOf(QWidget *window, QWidget *within)
{
    std::vector<Text> out;
    QList<QWidget *> all = within->findChildren<QWidget *>();
    all.prepend(within);
    for (QWidget *w : all) {
        if (!seen(w, window))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            addLabel(out, l, window);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            addButton(out, b, window);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            addGroupBox(out, g, window);
        else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (!qobject_cast<QComboBox *>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                addLineEdit(out, e, window);
        } else if (auto *c = qobject_cast<QComboBox *>(w))
            addComboBox(out, c, window);
        else if (auto *pc = qobject_cast<ui::TPageControl *>(w))
            addTabs(out, pc, window);
    }
    return out;
}

// ---- The look of one window (or one page of it) ----

const char *faultName(Fault f)
{
    switch (f) {
    case Fault::Cut: return "cut";
    case Fault::ShownFromEnd: return "shown from its end";
    case Fault::Overlap: return "overlap";
    case Fault::Contrast: return "contrast";
    case Fault::BlankPicture: return "blank picture";
    case Fault::ShortBackground: return "short background";
    case Fault::Uneven: return "uneven";
    }
    return "";
}

// The window as drawn, and drawn again with every checked text in a transparent colour: the
// second picture is what lies behind each text.
struct Pictures {
    QImage shown, behind;
};

Pictures grabBoth(QWidget *window, const std::vector<Text> &texts)
{
    Pictures p;
    p.shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<std::pair<QWidget *, QPalette>> kept;
    std::set<QWidget *> done;
    for (const Text &t : texts) {
        if (!t.colour.isValid() || !done.insert(t.control).second)
            continue;
        kept.emplace_back(t.control, t.control->palette());
        QPalette clear = t.control->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            clear.setColor(group, t.control->foregroundRole(), Qt::transparent);
        t.control->setPalette(clear);
    }
    p.behind = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (auto &[w, palette] : kept)
        w->setPalette(palette);
    return p;
}

// The least contrast of a text against what lies behind it.
constexpr double kLeastContrast = 4.5;

// Where a text's letters are drawn within the box laid out for it: the pixels the text changes.
// A control's box may take in its frame, a button's picture beside the caption or the bevel of
// a panel; those are not behind the letters. The laid-out box when the text draws nothing there.
QRect drawnBox(const QRect &laid, const Pictures &pictures)
{
    int left = laid.right() + 1, top = laid.bottom() + 1, right = laid.left() - 1, bottom = laid.top() - 1;
    for (int y = laid.top(); y <= laid.bottom(); ++y)
        for (int x = laid.left(); x <= laid.right(); ++x)
            if (pictures.shown.pixel(x, y) != pictures.behind.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right >= left ? QRect(QPoint(left, top), QPoint(right, bottom)) : laid;
}

void checkTexts(Look &look, QWidget *window, const std::vector<Text> &texts, const Pictures &pictures)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Text &t = texts[i];
        const std::string quoted = "\"" + t.text.left(60).toStdString() + "\"";
        if (t.needed > t.room) {
            std::ostringstream s;
            s << quoted << " is cut: it needs " << t.needed << " px and has " << t.room;
            look.fault(t.name, Fault::Cut, s.str());
        }
        if (const QRect shown = visibleIn(t.control, window); !t.box.isEmpty() && !shown.contains(t.box)) {
            std::ostringstream s;
            s << quoted << " is drawn at " << t.box.x() << "," << t.box.y() << " " << t.box.width() << "x"
              << t.box.height() << " where its control shows only " << shown.x() << "," << shown.y() << " "
              << shown.width() << "x" << shown.height() << ": it is cut";
            look.fault(t.name, Fault::Cut, s.str());
        }
        if (t.shownFromEnd)
            look.fault(t.name, Fault::ShownFromEnd, quoted + " is shown from its end, its start hidden");
        // Overlaps between texts of different controls (a control's parts are one text).
        for (std::size_t j = 0; j < i; ++j) {
            const Text &o = texts[j];
            if (o.control == t.control || o.control->isAncestorOf(t.control) || t.control->isAncestorOf(o.control))
                continue;
            const QRect both = t.box.adjusted(1, 1, -1, -1) & o.box.adjusted(1, 1, -1, -1);
            if (!both.isEmpty()) {
                std::ostringstream s;
                s << quoted << " runs into " << o.name << " \"" << o.text.left(40).toStdString() << "\" at " << both.x()
                  << "," << both.y() << " (" << both.width() << "x" << both.height() << ")";
                look.fault(t.name, Fault::Overlap, s.str());
            }
        }
        // Contrast: the text's colour against the pixels behind its box. Silver is the calendars'
        // colour for the days of the months before and after: meant to recede, as disabled text.
        if (!t.colour.isValid() || t.colour.alpha() < 255 || t.colour == ui::winColor(ui::clSilver))
            continue;
        const QRect box = drawnBox(t.box & pictures.behind.rect(), pictures);
        if (box.width() < 2 || box.height() < 2)
            continue;
        std::vector<double> ratios;
        ratios.reserve(std::size_t(box.width()) * std::size_t(box.height()));
        const QRgb ink = t.colour.rgb();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ratios.push_back(contrast(ink, pictures.behind.pixel(x, y)));
        // 99 in 100 of the pixels behind the letters stand 4.5:1 against them (the WCAG rule for
        // text of normal size): a picture under a text is plain or gently graded there, and a
        // thing drawn under the letters (a bird, a star of a few pixels by a short word) counts.
        const std::size_t hundredth = ratios.size() / 100;
        std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(hundredth), ratios.end());
        const double ratio = ratios[hundredth];
        if (ratio < kLeastContrast) {
            const QPoint mid = box.center();
            std::ostringstream s;
            s.precision(2);
            s << std::fixed << quoted << " in " << hex(ink) << " stands " << ratio << ":1 against what is behind it ("
              << hex(pictures.behind.pixel(mid)) << " at its middle " << mid.x() << "," << mid.y() << "); "
              << kLeastContrast << ":1 needed";
            look.fault(t.name, Fault::Contrast, s.str());
        }
    }
}

// ---- Glyphs inside their frames ----

// The pixels a label's letters cover, descenders and accents included, in the window's
// coordinates: the label drawn again, taller by a few lines on the side its text may run past
// (the text keeps its place), once as it is and once in a transparent colour. A pixel counts
// when kInked of 255 of it is covered: by default a quarter, so that fainter edges of the
// letters are not seen as cut.
QRect inkOf(QLabel *label, QWidget *window, int kInked = 64)
{
    const int more = 3 * QFontMetrics(label->font()).height();
    const QRect kept = label->geometry();
    const Qt::Alignment v = label->alignment() & Qt::AlignVertical_Mask;
    const QRect grown = v & Qt::AlignBottom    ? kept.adjusted(0, -2 * more, 0, 0)
                        : v & Qt::AlignVCenter ? kept.adjusted(0, -more, 0, more)
                                               : kept.adjusted(0, 0, 0, 2 * more);
    const bool wasUpdating = label->updatesEnabled();
    label->setUpdatesEnabled(false);
    label->setGeometry(grown);
    auto drawn = [label](const QPalette &palette) {
        const QPalette kept = label->palette();
        label->setPalette(palette);
        QImage image(label->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        label->setPalette(kept);
        return image;
    };
    const QImage shown = drawn(label->palette());
    QPalette clear = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        clear.setColor(group, label->foregroundRole(), Qt::transparent);
    const QImage bare = drawn(clear);
    label->setGeometry(kept);
    label->setUpdatesEnabled(wasUpdating);
    QRect ink;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (std::abs(qAlpha(shown.pixel(x, y)) - qAlpha(bare.pixel(x, y))) >= kInked ||
                (qAlpha(shown.pixel(x, y)) >= kInked && shown.pixel(x, y) != bare.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty())
        return ink;
    return ink.translated(grown.topLeft() - kept.topLeft()).translated(label->mapTo(window, QPoint(0, 0)));
}

// The inside of a frame that holds a control, in the window's coordinates, and what draws it.
struct Frame {
    std::string name;
    QRect inside;
};

// The frames a text must keep inside: every panel, group box and framed control that holds the
// control, and the smallest outlined shape drawn under it (a band, a box) that holds its middle.
// A shape whose outline is its fill colour, or that is no larger than the control (a day's
// marker), draws no frame to keep inside.
std::vector<Frame> framesAround(QWidget *control, QWidget *window)
{
    std::vector<Frame> frames;
    for (QWidget *p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        QRect inside;
        if (auto *panel = qobject_cast<ui::TPanel *>(p)) {
            int edge = panel->BorderStyle() == ui::bsSingle ? 1 : 0;
            edge += (panel->BevelOuter() != ui::bvNone ? panel->BevelWidth() : 0) +
                    (panel->BevelInner() != ui::bvNone ? panel->BevelWidth() : 0);
            if (edge > 0)
                inside = panel->rect().adjusted(edge, edge, -edge, -edge);
        } else if (auto *group = qobject_cast<QGroupBox *>(p)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(group);
            opt.text = group->title();
            opt.subControls = QStyle::SC_GroupBoxFrame;
            const QRect frame =
                group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, group);
            if (!group->isFlat())
                inside = frame.adjusted(1, 1, -1, -1);
        } else if (auto *framed = qobject_cast<QFrame *>(p); framed && framed->frameWidth() > 0) {
            inside = framed->contentsRect();
        }
        if (!inside.isNull())
            frames.push_back({nameOf(p), inside.translated(p->mapTo(window, QPoint(0, 0)))});
    }
    const QRect own = windowRect(control, window);
    const ui::TShape *best = nullptr;
    QRect bestInside;
    for (ui::TShape *shape : window->findChildren<ui::TShape *>()) {
        if (!seen(shape, window) || shape->isAncestorOf(control))
            continue;
        const QRect r = windowRect(shape, window);
        if (!r.contains(own.center()) || r.width() * r.height() <= own.width() * own.height())
            continue;
        const bool outlined =
            shape->PenWidth() > 0 && shape->PenStyle() != ui::psClear && shape->PenColor() != shape->BrushColor();
        const int edge = outlined ? shape->PenWidth() : 0;
        if (!best || r.width() * r.height() < best->width() * best->height()) {
            best = shape;
            bestInside = r.adjusted(edge, edge, -edge, -edge);
        }
    }
    if (best)
        frames.push_back({nameOf(const_cast<ui::TShape *>(best)), bestInside});
    return frames;
}

// Every label's letters, descenders included, lie inside each frame around it: a line at the
// foot of a band or panel keeps its "g", "p" and "y" clear of the frame's edge. (Texts already
// too wide for their control are told once, above.)
void checkGlyphs(Look &look, QWidget *window, const std::vector<Text> &texts, const std::vector<QRect> &inks)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Text &t = texts[i];
        auto *label = qobject_cast<QLabel *>(t.control);
        const QRect &ink = inks[i];
        if (!label || t.needed > t.room || ink.isEmpty())
            continue;

        const std::string quoted = "\"" + t.text.left(60).toStdString() + "\"";
        auto tell = [&](const std::string &edge, const QRect &inside) {
            std::ostringstream s;
            s << quoted << " inks " << ink.x() << "," << ink.y() << " to " << ink.right() << "," << ink.bottom()
              << " where " << edge << " ends at " << inside.x() << "," << inside.y() << " to " << inside.right() << ","
              << inside.bottom() << ": its letters are cut";
            look.fault(t.name, Fault::Cut, s.str());
        };
        for (const Frame &frame : framesAround(label, window))
            if (!frame.inside.contains(ink)) {
                tell("the inside of " + frame.name, frame.inside);
                break;
            }
        // A window the window manager draws no frame round ends at its own edge: a letter that
        // touches it, even with its faintest pixel, reads as cut there.
        if (window->isWindow() && (window->windowFlags() & Qt::FramelessWindowHint)) {
            const QRect inside = window->rect().adjusted(1, 1, -1, -1);
            const QRect faint = inkOf(label, window, 1);
            if (!inside.contains(faint)) {
                std::ostringstream s;
                s << quoted << " inks " << faint.x() << "," << faint.y() << " to " << faint.right() << ","
                  << faint.bottom() << " in a borderless window of " << window->width() << "x" << window->height()
                  << ": its letters touch the window's edge";
                look.fault(t.name, Fault::Cut, s.str());
            }
        }
    }
}

// The letters of each label (empty for the texts of other controls), in the window's
// coordinates.
std::vector<QRect> inksOf(QWidget *window, const std::vector<Text> &texts)
{
    std::vector<QRect> inks;
    inks.reserve(texts.size());
    for (const Text &t : texts) {
        auto *label = qobject_cast<QLabel *>(t.control);
        inks.push_back(label ? inkOf(label, window) : QRect());
    }
    return inks;
}

// Texts of different labels side by side on one line stand at least a word space apart (a
// quarter of the letters' size, as common faces set their blank, in the smaller of the two
// fonts): closer, the letters of neighbouring cells run together and read as one text
// ("TuWe", a Sunday's "6" beside week "49" as "649").
void checkApart(Look &look, const std::vector<Text> &texts, const std::vector<QRect> &inks)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const QRect &a = inks[i], &b = inks[j];
            if (a.isEmpty() || b.isEmpty() || texts[i].control == texts[j].control)
                continue;
            const bool sameLine = a.top() <= b.bottom() && b.top() <= a.bottom();
            if (!sameLine)
                continue;
            const int gap = std::max(a.left(), b.left()) - std::min(a.right(), b.right()) - 1;
            const int size = std::min(QFontInfo(texts[i].control->font()).pixelSize(),
                                      QFontInfo(texts[j].control->font()).pixelSize());
            const int wordSpace = (size + 3) / 4;
            if (gap >= wordSpace)
                continue;
            std::ostringstream s;
            s << "\"" << texts[i].text.left(40).toStdString() << "\" stands " << gap << " px from " << texts[j].name
              << " \"" << texts[j].text.left(40).toStdString() << "\" on its line, less than a word space ("
              << wordSpace << " px): the two read as one";
            look.fault(texts[i].name, Fault::Overlap, s.str());
        }
    }
}

// Where a label writes the baseline of its text's first line, in its own coordinates.
int baselineOf(const QLabel *label)
{
    const QFontMetrics fm(label->font());
    const QRect inside = label->contentsRect();
    const Qt::Alignment v = label->alignment() & Qt::AlignVertical_Mask;
    if (v & Qt::AlignBottom)
        return inside.bottom() + 1 - fm.descent();
    if (v & Qt::AlignVCenter)
        return inside.top() + (inside.height() - fm.height()) / 2 + fm.ascent();
    return inside.top() + fm.ascent();
}

// The labels of a row of a grid (cells of one size side by side on one line, in one face, such
// as a month's weekday names) write their texts in one size on one baseline: a name shrunk on
// its own to fit its cell reads smaller and higher than its neighbours.
void checkEvenRows(Look &look, const std::vector<Text> &texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto *a = qobject_cast<QLabel *>(texts[i].control);
        for (std::size_t j = 0; j < i && a; ++j) {
            auto *b = qobject_cast<QLabel *>(texts[j].control);
            if (!b || a->parentWidget() != b->parentWidget() || a->size() != b->size() || a->y() != b->y() ||
                a->alignment() != b->alignment() || std::abs(a->x() - b->x()) > 2 * a->width() ||
                QFontInfo(a->font()).family() != QFontInfo(b->font()).family())
                continue;
            const int sizeA = QFontInfo(a->font()).pixelSize(), sizeB = QFontInfo(b->font()).pixelSize();
            const int lineA = baselineOf(a), lineB = baselineOf(b);
            if (sizeA == sizeB && lineA == lineB)
                continue;
            std::ostringstream s;
            s << "\"" << texts[i].text.left(40).toStdString() << "\" is written " << sizeA << " px high on line "
              << lineA << " beside " << texts[j].name << " \"" << texts[j].text.left(40).toStdString() << "\", "
              << sizeB << " px high on line " << lineB << ": one row of a grid in two sizes";
            look.fault(texts[i].name, Fault::Uneven, s.str());
        }
    }
}

}  // namespace

namespace {

// Faults found and left for now, each with the reason it stays: the window or page, the
// control and the kind of fault. None is left at present.
struct Known {
    const char *surface, *control;
    Fault kind;
    const char *reason;
};
const std::vector<Known> kKnown = {};

bool known(const Look &look, const Found &f)
{
    for (const Known &k : kKnown)
        if (look.surface == k.surface && f.control == k.control && f.kind == k.kind)
            return true;
    return false;
}

}  // namespace

void report(const Look &look)
{
    std::string all;
    int count = 0;
    for (const Found &f : look.faults) {
        if (known(look, f))
            continue;
        ++count;
        all += "\n  " + f.control + " [" + faultName(f.kind) + "] " + f.what;
    }
    EXPECT_EQ(count, 0) << look.surface << " (" << look.how << "): " << count << " fault(s):" << all;
}

Look lookAt(QWidget *window, QWidget *within, const std::string &surface, const std::string &how)
{
    QApplication::processEvents();
    Look look{surface, how, {}};
    const std::vector<Text> texts = textsOf(window, within);
    const Pictures pictures = grabBoth(window, texts);
    // To look at what was checked: VELMIRO_VISUAL_SHOTS=<folder> keeps each picture.
    const QString shots = qEnvironmentVariable("VELMIRO_VISUAL_SHOTS");
    if (!shots.isEmpty())
        pictures.shown.save(shots + QLatin1Char('/') + QString::fromStdString(surface + " " + how) + ".png");
    checkTexts(look, window, texts, pictures);
    const std::vector<QRect> inks = inksOf(window, texts);
    checkGlyphs(look, window, texts, inks);
    checkApart(look, texts, inks);
    checkEvenRows(look, texts);
    checkScrolledTexts(look, window, within);
    checkColumns(look, window, within);
    checkListRows(look, window, within);
    checkButtonPictures(look, window, within);
    checkInside(look, window, within);
    checkFrames(look, window, within);
    checkUncovered(look, window, within);
    checkComboLists(look, window, within);
    return look;
}

}  // namespace looktest
