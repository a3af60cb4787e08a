// What a user sees, checked on the drawn picture of every page and every window the program
// opens: each text whole in its control and clear of the other texts, each text at least 4.5:1
// against the pixels behind its letters, each page's background picture over the whole page,
// and each button picture drawn. A page is looked at twice: as the page the program starts on and as a
// page first shown after the start (its controls are made then).
#include "app/core/appearance_rules.h"
#include "app/help_window.h"
#include "app/page_table.h"
#include "organiser/core/on_this_day.h"
#include "organiser/event_dialog.h"
#include "platform/file_chooser.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "support/qt_app.h"
#include "support/test_files.h"
#include "support/window_openings.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "ui/win_color.h"
#include "utilities/convert_form.h"
#include "utilities/file_operations_form.h"
#include "utilities/financial_calculator.h"
#include "worldtime/analog_clock.h"
#include "worldtime/atomic_form.h"
#include "worldtime/compare_form.h"
#include "worldtime/desk_clock_form.h"
#include "worldtime/new_city_form.h"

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
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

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

QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument d;
    d.setHtml(text);
    return d.toPlainText();
}

// Whether a widget and all its parents up to the window are shown, and part of it lies inside
// the window.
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

QRect inWindow(QWidget *w, QWidget *window, const QRect &r) { return r.translated(w->mapTo(window, QPoint(0, 0))); }

// The part of a control the window shows, in the window's coordinates: a control is cut to
// each control that holds it and to the window.
QRect visibleIn(QWidget *w, QWidget *window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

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

enum class Fault { Cut, ShownFromEnd, Overlap, Contrast, BlankPicture, ShortBackground };

const char *faultName(Fault f)
{
    switch (f) {
    case Fault::Cut: return "cut";
    case Fault::ShownFromEnd: return "shown from its end";
    case Fault::Overlap: return "overlap";
    case Fault::Contrast: return "contrast";
    case Fault::BlankPicture: return "blank picture";
    case Fault::ShortBackground: return "short background";
    }
    return "";
}

struct Found {
    std::string control;
    Fault kind;
    std::string what;
};

struct Look {
    std::string surface;  // the page's sheet or the window
    std::string how;      // how it came to be shown
    std::vector<Found> faults;

    void fault(const std::string &control, Fault kind, const std::string &what)
    {
        faults.push_back({control, kind, what});
    }
};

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
// when a quarter of it is covered; fainter edges of the letters are not seen as cut.
QRect inkOf(QLabel *label, QWidget *window)
{
    constexpr int kInked = 64;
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

QRect windowRect(QWidget *w, QWidget *window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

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

// A button, box or field the user acts on (the field inside a box is the box's own).
bool isControl(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
           (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()) &&
            !qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
}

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

// No button or field lies under another control drawn over it: a panel, field or button that
// stands above it among the controls of one holder hides the part they share. (Controls the
// pointer passes through, such as a readout over a map, draw no background.)
void checkUncovered(Look &look, QWidget *window, QWidget *within)
{
    for (QWidget *w : within->findChildren<QWidget *>()) {
        if (!isControl(w) || !seen(w, window))
            continue;
        const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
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
                if (shared.isEmpty() || whole.contains(over))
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

// ---- The program, started on its own folder on a fixed day ----

// The states a start leaves the pages in: an ordinary day, and one with the longest texts the
// program shows from its own data and settings.
enum class Texts { Ordinary, Longest };

const char *textsName(Texts t) { return t == Texts::Ordinary ? "Ordinary" : "Longest"; }

// The day of a leap year whose On This Day notes (ten lines a day, Data\OTHISDAY.TXT) hold the
// widest line in the font given.
QDate widestOnThisDay(const QString &file, const QFont &font, int leapYear)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(in.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    const QFontMetrics fm(font);
    int widest = -1;
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const int w = fm.horizontalAdvance(lines[i]); w > widest) {
            widest = w;
            at = i;
        }
    return QDate(leapYear, 1, 1).addDays(at / 10);
}

struct Program {
    testsupport::FormFixture f{false};
    // A calendar font size of 0 keeps the stored one.
    explicit Program(int startPage = -1, Texts texts = Texts::Ordinary, int calendarFontPoints = 0)
    {
        // A day with long texts: a summer-time change in the events, a long date line.
        f.fake->clock->current = QDateTime(QDate(2026, 3, 29), QTime(10, 30, 0));
        testsupport::SetIniKey(f.fake->file("VL600.INI"), "Settings", "Times VL Used: ", "10");
        if (calendarFontPoints > 0)
            testsupport::SetIniKey(f.fake->file("VL600.INI"), "Fonts", "Font Size: 11",
                                   QString::number(calendarFontPoints));
        if (startPage >= 0)
            testsupport::SetIniKey(f.fake->file("VL600.INI"), "Settings", "Page Index: ", QString::number(startPage));
        if (texts == Texts::Longest)
            lengthen();
        f.start();
        QApplication::processEvents();
        if (texts == Texts::Longest)
            showWidestQuotation();
    }
    TForm1 &form() { return *f; }

    // The longest texts: the day of the widest On This Day line (in a leap year, where every
    // day has its notes) and a backup stamped on the longest weekday and month names with a
    // two-digit hour.
    void lengthen()
    {
        const QDate day = widestOnThisDay(f.fake->file("Data/OTHISDAY.TXT"), f->font(), 2028);
        ASSERT_TRUE(day.isValid());
        f.fake->clock->current = QDateTime(day, QTime(10, 58, 58));
        // The notes split into their day files, as the first start left them.
        ASSERT_EQ(organiser::SplitOnThisDayFiles(f.fake->file("On This Day"), f.fake->file("Data/OTHISDAY.TXT")),
                  QStringList());
        const QString stamp = f.fake->paths->windowsDir() + QStringLiteral("VL2003 BACKUP/DATA.INI");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(stamp).path()));
        testsupport::SetIniKey(stamp, "Data Backup", "Date: ", "Wednesday, 30 September 2026");
        testsupport::SetIniKey(stamp, "Data Backup", "Time: ", "23:58:58");
    }

    // The widest quotation of the shipped file on the Calendar page's foot.
    void showWidestQuotation()
    {
        TForm1 &w = form();
        const QFontMetrics fm(w.Label109->font());
        int widest = -1;
        for (int r = 0; r < w.QuoteFile.Size(); ++r)
            if (const int width = fm.horizontalAdvance(w.QuoteFile.Record(r).Quote); width > widest) {
                widest = width;
                w.QuoteFile.Position = r;
            }
        w.RecToForm();
        w.ShowQuoteOnCalendar();
        QApplication::processEvents();
    }
};

void lookAtPage(Program &p, int page, const std::string &how)
{
    ui::TPageControl *pages = p.form().PageControl1;
    if (pages->ActivePageIndex() != page)
        ui::userSelectTab(pages, page);
    // What a tab click starts runs to its end first (the About picture fades in a step per turn
    // of the event loop).
    for (int turn = 0; turn < 200; ++turn)
        QApplication::processEvents();
    ASSERT_EQ(pages->ActivePageIndex(), page);
    ui::TTabSheet *sheet = pages->Pages(page);
    Look look = lookAt(&p.form(), &p.form(), sheet->objectName().toStdString(), how);
    checkBackground(look, sheet);
    report(look);
}

class EveryPage : public ::testing::TestWithParam<std::tuple<int, Texts>> {};

TEST_P(EveryPage, StartedOnIt)
{
    const auto [page, texts] = GetParam();
    Program p(page, texts);
    lookAtPage(p, page, std::string("started on it, ") + textsName(texts) + " texts");
}

TEST_P(EveryPage, ShownAfterTheStart)
{
    const auto [page, texts] = GetParam();
    Program p(page == pgCalendar ? pgEvents : pgCalendar, texts);
    lookAtPage(p, page, std::string("shown after the start, ") + textsName(texts) + " texts");
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage,
                         ::testing::Combine(::testing::Range(0, int(PageCount)),
                                            ::testing::Values(Texts::Ordinary, Texts::Longest)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Texts>> &info) {
                             return std::string(PageTable()[std::size_t(std::get<0>(info.param))].sheetName) +
                                    textsName(std::get<1>(info.param));
                         });

// The three pages whose grids take the calendar font (the Calendar page, the Mini-View and the
// Options page's preview) at each size the Options page offers, each as the page started on and
// as one shown after the start: a day of March 2026 puts two-digit Sundays beside two-digit
// week numbers.
class CalendarFontSize : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(CalendarFontSize, KeepsTheGridsTextsWholeAndApart)
{
    const auto [page, points, startedOnIt] = GetParam();
    Program p(startedOnIt ? page : (page == pgCalendar ? pgEvents : pgCalendar), Texts::Ordinary, points);
    lookAtPage(p, page,
               std::string(startedOnIt ? "started on it" : "shown after the start") + ", calendar font " +
                   std::to_string(points) + " pt");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CalendarFontSize,
                         ::testing::Combine(::testing::Values(int(pgCalendar), int(pgMiniView), int(pgOptions)),
                                            ::testing::Range(app::kMinCalendarFontSize, app::kMaxCalendarFontSize + 1),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int, bool>> &info) {
                             return std::string(PageTable()[std::size_t(std::get<0>(info.param))].sheetName) +
                                    std::to_string(std::get<1>(info.param)) + "pt" +
                                    (std::get<2>(info.param) ? "StartedOnIt" : "ShownAfterTheStart");
                         });

// The Sundial page back at its normal size after full screen, once and twice: its tool row
// shows every button whole, as when the page was first shown.
TEST(SundialLook, BackFromFullScreenShowsTheToolsWhole)
{
    Program p(pgSundial);
    auto *fullScreen = p.form().findChild<ui::TToolButton *>(QStringLiteral("ToolButton44"));
    ASSERT_NE(fullScreen, nullptr);
    for (const char *how : {"back from full screen", "back from full screen a second time"}) {
        ui::userClick(fullScreen);
        QApplication::processEvents();
        ui::userClick(fullScreen);
        QApplication::processEvents();
        lookAtPage(p, pgSundial, how);
    }
}

// Every zone label of the shipped zone list, in each place that shows one closed: the
// Location page's zone field and the New City dialog's zone box.
TEST(TimeZoneLook, EveryZoneLabelShowsWholeWhereItIsShownClosed)
{
    Program p(pgLocation);
    TForm1 &f = p.form();
    const QStringList labels = f.TimeZoneLabels;
    ASSERT_GT(labels.size(), 30);
    for (const QString &label : labels) {
        f.TimeZoneEdit->setText(label);
        report(lookAt(&f, f.TimeZoneEdit, "LocationTabSheet", "zone " + label.left(8).toStdString()));
    }
    f.Button1Click(nullptr);  // the Location page's "New"
    QApplication::processEvents();
    auto *dialog = f.findChild<TNewCityForm *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->NewTimeZoneCombo->Count(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        dialog->NewTimeZoneCombo->setItemIndex(i);
        report(lookAt(dialog, dialog->NewTimeZoneCombo, "NewCity", "zone " + labels[i].left(8).toStdString()));
    }
}

// The file chooser the program's boxes open (the toolkit's own, as on a desktop that offers
// none) as Startup Applications' "Add File" opens it, on a folder of programs: its list shows
// every column whole.
TEST(FileChooserLook, OpensWithEveryColumnOfItsListWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"backup-the-photographs-every-night", "calendar-of-the-village-fete.sh", "notes.txt"}) {
        const QString path = folder.filePath(QLatin1String(name));
        ASSERT_NO_FATAL_FAILURE(testsupport::WriteFileBytes(path, QByteArray(40000, 'x')));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
    Program p;
    QWidget *startup = testsupport::WindowOpeningNamed("AutoRunEntries").open(p.form());
    ASSERT_NE(startup, nullptr);
    QApplication::processEvents();
    QFileDialog dialog(startup, QStringLiteral("Open"), folder.path(), QStringLiteral("Programs (*)"));
    platform::PrepareFileChooser(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    dialog.show();
    // The folder is read on a thread of its own.
    auto *list = dialog.findChild<QTreeView *>();
    ASSERT_NE(list, nullptr);
    testsupport::waitFor([list] { return list->model()->rowCount(list->rootIndex()) == 3; });
    ASSERT_EQ(list->model()->rowCount(list->rootIndex()), 3);
    report(lookAt(&dialog, &dialog, "FileChooser", "opened on a folder of programs"));
}

// ---- Every window the program opens ----

const std::vector<testsupport::WindowOpening> &openings() { return testsupport::WindowOpenings(); }

class EveryWindow : public ::testing::TestWithParam<int> {};

TEST_P(EveryWindow, Opened)
{
    const testsupport::WindowOpening &o = openings()[std::size_t(GetParam())];
    Program p;
    QWidget *window = o.open(p.form());
    ASSERT_NE(window, nullptr) << o.name;
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible()) << o.name;
    report(lookAt(window, window, o.name, "opened"));
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::Range(0, int(openings().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(openings()[std::size_t(info.param)].name);
                         });

}  // namespace

namespace {

// A phase window without a phase (a month of four) shows no empty square, on the page as
// started on it and when the months change under it.
TEST(MoonPhasesLook, RowsWithoutAPhaseShowNoSquare)
{
    Program p(pgMoonPhases);
    int empty = 0;
    for (int shown = 0; shown < 3; ++shown) {
        for (int n = 1; n <= 15; ++n) {
            auto *image = p.form().findChild<ui::TImage *>(QStringLiteral("Moon%1Img").arg(n));
            auto *name = p.form().findChild<ui::TLabel *>(QStringLiteral("MoonLabel%1").arg(24 + n - 1));
            ASSERT_TRUE(image && name) << n;
            const bool phase = !name->Caption().trimmed().isEmpty();
            empty += !phase;
            EXPECT_EQ(image->isVisible(), phase) << "window " << n << " of the months shown " << shown;
        }
        ui::userClick(p.form().findChild<ui::TToolButton *>(QStringLiteral("ToolButton16")));  // the year views
        QApplication::processEvents();
        if (shown == 1)
            ui::userClick(p.form().findChild<ui::TToolButton *>(QStringLiteral("ToolButton15")));
        QApplication::processEvents();
    }
    EXPECT_GT(empty, 0) << "no window without a phase was seen";
}

}  // namespace

namespace {

// The eight world clock faces write their numerals in one size.
TEST(ClockFacesLook, EveryFaceHasNumeralsOfOneSize)
{
    Program p(pgClocks);
    std::set<int> heights;
    std::string sizes;
    for (int n = 1; n <= 8; ++n) {
        auto *clock = p.form().findChild<TVornakAnalogClock *>(QStringLiteral("Analog%1").arg(n));
        ASSERT_NE(clock, nullptr) << n;
        // The drawn height of the numerals, whatever the face's line spacing.
        const int h = QFontMetrics(clock->TextFont()).tightBoundingRect(QStringLiteral("12")).height();
        heights.insert(h);
        sizes += " Analog" + std::to_string(n) + ": " + std::to_string(h) + " (" +
                 QFontInfo(clock->TextFont()).family().toStdString() + " " +
                 std::to_string(QFontInfo(clock->TextFont()).pixelSize()) + " px)";
    }
    EXPECT_EQ(heights.size(), 1u) << "numeral heights:" << sizes;
}

}  // namespace

namespace {

// The desk clock's weekday on each day of a week, in each size with a weekday, expanded and
// compact: every text whole inside the clock.
TEST(DeskClockLook, EveryWeekdayInEverySizeShowsWhole)
{
    Program p;
    TForm1 &f = p.form();
    for (int day = 0; day < 7; ++day) {
        // Sunday 29 March 2026 to Saturday 4 April.
        p.f.fake->clock->current = QDateTime(QDate(2026, 3, 29).addDays(day), QTime(10, 30, 0));
        for (int mode : {worldtime::dcSmall, worldtime::dcMedium, worldtime::dcLarge}) {
            for (bool compact : {false, true}) {
                f.Image3Click(nullptr);
                ui::userToggle(f.Form6->ModeButton(mode));
                if (compact)
                    f.Form6->Image2Click(f.Form6->Image2);
                f.Form6->Timer1Timer(nullptr);
                QApplication::processEvents();
                const std::string how = "mode " + std::to_string(mode) + (compact ? " compact" : " expanded");
                report(
                    lookAt(f.Form6, f.Form6, "DeskClock " + f.Form6->Label22->Caption().trimmed().toStdString(), how));
            }
        }
    }
}

}  // namespace
