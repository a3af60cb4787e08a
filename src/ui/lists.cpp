/*
 * Combo box, list box and multi-column list built on Qt's widgets, with handlers that run for what
 * the user does rather than for what the program sets. Qt signals changes of both kinds, so the
 * list box raises flags around the mouse and key events it passes to Qt, and its signal handlers
 * read them. The combo box relies on signals Qt sends for user input and can hold back choices
 * made by typing until the typing ends. A handler may destroy its control, so code that goes on
 * after one first checks a QPointer. Owner-drawn rows share one delegate.
 */
#include "ui/lists.h"

#include "ui/graphics.h"
#include "ui/win_color.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace ui {

// --- TComboBox ----------------------------------------------------------------------------

TComboBox::TComboBox(QWidget *parent, const QString &name)
    : QComboBox(parent), Control(this, name, Click::ByControl, clWindow)
{
    // Without this, Enter in an editable box would add the typed text to the list.
    setInsertPolicy(NoInsert);
    // activated is Qt's signal for a choice by the user, sent also for the same item again.
    connect(this, &QComboBox::activated, this, [this] {
        // letters_ is up only while keyPressEvent handles a letter, so this holds back choices
        // made by typing, and only once WhenTypingEnds was called. A choice made another way
        // clears untaken_ and is reported at once, so an earlier held one is not reported again.
        untaken_ = letters_ && atEnd_;
        // Each choice by a letter starts the pause anew. pause_ exists here because WhenTypingEnds
        // makes it together with setting atEnd_.
        if (untaken_)
            pause_->start(QApplication::keyboardInputInterval());
        else
            chosen();
    });
    showOnShownParent();
}

void TComboBox::chosen()
{
    // The click handler may destroy the box; OnChange then must not run on it.
    QPointer<TComboBox> alive(this);
    runClick();
    if (alive)
        run(OnChange, this);
}

// Holds one handler per box: a later call replaces the earlier one. The timer is made and
// connected only the first time, so the end of typing is not handled twice, and the box owns it.
void WhenTypingEnds(TComboBox *box, TNotifyEvent then)
{
    box->atEnd_ = true;
    box->ended_ = std::move(then);
    if (!box->pause_) {
        box->pause_ = new QTimer(box);
        box->pause_->setSingleShot(true);
        QObject::connect(box->pause_, &QTimer::timeout, box, [box] { box->endTyping(); });
    }
}

// Reached from the timer and from Enter. The first to come clears typing_, so the other does
// nothing until a new letter is typed.
void TComboBox::endTyping()
{
    // Without a letter typed since the typing last ended there is no typing to end.
    if (!atEnd_ || !std::exchange(typing_, false))
        return;
    // After Enter the pause may still be running and could cut short typing that begins next.
    pause_->stop();
    QPointer<TComboBox> alive(this);
    // The held choice is reported before ended_ runs, so that handler finds it already handled.
    // The flag is cleared first, so a handler that leads back here cannot report it twice.
    if (std::exchange(untaken_, false))
        chosen();
    if (alive)
        run(ended_, this);
}

// A count and not a flag, because calls nest: setItems on an editable box calls Add, taking code_
// from 1 to 2 and back to 1, and the rest of setItems still counts as code.
template <class F>
void TComboBox::byCode(F f)
{
    ++code_;
    f();
    --code_;
}

void TComboBox::setStyle(TComboBoxStyle s)
{
    style_ = s;
    const bool editable = s != csDropDownList;
    // Going on with the same editability would connect textEdited to the same line edit a second
    // time, and OnChange would run twice for each edit.
    if (editable == isEditable())
        return;
    // The line edit exists only after this call, so it can be connected only below.
    byCode([&] { setEditable(editable); });
    if (editable) {
        addInputSource(lineEdit());
        // textEdited is sent for typing only, never for text set by code.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!code_)
                run(OnChange, this);
        });
    }
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    // A closed list chooses by the letters typed into it.
    const bool letter = !isEditable() && !event->text().isEmpty() && event->text().at(0).isPrint();
    QPointer<TComboBox> alive(this);
    // Raised just around Qt's handling, since activated is sent from inside it. For example, "b"
    // and "e" each choose an item and are held; Enter is not printable, so it adds no letter, and
    // endTyping then reports one choice and runs ended_.
    letters_ += letter;
    typing_ = typing_ || letter;
    QComboBox::keyPressEvent(event);
    if (!alive)
        return;
    letters_ -= letter;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        endTyping();
}

void TComboBox::setItemIndex(int index)
{
    byCode([&] { setCurrentIndex(index); });
}

// The match ignores case. In a drop-down list of "Red" and "Blue", "blue" chooses item 1, and
// "green", which is not found, gives -1 and clears the choice. An editable box shows the text as
// given, in the list or not.
void TComboBox::setText(const QString &text)
{
    byCode([&] {
        const int i = findText(text, Qt::MatchFixedString);
        if (isEditable())
            setEditText(text);
        else
            setCurrentIndex(i);
    });
}

QStringList TComboBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(itemText(i));
    return out;
}

void TComboBox::setItems(const QStringList &items)
{
    byCode([&] {
        clear();
        if (isEditable()) {
            // The first item added becomes the shown text: Add's way, item by item.
            for (const QString &s : items)
                Add(s);
            return;
        }
        // One insertion for the whole list (a font list holds hundreds of names), in the order
        // Add gives; the box is left without a selection, as Add leaves it.
        QStringList ordered = items;
        // Stable, so that texts differing only in case keep the order given, as they do when Add
        // puts each after its equals.
        if (sorted_)
            std::stable_sort(ordered.begin(), ordered.end(), [](const QString &a, const QString &b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
        insertItems(0, ordered);
        if (count() > 0)
            setCurrentIndex(-1);
    });
}

// Returns where the item went, which in a sorted box need not be the end. It goes after its
// equals: "pear" added to "apple", "Pear" gets 2. The search takes the present items to be in
// order already.
int TComboBox::Add(const QString &item)
{
    int at = count();
    if (sorted_) {
        at = 0;
        while (at < count() && QString::compare(itemText(at), item, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    byCode([&] { insertItem(at, item); });
    // The toolkit leaves an empty box empty when items are added.
    if (count() == 1 && !isEditable())
        byCode([&] { setCurrentIndex(-1); });
    return at;
}

void TComboBox::Clear()
{
    byCode([&] { clear(); });
}

// Sorts the present items at once; turning it off leaves them as they stand. The items are rebuilt
// from their texts alone.
void TComboBox::setSorted(bool on)
{
    sorted_ = on;
    if (on)
        byCode([&] {
            const QString current = currentText();
            QStringList items = Items();
            std::sort(items.begin(), items.end(), [](const QString &a, const QString &b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
            clear();
            addItems(items);
            // clear dropped the choice and its number may have changed, so it is found again by
            // text: "b" is 0 in "b", "a" and 1 after sorting.
            setCurrentIndex(findText(current, Qt::MatchFixedString));
        });
}

void TComboBox::showPopup()
{
    // Runs first, so that items the handler fills in are there when the list opens.
    run(OnDropDown, this);
    QComboBox::showPopup();
}

QRect TComboBox::textRect() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The style writes the label one pixel in from each side, after the item's icon.
    r.adjust(1, 0, -1, 0);
    // The icon and a gap of 4 pixels come off the left: a field 100 wide is 98 after the line
    // above, and 78 with an icon 16 wide.
    if (!opt.currentIcon.isNull())
        r.setLeft(r.left() + opt.iconSize.width() + 4);
    return r;
}

QString TComboBox::ShownText() const
{
    const QString text = currentText();
    // An editable box shows its text in the line edit, which scrolls, so nothing is shortened.
    if (isEditable() || text.isEmpty())
        return text;
    return fontMetrics().elidedText(text, Qt::ElideRight, textRect().width());
}

void TComboBox::paintEvent(QPaintEvent *event)
{
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // The toolkit's own drawing, except that a label wider than the box ends in an ellipsis
    // instead of being cut off mid-letter.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    // The label is drawn from opt, so its text and colour must be set before drawControl below.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        opt.palette.setBrush(QPalette::ButtonText, opt.palette.placeholderText());
        opt.currentText = placeholderText();
    } else {
        opt.currentText = ShownText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

// --- TListBox -----------------------------------------------------------------------------

TListBox::TListBox(QWidget *parent, const QString &name)
    : QListWidget(parent), Control(this, name, Click::ByControl, clWindow)
{
    addInputSource(viewport());
    setSelectionMode(SingleSelection);
    // Sent for changes by the program too; userInput_ tells them apart.
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (userInput_)
            userChoice();
    });
    // Qt toggles a row's check box inside the press, release or key handling; a change made
    // there is the user's, any other is the program's.
    // A click on a row's check box chooses that row too, as a click on its text does.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *changed) {
        if (!checkInput_ || !(changed->flags() & Qt::ItemIsUserCheckable))
            return;
        // Lowered before any handler runs, so one input event gives one OnClickCheck, and check
        // marks the handler itself changes do not come back here.
        checkInput_ = false;
        if (currentItem() != changed) {
            QPointer<TListBox> alive(this);
            // Raising userInput_ makes the row change below count as the user's, so the click runs
            // before OnClickCheck. The old value is put back because a press or key may still be
            // in progress.
            const bool wasUserInput = userInput_;
            userInput_ = true;
            setCurrentItem(changed);
            if (!alive)
                return;
            userInput_ = wasUserInput;
        }
        run(OnClickCheck, this);
    });
    showOnShownParent();
}

template <class F>
void TListBox::asUserCheck(F f)
{
    QPointer<TListBox> alive(this);
    checkInput_ = true;
    f();
    if (alive)
        checkInput_ = false;
}

void TListBox::mouseReleaseEvent(QMouseEvent *e)
{
    asUserCheck([&] { QListWidget::mouseReleaseEvent(e); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    asUserCheck([&] { QListWidget::mouseDoubleClickEvent(e); });
}

void TListBox::userChoice()
{
    // Set before the handler, which may destroy the list. mousePressEvent reads it to see whether
    // the click has been reported.
    choiceRun_ = true;
    runClick();
}

// With row 2 current, a press on row 5 changes the row inside Qt's handling, which reports the
// click. A second press on row 5 changes nothing, so choiceRun_ stays false and the last lines
// report it. A press below the rows has no hit and reports nothing there.
void TListBox::mousePressEvent(QMouseEvent *e)
{
    // Only the left button chooses, as in the toolkit's list box.
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QListWidgetItem *hit = itemAt(e->position().toPoint());
    QPointer<TListBox> alive(this);
    userInput_ = true;
    choiceRun_ = false;
    QListWidget::mousePressEvent(e);
    if (!alive)
        return;
    // Qt keeps a press on a row's check box from choosing the row; the toolkit chooses it.
    if (hit && currentItem() != hit)
        setCurrentItem(hit);
    if (!alive)
        return;
    userInput_ = false;
    // A click on the item already chosen is a choice too.
    if (hit && !choiceRun_)
        userChoice();
}

void TListBox::mouseMoveEvent(QMouseEvent *e)
{
    // Dragging with the left button down chooses the rows it passes; a move without it chooses
    // nothing.
    userInput_ = (e->buttons() & Qt::LeftButton) != 0;
    QPointer<TListBox> alive(this);
    QListWidget::mouseMoveEvent(e);
    if (alive)
        userInput_ = false;
}

void TListBox::keyPressEvent(QKeyEvent *e)
{
    userInput_ = true;
    QPointer<TListBox> alive(this);
    // A key can move the row or toggle its check box, so both flags are up.
    asUserCheck([&] { QListWidget::keyPressEvent(e); });
    if (alive)
        userInput_ = false;
}

void TListBox::setItemIndex(int index)
{
    // Qt keeps the current row and the selection apart, so a number outside the list has to clear
    // both.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

QStringList TListBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(item(i)->text());
    return out;
}

void TListBox::setItems(const QStringList &items)
{
    clear();
    for (const QString &s : items)
        Add(s);
}

int TListBox::Add(const QString &text)
{
    int at = count();
    if (sorted_) {
        at = 0;
        while (at < count() && QString::compare(item(at)->text(), text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    insertItem(at, text);
    return at;
}

void TListBox::Clear() { clear(); }

QString TListBox::Item(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

// Rows are rebuilt from their texts, so check marks, icons and other item data do not survive. The
// current row is found again by exact text; among equal texts the first becomes current.
void TListBox::setSorted(bool on)
{
    sorted_ = on;
    if (on) {
        const QString current = currentItem() ? currentItem()->text() : QString();
        QStringList items = Items();
        std::sort(items.begin(), items.end(),
                  [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        clear();
        addItems(items);
        const int i = int(items.indexOf(current));
        if (!current.isEmpty())
            setCurrentRow(i);
    }
}

void TListBox::setMultiSelect(bool on) { setSelectionMode(on ? ExtendedSelection : SingleSelection); }

bool TListBox::Selected(int index) const
{
    const QListWidgetItem *it = item(index);
    return it && it->isSelected();
}

void TListBox::setSelected(int index, bool on)
{
    if (QListWidgetItem *it = item(index))
        it->setSelected(on);
}

int TListBox::TopIndex() const
{
    // A point just inside the corner lies on the first row in view; an empty list gives 0.
    const QListWidgetItem *it = itemAt(QPoint(2, 2));
    return it ? row(it) : 0;
}

void TListBox::setTopIndex(int index)
{
    // The list cannot scroll past its end: with 10 rows and 4 in view, asking for row 8 leaves row
    // 6 on top.
    if (QListWidgetItem *it = item(index))
        scrollToItem(it, PositionAtTop);
}

// --- Owner-drawn rows ---------------------------------------------------------------------

namespace {

// Hands the painting of each row to the program's function, which must be set, as it is called
// unchecked. A height of 0 or less keeps the row height Qt works out.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject *owner, TDrawItemEvent draw, int itemHeight)
        : QStyledItemDelegate(owner), owner_(owner), draw_(std::move(draw)), itemHeight_(itemHeight)
    {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The rows share one painter, so a pen or clip the function sets must not reach the next
        // row.
        painter->save();
        draw_(owner_, *painter, index.row(), option.rect, (option.state & QStyle::State_Selected) != 0);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (itemHeight_ > 0)
            size.setHeight(itemHeight_);
        return size;
    }

private:
    // Not owned. The owner is also the delegate's parent and deletes it, so the pointer holds for
    // as long as the delegate is used.
    QObject *owner_;
    TDrawItemEvent draw_;
    int itemHeight_;
};

}  // namespace

void setOwnerDraw(TListBox *list, TDrawItemEvent draw, int itemHeight)
{
    list->setItemDelegate(new OwnerDrawDelegate(list, std::move(draw), itemHeight));
}

// This changes the rows of the opened list only; the closed box is still drawn by
// TComboBox::paintEvent.
void setOwnerDraw(TComboBox *combo, TDrawItemEvent draw, int itemHeight)
{
    combo->setItemDelegate(new OwnerDrawDelegate(combo, std::move(draw), itemHeight));
}

// --- TListView ---------------------------------------------------------------------------

TListView::TListView(QWidget *parent, const QString &name)
    : QTreeWidget(parent), Control(this, name, Click::ByControl, clWindow)
{
    addInputSource(viewport());
    setRootIsDecorated(false);
    // A new tree widget starts with one column, so without this the first AddColumn would make the
    // second.
    setColumnCount(0);
    setSelectionBehavior(SelectRows);
    setAllColumnsShowFocus(true);
    connect(this, &QTreeWidget::itemClicked, this, [this] { runClick(); });
    showOnShownParent();
}

void TListView::AddColumn(const QString &caption, int width)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    setColumnWidth(column, width);
}

int TListView::AddItem(const QString &caption, const QStringList &subItems, int imageIndex)
{
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, caption);
    // Column 0 holds the caption, so sub-item 0 goes to column 1.
    for (int i = 0; i < subItems.size(); ++i)
        item->setText(i + 1, subItems.at(i));
    if (checkBoxes_)
        item->setCheckState(0, Qt::Unchecked);
    // The icon is taken when the row is added: rows added before setSmallImages have none. A
    // negative index means no icon.
    if (auto *list = static_cast<TImageList *>(images_.data()); list && imageIndex >= 0)
        item->setIcon(0, QIcon(list->GetBitmap(imageIndex)));
    return topLevelItemCount() - 1;
}

QString TListView::Caption(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(0) : QString();
}

// Gives one text for each column after the first, empty where none was set: with 3 columns, two
// texts. A row that does not exist gives an empty list.
QStringList TListView::SubItems(int row) const
{
    QStringList out;
    if (const QTreeWidgetItem *item = topLevelItem(row))
        for (int c = 1; c < columnCount(); ++c)
            out.append(item->text(c));
    return out;
}

bool TListView::Checked(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void TListView::setChecked(int row, bool on)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

int TListView::ItemIndex() const { return currentItem() ? indexOfTopLevelItem(currentItem()) : -1; }

void TListView::setItemIndex(int row) { setCurrentItem(topLevelItem(row)); }

int TListView::ItemAt(int x, int y) const
{
    // The point is given in the control's own coordinates, header included, while itemAt counts
    // from the viewport: under a header 24 high, with no frame, y 30 becomes 6.
    const QTreeWidgetItem *item = itemAt(viewport()->mapFrom(this, QPoint(x, y)));
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) : -1;
}

void TListView::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        // Not idle: a row that never had a state reads as unchecked, and writing that back makes
        // its box appear, while checked rows stay checked. Turning boxes off erases the state, so
        // marks do not return later.
        if (on)
            topLevelItem(i)->setCheckState(0, topLevelItem(i)->checkState(0));
        else
            topLevelItem(i)->setData(0, Qt::CheckStateRole, QVariant());
    }
}

// Qt's tree view has no grid to turn on, so alternating row colours set the rows apart.
void TListView::setGridLines(bool on) { setAlternatingRowColors(on); }

void TListView::setSmallImages(TImageList *images)
{
    images_ = images;
    // Without a list the icon size stays as it was, and rows keep the icons they have.
    if (images)
        setIconSize(QSize(images->Width(), images->Height()));
}

}  // namespace ui
