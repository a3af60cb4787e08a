// Containers: TPanel (bevelled, with an optional caption), TGroupBox, TScrollBox.
#pragma once

#include "ui/control.h"

#include <QGroupBox>
#include <QScrollArea>

namespace ui {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

// A panel: BevelOuter raised and BevelInner none at first, BevelWidth 1, caption centred.
// Its children are placed in its coordinates.
class TPanel : public QWidget, public Control {
    Q_OBJECT
public:
    TPanel(QWidget *parent, const QString &name, const QString &caption = QString());
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a);
    TBevelCut BevelOuter() const { return outer_; }
    void setBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return inner_; }
    void setBevelInner(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle s);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString caption_;
    TAlignment alignment_ = taCenter;
    TBevelCut outer_ = bvRaised, inner_ = bvNone;
    int bevelWidth_ = 1, borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
};

class TGroupBox : public QGroupBox, public Control {
    Q_OBJECT
public:
    TGroupBox(QWidget *parent, const QString &name, const QString &caption = QString());
    QString Caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }
};

// A scrolling area; place children in Content(), which grows to hold them.
class TScrollBox : public QScrollArea, public Control {
    Q_OBJECT
public:
    TScrollBox(QWidget *parent, const QString &name);
    QWidget *Content() const { return QScrollArea::widget(); }
    // The content's size (the scrolled range).
    void setContentSize(int width, int height);
    int HorzPosition() const;
    void setHorzPosition(int p);
    int VertPosition() const;
    void setVertPosition(int p);
};

}  // namespace ui
