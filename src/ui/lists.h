// Choice lists: TComboBox and TListBox. Choosing by code (ItemIndex, Text, the item list)
// runs nothing; the user's choice runs the events, also when the same item is chosen again.
#pragma once

#include "ui/control.h"

#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

class QPainter;

namespace ui {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

// User choice from the list: OnClick, then OnChange (for letters typed into a list made by
// WhenTypingEnds, when the typing ends). Typing into an editable box: OnChange per edit.
// OnDropDown runs before the list opens.
class TComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    // Created as a drop-down list (csDropDownList); setStyle(csDropDown) makes it editable.
    TComboBox(QWidget *parent, const QString &name);
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

    TComboBoxStyle Style() const { return style_; }
    void setStyle(TComboBoxStyle s);

    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index);
    // The shown text; setting it selects the item with that text (or, editable, shows it).
    QString Text() const { return currentText(); }
    void setText(const QString &text);

    QStringList Items() const;
    void setItems(const QStringList &items);
    int Add(const QString &item);
    void Clear();
    int Count() const { return count(); }
    QString Item(int index) const { return itemText(index); }
    // Sorted: Add inserts in alphabetical order (without regard to case).
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);
    void setDropDownCount(int n) { setMaxVisibleItems(n); }

    void showPopup() override;
    void endTyping() override;

    // The text the closed box shows: the chosen item, or its start and an ellipsis when the item
    // is wider than the box (the open list shows it whole).
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend void WhenTypingEnds(TComboBox *box, TNotifyEvent then);
    // The user's choice: OnClick, then OnChange.
    void chosen();
    // Where the closed box writes its text.
    QRect textRect() const;
    // Runs f with the list's own signals not treated as user input.
    template <class F>
    void byCode(F f);
    TComboBoxStyle style_ = csDropDownList;
    bool sorted_ = false;
    int code_ = 0;
    int letters_ = 0;       // letters typed into the closed list are being handled
    bool atEnd_ = false;    // a choice by letters is taken when the typing ends
    bool untaken_ = false;  // a choice by letters that the events have not run for yet
    bool typing_ = false;   // letters typed since the typing last ended
    QTimer *pause_ = nullptr;
    TNotifyEvent ended_;
};

// Makes a closed list whose choice moves the program take a choice by letters typed into it when
// the typing ends: each letter chooses the first item the letters so far begin, so "Jul" passes
// "June" on the way to "July". The events run once, for the item chosen last, when no letter
// follows within the keyboard's interval for one word, Enter is pressed, the keyboard goes to
// another control or another control is pressed. A choice by the mouse or the arrow keys runs
// them at once. `then` runs after them.
void WhenTypingEnds(TComboBox *box, TNotifyEvent then = {});

// Rows the owner paints itself (OnDrawItem of an owner-drawn list or drop-down): the row's
// index, its rectangle on the canvas and whether it is the selected row.
using TDrawItemEvent =
    std::function<void(QObject *Sender, QPainter &Canvas, int Index, const QRect &Rect, bool Selected)>;
// Makes the rows of a list, or of a drop-down's list, drawn by draw; an itemHeight above 0
// fixes the rows' height.
void setOwnerDraw(TListBox *list, TDrawItemEvent draw, int itemHeight = 0);
void setOwnerDraw(TComboBox *combo, TDrawItemEvent draw, int itemHeight = 0);

// User choice (mouse on an item, including the item already chosen, or a key that moves the
// choice): OnClick. A row with a check box (Qt::ItemIsUserCheckable) that the user ticks or
// clears runs OnClickCheck after OnClick; a check state set by code runs nothing.
class TListBox : public QListWidget, public Control {
    Q_OBJECT
public:
    TListBox(QWidget *parent, const QString &name);
    TNotifyEvent OnClickCheck;

    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index);
    QStringList Items() const;
    void setItems(const QStringList &items);
    int Add(const QString &item);
    void Clear();
    int Count() const { return count(); }
    QString Item(int index) const;
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);
    bool MultiSelect() const { return selectionMode() == ExtendedSelection; }
    void setMultiSelect(bool on);
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int TopIndex() const;
    void setTopIndex(int index);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void userChoice();
    // Runs the base class's handling of a user's input with check changes counted as the user's.
    template <class F>
    void asUserCheck(F f);
    bool sorted_ = false;
    bool userInput_ = false;
    bool choiceRun_ = false;
    bool checkInput_ = false;
};

// A list of rows with columns (the toolkit's list view in report style): a caption, sub-items,
// an optional tick box and small picture per row. Changing rows from code runs nothing; a
// click runs OnClick.
class TListView : public QTreeWidget, public Control {
    Q_OBJECT
public:
    TListView(QWidget *parent, const QString &name);
    void AddColumn(const QString &caption, int width);
    // Adds a row; returns its index.
    int AddItem(const QString &caption, const QStringList &subItems = QStringList(), int imageIndex = -1);
    void Clear() { clear(); }
    int Count() const { return topLevelItemCount(); }
    QString Caption(int row) const;
    QStringList SubItems(int row) const;
    bool Checked(int row) const;
    void setChecked(int row, bool on);
    int ItemIndex() const;
    void setItemIndex(int row);
    // The row at a point of the control, -1 for none.
    int ItemAt(int x, int y) const;
    // Tick boxes on the rows.
    void setCheckBoxes(bool on);
    // Shown as alternating row shades.
    void setGridLines(bool on);
    void setSmallImages(TImageList *images);

private:
    bool checkBoxes_ = false;
    QPointer<QObject> images_;  // a TImageList
};

}  // namespace ui
