#include "ui/label.h"

#include "ui/win_color.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QtMath>

#include <optional>
#include <utility>

namespace ui {

namespace {

// What a one-line text measures in a font. A start builds a few thousand labels, nearly all in a
// handful of fonts and most of them first with a blank caption, and the calendar's labels are
// fitted to their font a few times over; laying the text out is what a measure costs. The
// measures are kept until the fonts on offer change.
struct TextMeasures {
    std::optional<QRect> box;
    std::optional<int> advance;
};

TextMeasures &measuresOf(const QFont &font, const QString &text)
{
    static QHash<std::pair<QFont, QString>, TextMeasures> known;
    static QPointer<QGuiApplication> watched;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()); app && app != watched) {
        watched = app;
        known.clear();
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { known.clear(); });
    }
    const std::pair<QFont, QString> key(font, text);
    if (const auto it = known.find(key); it != known.end())
        return it.value();
    if (known.size() >= 4096)
        known.clear();
    return known[key];
}

// The box of a one-line text in a font.
QRect lineBox(const QFont &font, const QString &text)
{
    TextMeasures &m = measuresOf(font, text);
    if (!m.box)
        m.box = QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    return *m.box;
}

}  // namespace

int textAdvance(const QFont &font, const QString &text)
{
    TextMeasures &m = measuresOf(font, text);
    if (!m.advance)
        m.advance = QFontMetrics(font).horizontalAdvance(text);
    return *m.advance;
}

QString stripAccelerators(const QString &caption)
{
    // Most captions have no mark: the caption itself is shown, one text kept once.
    if (!caption.contains(QLatin1Char('&')))
        return caption;
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

TLabel::TLabel(QWidget *parent, const QString &name, const QString &caption, bool autoSize)
    : QLabel(parent), Control(this, name, Click::FromMouse, clBtnFace), autoSize_(autoSize)
{
    setTextFormat(Qt::PlainText);
    applyAlignment();
    setCaption(caption);
    showOnShownParent();
}

void SetCaption(TLabel *label, const QString &text)
{
    if (label)
        label->setCaption(text);
}

void TLabel::setCaption(const QString &caption)
{
    // The tick writes many lines every second with what they already show: that is no work
    // (the text is only laid out and the label repainted when it changes), unless the text
    // was set past the caption.
    if (caption == caption_ && text() == applied_)
        return;
    caption_ = caption;
    applyText();
}

void TLabel::setShowAccelChar(bool on)
{
    showAccelChar_ = on;
    applyText();
}

void TLabel::applyText()
{
    const QString shown = showAccelChar_ ? stripAccelerators(caption_) : caption_;
    if (ellipsis_ == epEndEllipsis && !autoSize_ && !wordWrap())
        setText(fontMetrics().elidedText(shown, Qt::ElideRight, contentsRect().width()));
    else
        setText(shown);
    applied_ = text();
    adjustBounds();
}

void TLabel::setEllipsisPosition(TEllipsisPosition e)
{
    ellipsis_ = e;
    applyText();
}

void TLabel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    if (ellipsis_ != epNone)
        applyText();
}

void TLabel::setTransparent(bool on)
{
    transparent_ = on;
    setAutoFillBackground(colorSet_ && !transparent_);
}

void TLabel::setColor(int winColorValue)
{
    Control::setColor(winColorValue);
    colorSet_ = true;
    setAutoFillBackground(!transparent_ && winColorValue != clNone);
}

void TLabel::setAlignment(TAlignment a)
{
    alignment_ = a;
    applyAlignment();
}

void TLabel::setLayout(TTextLayout l)
{
    layout_ = l;
    applyAlignment();
}

void TLabel::applyAlignment()
{
    Qt::Alignment h = alignment_ == taRightJustify ? Qt::AlignRight
                      : alignment_ == taCenter     ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
    Qt::Alignment v = layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    QLabel::setAlignment(h | v);
}

void TLabel::setBounds(int left, int top, int width, int height)
{
    Control::setBounds(left, top, width, height);
    adjustBounds();
}

void TLabel::setAutoSize(bool on)
{
    autoSize_ = on;
    applyText();
}

void TLabel::setWordWrap(bool on)
{
    QLabel::setWordWrap(on);
    applyText();
}

void TLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        ellipsis_ != epNone ? applyText() : adjustBounds();
}

void TLabel::adjustBounds()
{
    if (!autoSize_ || adjusting_)
        return;
    adjusting_ = true;
    const QFontMetrics fm(font());
    const int frame = 2 * frameWidth();
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    QRect r;
    if (wordWrap())
        r = fm.boundingRect(QRect(0, 0, qMax(1, width() - frame), 100000), Qt::TextWordWrap, shown);
    else
        r = lineBox(font(), shown);
    const int w = wordWrap() ? width() : r.width() + frame;
    const int h = r.height() + frame;
    int left = x();
    if (alignment_ == taRightJustify && !wordWrap())
        left += width() - w;
    setGeometry(left, y(), w, h);
    adjusting_ = false;
}

// ---- Painting -------------------------------------------------------------------------------

// The month grid repaints dozens of labels at a time, and drawing a text lays it out anew each
// time (shaping, line breaking, the font's lookup under its substitute). A label keeps its text
// laid out exactly as the drawing would lay it out, and draws that.
struct TLabel::LaidOutText {
    QString text;
    QFont font;
    QRect rect;
    int flags = 0;
    QTextLayout layout;
    qreal yOffset = 0;
    bool clipped = false;
    std::vector<qreal> lineX;  // each line's offset from the rectangle's left
};

TLabel::~TLabel() = default;

void TLabel::hideEvent(QHideEvent *e)
{
    QLabel::hideEvent(e);
    laidOut_.reset();
}

// The cases the label draws itself: a plain, enabled, frameless, left-to-right text in a font
// without lines through or under it, with no style sheet. The rest (and an empty caption) the
// label draws as any label does.
bool TLabel::drawsTextItself() const
{
    const QString &shown = text();
    if (shown.isEmpty() || !isEnabled() || frameWidth() != 0 || margin() != 0 || indent() > 0 || buddy() ||
        testAttribute(Qt::WA_StyleSheet) || textFormat() != Qt::PlainText ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
        return false;
    const QFont &f = font();
    if (f.underline() || f.strikeOut() || f.overline())
        return false;
    // Tabs expand and U+009C separates length variants when drawn; right-to-left text aligns
    // the other way.
    if (shown.contains(QLatin1Char('\t')) || shown.contains(QChar(0x9c)) || shown.isRightToLeft())
        return false;
    return true;
}

const TLabel::LaidOutText &TLabel::laidOutText(const QRect &r, int flags)
{
    const QString &shown = text();
    const QFont &f = font();
    if (laidOut_ && laidOut_->rect == r && laidOut_->flags == flags && laidOut_->text == shown && laidOut_->font == f)
        return *laidOut_;
    laidOut_ = std::make_unique<LaidOutText>();
    LaidOutText &t = *laidOut_;
    t.text = shown;
    t.font = f;
    t.rect = r;
    t.flags = flags;
    const bool wrap = flags & Qt::TextWordWrap;
    QString drawn = shown;
    for (QChar &c : drawn)
        if (c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    const QFont deviceFont(f, this);
    t.layout.setText(drawn);
    t.layout.setFont(deviceFont);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    t.layout.setTextOption(option);
    t.layout.setCacheEnabled(true);
    const qreal lineWidth = wrap ? qMax<qreal>(0, r.width()) : qreal(0x01000000);
    const qreal leading = QFontMetricsF(deviceFont).leading();
    qreal height = -leading;
    qreal width = 0;
    t.layout.beginLayout();
    for (;;) {
        QTextLine line = t.layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = qCeil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (height >= r.height())
            break;
    }
    t.layout.endLayout();
    qreal xOffset = 0;
    if (flags & Qt::AlignBottom)
        t.yOffset = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        t.yOffset = (r.height() - height) / 2;
    if (flags & Qt::AlignRight)
        xOffset = r.width() - width;
    else if (flags & Qt::AlignHCenter)
        xOffset = (r.width() - width) / 2;
    t.clipped = !QRectF(r).contains(QRectF(r.x() + xOffset, r.y() + t.yOffset, width, height));
    for (int i = 0; i < t.layout.lineCount(); ++i) {
        const qreal advance = t.layout.lineAt(i).horizontalAdvance();
        t.lineX.push_back((flags & Qt::AlignRight)     ? r.width() - advance
                          : (flags & Qt::AlignHCenter) ? (r.width() - advance) / 2
                                                       : 0);
    }
    return t;
}

void TLabel::paintEvent(QPaintEvent *e)
{
    if (!drawsTextItself()) {
        QLabel::paintEvent(e);
        return;
    }
    const QRect r = contentsRect();
    int flags = int(QLabel::alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const LaidOutText &t = laidOutText(r, flags);
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    if (t.clipped)
        painter.setClipRect(r, Qt::IntersectClip);
    for (int i = 0; i < t.layout.lineCount(); ++i)
        t.layout.lineAt(i).draw(&painter, QPointF(r.x() + t.lineX[std::size_t(i)], r.y() + t.yOffset));
}

TStaticText::TStaticText(QWidget *parent, const QString &name, const QString &caption) : TLabel(parent, name, caption)
{}

void TStaticText::setBorderStyle(TStaticBorderStyle s)
{
    border_ = s;
    setFrameStyle(s == sbsNone     ? QFrame::NoFrame
                  : s == sbsSingle ? (QFrame::Box | QFrame::Plain)
                                   : (QFrame::Panel | QFrame::Sunken));
    adjustBounds();
}

}  // namespace ui
