#include "ui/menus.h"

#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>

#include <optional>

namespace ui {

namespace {

// An icon that asks its maker for the real icon when it is first drawn or measured.
class MadeWhenDrawnIcon : public QIconEngine {
public:
    explicit MadeWhenDrawnIcon(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The style's icons are never empty: asking must not make one.
    bool isNull() override { return icon_ ? icon_->isNull() : false; }
    QString key() const override { return QStringLiteral("MadeWhenDrawnIcon"); }
    QIconEngine *clone() const override { return new MadeWhenDrawnIcon(*this); }

private:
    const QIcon &icon()
    {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }
    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

class OverflowIconWhenDrawn : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        // Made from the bar's own style and direction: the option is only ever null here.
        if (which != SP_ToolBarHorizontalExtensionButton || option)
            return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new MadeWhenDrawnIcon(
            [style = QPointer<QStyle>(baseStyle()), which, bar = QPointer<const QWidget>(widget)]() {
                return style ? style->standardIcon(which, nullptr, bar.data()) : QIcon();
            }));
    }
};

QList<TMenuItem *> menuItems(const QWidget *menu)
{
    QList<TMenuItem *> out;
    for (QAction *a : menu->actions())
        if (auto *item = qobject_cast<TMenuItem *>(a))
            out.append(item);
    return out;
}

// Runs a menu's maker once; the maker is dropped first, so an item it counts or reads does not
// run it again.
void runMaker(TMenuItemsMaker &make)
{
    if (!make)
        return;
    const TMenuItemsMaker now = std::move(make);
    make = nullptr;
    now();
}

}  // namespace

TMenuItem::TMenuItem(QObject *parent, const QString &name, const QString &caption) : QAction(parent)
{
    setObjectName(name);
    setCaption(caption);
    connect(this, &QAction::triggered, this, &TMenuItem::triggeredByQt);
}

TMenuItem::~TMenuItem() { delete submenu_; }

void TMenuItem::setCaption(const QString &caption)
{
    // A separator's text would be drawn as a section title over its line.
    setSeparator(caption == QLatin1String("-"));
    setText(isSeparator() ? QString() : caption);
}

void TMenuItem::setChecked(bool on)
{
    checked_ = on;
    // An unchecked item shows no box at all, as the toolkit draws it.
    setCheckable(on);
    QAction::setChecked(on);
    if (!on || !radio_)
        return;
    for (QObject *o : associatedObjects()) {
        auto *menu = qobject_cast<QWidget *>(o);
        if (!menu)
            continue;
        for (TMenuItem *other : menuItems(menu))
            if (other != this && other->radio_ && other->groupIndex_ == groupIndex_ && other->checked_)
                other->setChecked(false);
    }
}

void TMenuItem::setDefault(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

QMenu *TMenuItem::submenu()
{
    if (!submenu_) {
        submenu_ = new QMenu;
        submenu_->setObjectName(objectName() + QLatin1String("Menu"));
        setMenu(submenu_);
        connect(submenu_, &QMenu::aboutToShow, this, [this] { MakeItems(); });
    }
    return submenu_;
}

void TMenuItem::add(TMenuItem *item) { submenu()->addAction(item); }

void TMenuItem::setItemsMaker(TMenuItemsMaker make)
{
    submenu();
    make_ = std::move(make);
}

void TMenuItem::MakeItems() const { runMaker(make_); }

int TMenuItem::Count() const
{
    MakeItems();
    return submenu_ ? int(menuItems(submenu_).size()) : 0;
}

TMenuItem *TMenuItem::Items(int index) const
{
    MakeItems();
    return submenu_ ? menuItems(submenu_).value(index) : nullptr;
}

void TMenuItem::triggeredByQt()
{
    // Qt toggles a checkable action by itself; the mark changes only by code or AutoCheck.
    QAction::setChecked(checked_);
    Click();
}

void TMenuItem::Click()
{
    if (autoCheck_)
        setChecked(radio_ ? true : !checked_);
    if (OnClick) {
        TNotifyEvent h = OnClick;
        h(this);
    }
}

TPopupMenu::TPopupMenu(QWidget *parent, const QString &name) : QMenu(parent)
{
    setObjectName(name);
    connect(this, &QMenu::aboutToShow, this, [this] {
        MakeItems();
        if (OnPopup) {
            TNotifyEvent h = OnPopup;
            h(this);
        }
    });
}

void TPopupMenu::add(TMenuItem *item) { addAction(item); }
void TPopupMenu::MakeItems() const { runMaker(make_); }

int TPopupMenu::Count() const
{
    MakeItems();
    return int(menuItems(this).size());
}

TMenuItem *TPopupMenu::Items(int index) const
{
    MakeItems();
    return menuItems(this).value(index);
}

void TPopupMenu::Popup(int x, int y) { popup(QPoint(x, y)); }

void DeferMenuBarOverflowIcon(QApplication &app) { app.setStyle(new OverflowIconWhenDrawn); }

TMainMenu::TMainMenu(QWidget *parent, const QString &name) : QMenuBar(parent) { setObjectName(name); }

void TMainMenu::add(TMenuItem *item) { addAction(item); }
int TMainMenu::Count() const { return int(menuItems(this).size()); }
TMenuItem *TMainMenu::Items(int index) const { return menuItems(this).value(index); }

}  // namespace ui
