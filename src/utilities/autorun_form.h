// "Startup Applications" (unit AUTORUN): the programs the desktop starts at login, from the XDG
// autostart folders, each with its command as the desktop runs it, and the entries the desktop
// would not start (for other desktops, or their program missing) marked so. The user's own
// entries can be unticked and removed (to the desktop's trash); the system's entries are never
// deleted: unticking one writes the user's override that switches it off. Programs can be added
// to the user's autostart. Made on the first use; the list shows the entries as they were then,
// without those removed since, and each program added since.
#pragma once

#include "ui/forward.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QTreeWidget;
class QTreeWidgetItem;
class QFrame;

namespace platform {
struct Platform;
}

// One listed entry (the table holds at most 50; further entries are not listed).
struct MyRUN {
    QString Name;        // the entry's Name, or its file name
    QString Command;     // the entry file's full path
    QString Target;      // what it starts, as one line to read; "????" for a file that is no launcher
    QString Folder;      // the autostart folder it lies in
    QString NotStarted;  // why the desktop would not start it at login; empty when it would
    bool User = false;
};

class TNewAutoRunForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 50;

    TNewAutoRunForm(QWidget *owner, platform::Platform &platform);

    QTreeWidget *ListView1 = nullptr;  // "Program", "Path", "Entry", a check box on each row
    QFrame *Shape1 = nullptr;
    ui::TLabel *Label1 = nullptr;
    ui::TButton *Button5 = nullptr;  // "Add File to Current User Startup"
    ui::TButton *Button4 = nullptr;  // "Add File to All Users Startup"
    ui::TButton *Button6 = nullptr;  // "Save Startup Entries"

    QVector<MyRUN> AutoRunEntries;  // row i is entry i
    int AutoRunSelectedRow = 0;     // 1-based row of the last press; 0: none

    void ListView1MouseDown(int row);
    void ListView1DblClick();
    void Button4Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    // Removes or switches off every entry whose row is unticked now.
    void Button6Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
    // The entries of an autostart folder, or only the one of the file name given.
    void ListFolder(const QString &folder, bool user, const QStringList &overridden, const QString &only = {});
    void SizeList();
    void ColourRows();
    void AddProgram(bool allUsers);
    platform::Platform &platform_;
};
