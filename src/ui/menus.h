// Menus with the toolkit's item model: an item is clicked (OnClick), carries a check mark that
// only code or AutoCheck changes, and is found by its name (objectName).
#pragma once

#include "ui/control.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace ui {

// Makes a menu's items. A menu given one makes its items when it is first about to open, or
// when code first counts or reads them; until then it holds none.
using TMenuItemsMaker = std::function<void()>;

class TMenuItem : public QAction {
    Q_OBJECT
public:
    // caption "-" makes a separator; "&" marks the accelerator letter.
    TMenuItem(QObject *parent, const QString &name, const QString &caption = QString());
    ~TMenuItem() override;

    TNotifyEvent OnClick;
    int Tag = 0;

    QString Caption() const { return isSeparator() ? QStringLiteral("-") : text(); }
    void setCaption(const QString &caption);

    // Setting the mark from code runs nothing. A radio item that becomes checked clears the
    // other radio items of its GroupIndex in the same menu.
    bool Checked() const { return checked_; }
    void setChecked(bool on);
    bool RadioItem() const { return radio_; }
    void setRadioItem(bool on) { radio_ = on; }
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int g) { groupIndex_ = g; }
    // The item toggles its own mark when clicked (before OnClick).
    bool AutoCheck() const { return autoCheck_; }
    void setAutoCheck(bool on) { autoCheck_ = on; }
    // Shown in bold: the item a double click on the tray icon would choose.
    void setDefault(bool on);

    // Sub-items; adding the first one turns the item into a submenu.
    void add(TMenuItem *item);
    int Count() const;
    TMenuItem *Items(int index) const;
    // Turns the item into a submenu whose items `make` adds when the submenu first opens.
    void setItemsMaker(TMenuItemsMaker make);
    // Makes the submenu's items now if they are still to be made.
    void MakeItems() const;

    // Runs the item's click (the mark for AutoCheck, then OnClick), as a click by the user does.
    void Click();

private:
    void triggeredByQt();
    QMenu *submenu();
    mutable TMenuItemsMaker make_;
    bool checked_ = false;
    bool radio_ = false;
    bool autoCheck_ = false;
    int groupIndex_ = 0;
    QMenu *submenu_ = nullptr;
};

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    TPopupMenu(QWidget *parent, const QString &name);

    TNotifyEvent OnPopup;  // just before the menu opens
    int Tag = 0;

    void add(TMenuItem *item);
    int Count() const;
    TMenuItem *Items(int index) const;
    // Opens the menu at a screen point.
    void Popup(int x, int y);
    // `make` adds the menu's items when it first opens (before OnPopup).
    void setItemsMaker(TMenuItemsMaker make) { make_ = std::move(make); }
    // Makes the items now if they are still to be made.
    void MakeItems() const;

private:
    mutable TMenuItemsMaker make_;
};

// A menu bar's overflow button, shown only when the bar's entries do not fit, takes its icon
// from the style when the bar is made. Made at once, that icon is the first picture the program
// reads from a file by name, and such a read loads every image plugin Qt has: well over a
// million instructions before the window's first paint, for a button that is hidden. Installed
// once, before the first window, this wraps the application's style so that the icon is made
// when it is first drawn or measured; everything else the style does is left as it is.
void DeferMenuBarOverflowIcon(QApplication &app);

class TMainMenu : public QMenuBar {
    Q_OBJECT
public:
    TMainMenu(QWidget *parent, const QString &name);
    void add(TMenuItem *item);
    int Count() const;
    TMenuItem *Items(int index) const;
};

}  // namespace ui
