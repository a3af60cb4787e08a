// What a user sees, checked on the drawn picture of every page and every window the program
// opens: each text whole in its control and clear of the other texts, each text at least 4.5:1
// against the pixels behind its letters, each page's background picture over the whole page,
// and each button picture drawn. A page is looked at twice: as the page the program starts on and as a
// page first shown after the start (its controls are made then).
#include "app/help_window.h"
#include "app/page_table.h"
#include "organiser/event_dialog.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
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
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolButton>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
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
    // A field may scroll its text, but one not being typed in shows the start of it.
    const int room = e->contentsRect().width() - 6;
    x.shownFromEnd = fm.horizontalAdvance(e->text()) > room && e->cursorPosition() > 0;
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
    // Our boxes end a label too wide for them in an ellipsis; what they write must fit, and
    // their open list must show the label whole (checkComboLists).
    auto *box = qobject_cast<ui::TComboBox *>(c);
    x.text = box ? box->ShownText() : c->currentText();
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

// Every button and field lies wholly inside the controls that hold it and inside the window: a
// part past an edge is not drawn.
void checkInside(Look &look, QWidget *window, QWidget *within)
{
    for (QWidget *w : within->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
                             qobject_cast<QAbstractSpinBox *>(w) ||
                             (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()) &&
                              !qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
        if (!control || !seen(w, window))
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
    checkButtonPictures(look, window, within);
    checkInside(look, window, within);
    checkComboLists(look, window, within);
    return look;
}

// ---- The program, started on its own folder on a fixed day ----

struct Program {
    testsupport::FormFixture f{false};
    explicit Program(int startPage = -1)
    {
        // A day with long texts: a summer-time change in the events, a long date line.
        f.fake->clock->current = QDateTime(QDate(2026, 3, 29), QTime(10, 30, 0));
        testsupport::SetIniKey(f.fake->file("VL600.INI"), "Settings", "Times VL Used: ", "10");
        if (startPage >= 0)
            testsupport::SetIniKey(f.fake->file("VL600.INI"), "Settings", "Page Index: ", QString::number(startPage));
        f.start();
        QApplication::processEvents();
    }
    TForm1 &form() { return *f; }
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

class EveryPage : public ::testing::TestWithParam<int> {};

TEST_P(EveryPage, StartedOnIt)
{
    Program p(GetParam());
    lookAtPage(p, GetParam(), "started on it");
}

TEST_P(EveryPage, ShownAfterTheStart)
{
    Program p(GetParam() == pgCalendar ? pgEvents : pgCalendar);
    lookAtPage(p, GetParam(), "shown after the start");
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, ::testing::Range(0, int(PageCount)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(PageTable()[std::size_t(info.param)].sheetName);
                         });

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
