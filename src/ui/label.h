// Text labels: TLabel (the toolkit's windowless label) and TStaticText (the windowed one with a
// border).
#pragma once

#include "ui/control.h"

#include <QLabel>

#include <memory>

namespace ui {

enum TTextLayout { tlTop, tlCenter, tlBottom };
// How a caption longer than its fixed-size label ends: cut at the edge, or with "...".
enum TEllipsisPosition { epNone, epEndEllipsis };

class TLabel : public QLabel, public Control {
    Q_OBJECT
public:
    // A label made with autoSize false is not measured until AutoSize is turned on: a label
    // given its size or font right after costs no text measure in a font it never shows.
    TLabel(QWidget *parent, const QString &name, const QString &caption = QString(), bool autoSize = true);

    // The caption as set; "&x" shows as x (the accelerator mark), "&&" as "&", while
    // ShowAccelChar is on (the default).
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool on);

    // Transparent: the parent shows through and Color is not painted.
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    void setColor(int winColor) override;

    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a);
    TTextLayout Layout() const { return layout_; }
    void setLayout(TTextLayout l);

    // AutoSize (on by default): the label takes the size of its text whenever caption, font or
    // word wrap change; a right-justified label keeps its right edge. With WordWrap the width
    // stays and the height follows.
    bool AutoSize() const { return autoSize_; }
    // An AutoSize label placed with setBounds then takes its text's size, keeping the left edge
    // (the right edge when right-justified), as a label loaded from a form does.
    void setBounds(int left, int top, int width, int height) override;
    void setAutoSize(bool on);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on);
    // Applies to a one-line label that does not auto-size.
    TEllipsisPosition EllipsisPosition() const { return ellipsis_; }
    void setEllipsisPosition(TEllipsisPosition e);

    ~TLabel() override;

    // Whether the label keeps its text laid out (it does once drawn, until it is hidden).
    bool HoldsLaidOutText() const { return laidOut_ != nullptr; }

protected:
    void changeEvent(QEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void adjustBounds();

private:
    void applyAlignment();
    void applyText();
    // The text as the label draws it, laid out once and kept until the text, the font, the
    // size, the alignment or the wrap change, or the label is hidden (its page left: a page's
    // labels are laid out again when it is next drawn, so that the pages not shown hold none).
    struct LaidOutText;
    std::unique_ptr<LaidOutText> laidOut_;
    bool drawsTextItself() const;
    const LaidOutText &laidOutText(const QRect &r, int flags);
    QString caption_;
    QString applied_;  // the text applyText last gave the label
    bool showAccelChar_ = true;
    bool transparent_ = false;
    bool colorSet_ = false;
    bool autoSize_ = true;
    bool adjusting_ = false;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    TEllipsisPosition ellipsis_ = epNone;
};

// Sets the caption of a label that may not have been built (nothing happens then).
void SetCaption(TLabel *label, const QString &text);

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TLabel {
    Q_OBJECT
public:
    TStaticText(QWidget *parent, const QString &name, const QString &caption = QString());
    TStaticBorderStyle BorderStyle() const { return border_; }
    void setBorderStyle(TStaticBorderStyle s);

private:
    TStaticBorderStyle border_ = sbsNone;
};

// The text a caption shows: accelerator marks removed, "&&" as "&".
QString stripAccelerators(const QString &caption);

// QFontMetrics(font).horizontalAdvance(text), measured once per font and text until the fonts on
// offer change.
int textAdvance(const QFont &font, const QString &text);

}  // namespace ui
