// Push buttons, check boxes, radio buttons, speed buttons and tool bars.
#pragma once

#include "ui/control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace ui {

// A push button: OnClick on every click (mouse or keyboard) and on Click().
class TButton : public QPushButton, public Control {
    Q_OBJECT
public:
    TButton(QWidget *parent, const QString &name, const QString &caption = QString());
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    // Runs OnClick as a click does.
    void Click() { runClick(); }
    int ModalResult = 0;
};

// A push button with a picture.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    TBitBtn(QWidget *parent, const QString &name, const QString &caption = QString());
    void setGlyph(const QPixmap &glyph);
};

// OnClick runs whenever the state changes: a user toggle, or Checked/State set from code to a
// different value. Setting the state it already has runs nothing.
class TCheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
    TCheckBox(QWidget *parent, const QString &name, const QString &caption = QString());
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    TCheckBoxState State() const;
    void setState(TCheckBoxState s);
    bool AllowGrayed() const { return isTristate(); }
    void setAllowGrayed(bool on) { setTristate(on); }
    // taRightJustify (default): caption right of the box; taLeftJustify: left of it.
    void setAlignment(TAlignment a);
};

// OnClick runs when the button becomes checked: by a user click or by code. Unchecking (by
// code, or by a sibling radio button of the same parent becoming checked) runs nothing, and
// neither does a click on the button already checked.
class TRadioButton : public QRadioButton, public Control {
    Q_OBJECT
public:
    TRadioButton(QWidget *parent, const QString &name, const QString &caption = QString());
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
};

// Shared logic of speed buttons and tool buttons: the Down state and groups of buttons of
// which at most one is down.
class GroupButton : public QToolButton, public Control {
    Q_OBJECT
public:
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool Down() const { return down_; }
    // From code: runs nothing; a button that goes down releases the others of its group.
    virtual void setDown(bool down);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int g);
    bool AllowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool on) { allowAllUp_ = on; }
    void setGlyph(const QPixmap &glyph);
    bool Flat() const { return autoRaise(); }
    void setFlat(bool on) { setAutoRaise(on); }
    // Runs OnClick as a click does, without changing Down.
    void Click() { runClick(); }

protected:
    GroupButton(QWidget *parent, const QString &name, const QString &caption);
    // The buttons of this button's group, itself included; empty when it has none.
    virtual QList<GroupButton *> group() const = 0;
    // Whether a click toggles Down although the button has no group.
    virtual bool togglesAlone() const { return false; }
    void nextCheckState() override;
    void applyDown(bool down);
    void releaseOthers();

private:
    bool down_ = false;
    bool allowAllUp_ = false;
    int groupIndex_ = 0;
};

// A speed button: with GroupIndex 0 a plain button; with GroupIndex > 0 one of the buttons of
// the same parent and GroupIndex. A user click presses it down (releasing the others), or,
// when it is down already, releases it only if AllowAllUp; then OnClick runs. Setting Down
// from code runs nothing and cannot release the down button of a group without AllowAllUp.
class TSpeedButton : public GroupButton {
    Q_OBJECT
public:
    TSpeedButton(QWidget *parent, const QString &name, const QString &caption = QString());
    void setDown(bool down) override;

protected:
    QList<GroupButton *> group() const override;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A tool bar button. Its group is the tool buttons of the same bar with the same GroupIndex > 0,
// or, with GroupIndex 0, the unbroken run of Grouped tbsCheck buttons around it. A check
// button without a group toggles on each click. Down set from code runs nothing (a button
// going down releases the rest of its group; code may release any button).
class TToolButton : public GroupButton {
    Q_OBJECT
public:
    TToolButton(QWidget *parent, const QString &name, const QString &caption = QString());
    TToolButtonStyle Style() const { return style_; }
    void setStyle(TToolButtonStyle s);
    bool Grouped() const { return grouped_; }
    void setGrouped(bool on) { grouped_ = on; }
    int ImageIndex() const { return imageIndex_; }
    void setImageIndex(int i);
    // Mark drawn over the button (tool bar "marked" state).
    bool Marked() const { return marked_; }
    void setMarked(bool on);
    // AutoSize: the bar gives the button the width of its glyph and caption instead of
    // the bar's ButtonWidth.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

protected:
    QList<GroupButton *> group() const override;
    bool togglesAlone() const override { return style_ == tbsCheck; }
    void paintEvent(QPaintEvent *e) override;

private:
    friend class TToolBar;
    TToolButtonStyle style_ = tbsButton;
    bool grouped_ = false;
    bool marked_ = false;
    bool autoSize_ = false;
    int imageIndex_ = -1;
    qint64 iconPicture_ = 0;  // cacheKey of the picture the icon was set from; 0: no icon
};

// A bar that lines its tool buttons up in creation order, ButtonWidth x ButtonHeight each
// (separators keep their own width), wrapping to a new row when Wrapable.
class TToolBar : public QWidget, public Control {
    Q_OBJECT
public:
    TToolBar(QWidget *parent, const QString &name);
    int ButtonWidth() const { return buttonWidth_; }
    void setButtonWidth(int w);
    int ButtonHeight() const { return buttonHeight_; }
    void setButtonHeight(int h);
    bool ShowCaptions() const { return showCaptions_; }
    void setShowCaptions(bool on);
    bool Wrapable() const { return wrapable_; }
    void setWrapable(bool on);
    bool Flat() const { return flat_; }
    void setFlat(bool on);
    // With captions shown: the caption beside the image (true) or under it (false).
    bool List() const { return list_; }
    void setList(bool on);
    int Indent() const { return indent_; }
    void setIndent(int i);
    TImageList *Images() const;
    void setImages(TImageList *images);
    QList<TToolButton *> Buttons() const;
    // Lines the buttons up again (after a button was added, shown or hidden).
    void arrange();

protected:
    bool event(QEvent *e) override;

private:
    friend class TToolButton;
    void applyImage(TToolButton *b) const;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool showCaptions_ = false;
    bool wrapable_ = true;
    bool flat_ = false;
    bool list_ = false;
    int indent_ = 0;
    QPointer<QObject> images_;  // a TImageList
    bool arranging_ = false;
};

}  // namespace ui
