#include "utilities/autorun_form.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/page_kit.h"
#include "utilities/core/desktop_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

namespace {

const char kNoTarget[] = "????";

}  // namespace

TNewAutoRunForm::TNewAutoRunForm(QWidget *owner, platform::Platform &platform) : QDialog(owner), platform_(platform)
{
    setObjectName(QStringLiteral("NewAutoRunForm"));
    setWindowTitle(QStringLiteral("Startup Applications"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(606, 326);
    if (owner)
        setFont(owner->font());

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("Program"), QStringLiteral("Path"), QStringLiteral("Entry")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setCursor(Qt::PointingHandCursor);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(0, 175);
    ListView1->setColumnWidth(1, 225);
    ListView1->setColumnWidth(2, 185);
    // The last column takes what the others leave, so the scroll bar of many entries never
    // brings a second one under the list.
    ListView1->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    // A style sheet that draws the rows' grid takes over their drawing: the selected row is given
    // its colours here too, else its text is drawn in the selection's text colour on no
    // selection colour, white on white.
    ListView1->setStyleSheet(QStringLiteral("QTreeView::item { height: 17px; border-right: 1px solid silver; "
                                            "border-bottom: 1px solid silver; }"
                                            "QTreeView::item:selected { background: palette(highlight); "
                                            "color: palette(highlighted-text); }"));
    connect(ListView1, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem *item, int) { ListView1MouseDown(ListView1->indexOfTopLevelItem(item)); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(4, 284, 598, 18);
    Label1 = ui::kit::FixedLabel(this, QStringLiteral("Label1"), 8, 286, 590, 14, ui::taCenter);

    struct Button {
        ui::TButton *TNewAutoRunForm::*member;
        const char *name, *caption;
        void (TNewAutoRunForm::*click)(QObject *);
        int left, width;
    };
    const Button buttons[] = {
        {&TNewAutoRunForm::Button5, "Button5", "Add File to Current User Startup", &TNewAutoRunForm::Button5Click, 4,
         210},
        {&TNewAutoRunForm::Button4, "Button4", "Add File to All Users Startup", &TNewAutoRunForm::Button4Click, 218,
         200},
        {&TNewAutoRunForm::Button6, "Button6", "Save Startup Entries", &TNewAutoRunForm::Button6Click, 422, 180},
    };
    for (const Button &b : buttons) {
        auto *button = new ui::TButton(this, QLatin1String(b.name), QLatin1String(b.caption));
        button->setGeometry(b.left, 304, b.width, 20);
        const auto click = b.click;
        button->OnClick = [this, click](QObject *s) { (this->*click)(s); };
        this->*b.member = button;
    }
    FormCreate();
}

void TNewAutoRunForm::FormCreate()
{
    // A user's entry of the same file name takes the place of a system entry, and the first
    // system folder wins over the later ones.
    const QString userDir = platform_.desktop->userAutostartDir();
    QStringList seen = QDir(userDir).entryList({QStringLiteral("*.desktop")}, QDir::Files);  // the desktop's
    for (const QString &dir : platform_.desktop->systemAutostartDirs()) {
        ListFolder(dir, false, seen);
        seen += QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files);  // the desktop's
    }
    ListFolder(userDir, true, {});
    SizeList();
}

// Sized by the rows, header and frame as they are drawn here (the font and the style decide
// them), so that every entry shows without scrolling while the room above the strip lasts.
void TNewAutoRunForm::SizeList()
{
    ensurePolished();
    ListView1->ensurePolished();
    const int rows = ListView1->topLevelItemCount();
    const int rowHeight = rows > 0 ? ListView1->sizeHintForRow(0) : 0;
    const int chrome = ListView1->header()->sizeHint().height() + 2 * ListView1->frameWidth();
    ListView1->setGeometry(4, 4, 598, utilities::AutoRunListHeight(rows, rowHeight, chrome));
}

void TNewAutoRunForm::ListFolder(const QString &folder, bool user, const QStringList &overridden, const QString &only)
{
    if (folder.isEmpty())
        return;
    const QStringList desktops = platform_.desktop->currentDesktops();
    const QDir dir(folder);
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name)) {  // an autostart folder
        if (AutoRunEntries.size() >= kMaxEntries)
            return;
        if (overridden.contains(file.fileName()) || (!only.isEmpty() && file.fileName() != only))
            continue;
        QByteArray bytes;
        utilities::DesktopEntry entry;
        if (base::ReadWholeFile(file.absoluteFilePath(), utilities::kMaxDesktopEntryBytes, bytes) ==
            base::FileRead::Read)
            entry = utilities::ParseDesktopEntry(bytes);
        // An entry switched off starts nothing: it is not listed.
        if (entry.hidden)
            continue;
        MyRUN run;
        run.Name = entry.name.isEmpty() ? file.completeBaseName() : entry.name;
        run.Command = file.absoluteFilePath();
        // The command as the desktop runs it: the program and its arguments, with the quoting
        // undone and the field codes put in.
        const QStringList command =
            utilities::SplitExecLine(entry.exec, {entry.name, entry.icon, file.absoluteFilePath()});
        run.Target = !entry.launcher     ? QLatin1String(kNoTarget)
                     : command.isEmpty() ? entry.exec
                                         : utilities::CommandLineText(command);
        run.Folder = QDir::toNativeSeparators(folder);
        run.User = user;
        const utilities::AutostartVerdict verdict =
            utilities::AutostartVerdictOf(entry, desktops, [this](const QString &program) {
                return !platform_.desktop->findProgram(program).isEmpty();
            });
        run.NotStarted = verdict.reason;
        AutoRunEntries << run;

        auto *item =
            new QTreeWidgetItem(ListView1, {verdict.starts ? run.Name : run.Name + QStringLiteral(" (not started)"),
                                            run.Target, run.Folder});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        // An entry the desktop would not start in grey, its reason in its hint.
        for (int c = 0; c < 3 && !verdict.starts; ++c) {
            item->setForeground(c, palette().brush(QPalette::Disabled, QPalette::Text));
            item->setToolTip(c, ui::PlainTip(QStringLiteral("Not started: ") + verdict.reason));
        }
    }
    ColourRows();
}

// Even rows on the tooltip colour, odd rows on white, by where each row is now.
void TNewAutoRunForm::ColourRows()
{
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row) {
        const QBrush back = row % 2 == 0 ? palette().toolTipBase() : QBrush(Qt::white);
        for (int c = 0; c < 3; ++c)
            ListView1->topLevelItem(row)->setBackground(c, back);
    }
}

void TNewAutoRunForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    raise();
}

void TNewAutoRunForm::ListView1MouseDown(int row)
{
    if (row < 0 || row >= AutoRunEntries.size())
        return;
    AutoRunSelectedRow = row + 1;
    ListView1->setCurrentItem(ListView1->topLevelItem(row));
    const MyRUN &run = AutoRunEntries[row];
    Label1->setCaption(run.NotStarted.isEmpty()
                           ? run.Command
                           : run.Command + QStringLiteral(" (not started: %1)").arg(run.NotStarted));
}

void TNewAutoRunForm::ListView1DblClick()
{
    if (AutoRunSelectedRow < 1 || AutoRunSelectedRow > AutoRunEntries.size())
        return;
    platform_.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                                  AutoRunEntries[AutoRunSelectedRow - 1].Target, platform::BtnOk);
}

void TNewAutoRunForm::Button6Click(QObject *)
{
    // The state shown now decides, however the boxes came to be unticked.
    QList<int> removed;
    bool anyOwn = false;
    QStringList names;
    for (int i = 0; i < AutoRunEntries.size(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Unchecked) {
            removed << i;
            names << AutoRunEntries[i].Name;
            anyOwn = anyOwn || AutoRunEntries[i].User;
        }
    // The question says what going ahead does: the unticked entries are removed.
    const QString what =
        removed.isEmpty()
            ? QStringLiteral("No entry is unticked: none will be removed.")
            : QStringLiteral("The unticked entries will be removed, so that they no longer start when you log in:\r") +
                  names.join(QLatin1Char('\r')) +
                  (anyOwn ? QStringLiteral("\r(Entries of your own go to the trash, from where you can put them back.)")
                          : QString());
    if (platform_.dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
                                      what + QStringLiteral("\r\rAre you sure you want to go ahead?"),
                                      platform::BtnYes | platform::BtnNo) != platform::BtnYes)
        return;
    QStringList done, failed;
    QList<int> gone;
    const QString userDir = platform_.desktop->userAutostartDir();
    for (const int i : removed) {
        MyRUN &run = AutoRunEntries[i];
        QString error;
        bool ok = false;
        if (run.User) {
            // To the trash, from where the user can put it back.
            ok = platform_.desktop->moveToTrash(run.Command, &error);
        } else {
            // The system's entry stays; the user's copy of it switches it off.
            const QString mine = QDir(userDir).filePath(QFileInfo(run.Command).fileName());
            QByteArray bytes;
            if (QFileInfo::exists(mine))  // the user's autostart folder
                error = QStringLiteral("%1 is there already").arg(mine);
            else if (base::ReadWholeFile(run.Command, utilities::kMaxDesktopEntryBytes, bytes, &error) ==
                         base::FileRead::Read &&
                     base::MakeFolder(userDir, &error))  // the user's autostart folder
                ok = base::ReplaceFile(mine, utilities::HiddenOverrideOf(bytes), &error);
        }
        if (ok) {
            gone.prepend(i);
            done << run.Name + QStringLiteral(" will no longer autorun.");
        } else {
            failed << run.Name + QStringLiteral(" could not be removed: ") + error;
        }
    }
    // What no longer autoruns leaves the list, as it would at the next start; what could not be
    // removed stays, unticked.
    for (int i : gone) {
        delete ListView1->takeTopLevelItem(i);
        AutoRunEntries.remove(i);
    }
    if (!gone.isEmpty()) {
        ColourRows();
        SizeList();
        AutoRunSelectedRow = 0;
        Label1->setCaption(QString());
    }
    if (done.isEmpty() && failed.isEmpty())
        return;
    platform_.dialogs->messageBox(failed.isEmpty() ? platform::MsgKind::Information : platform::MsgKind::Error,
                                  QStringLiteral("Velmiro"), (done + failed).join(QLatin1Char('\r')), platform::BtnOk);
}

void TNewAutoRunForm::Button4Click(QObject *) { AddProgram(true); }
void TNewAutoRunForm::Button5Click(QObject *) { AddProgram(false); }

void TNewAutoRunForm::AddProgram(bool allUsers)
{
    platform::Platform &p = platform_;
    // A program added beyond the list's entries would autorun unseen, with no row to remove it by.
    if (AutoRunEntries.size() >= kMaxEntries) {
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("The list of startup programs holds at most %1 entries, and it is "
                                             "full.\r\rUntick an entry and press \"Save Startup Entries\" to remove "
                                             "it, then add the program.\r\rThe program was not added.")
                                  .arg(kMaxEntries),
                              platform::BtnOk);
        return;
    }
    const QString program =
        p.dialogs->openFileName(QStringLiteral("Open"), QStringLiteral("/usr/bin"), QStringLiteral("Programs (*)"));
    if (program.isEmpty())
        return;
    QString title;
    if (!p.dialogs->inputQuery(QStringLiteral("Autorun Program Title Confirmation"),
                               QStringLiteral("Please enter the title to appear in the list of startup programs.\r"),
                               title))
        return;
    const QStringList systemDirs = p.desktop->systemAutostartDirs();
    const QString folder = allUsers ? systemDirs.value(0) : p.desktop->userAutostartDir();
    // The system's autostart folder belongs to the administrator.
    if (allUsers && (folder.isEmpty() || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())) {
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("Only the system's administrator can add a program to the startup of all "
                                             "users (the folder %1).\r\rThe program was not added.")
                                  .arg(folder),
                              platform::BtnOk);
        return;
    }
    utilities::NewDesktopEntry entry;
    entry.name = title.trimmed().isEmpty() ? QFileInfo(program).fileName() : title.trimmed();
    // The desktop knows an autostart entry by its file name: the user's entry of a name takes the
    // place of the system's, and the first system folder's of the later ones'. The new entry
    // takes a name that no autostart folder holds, so that it hides no entry and none hides it.
    QSet<QString> taken;
    for (const QString &dir : QStringList(p.desktop->userAutostartDir()) + systemDirs)
        for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))  // the desktop's
            taken.insert(name);
    const QString stem = utilities::SafeFileStem(entry.name);
    QString name = stem + QStringLiteral(".desktop");
    for (int n = 2; taken.contains(name); ++n)
        name = stem + QStringLiteral(" %1.desktop").arg(n);
    const QString path = QDir(folder).filePath(name);
    entry.execLine = platform::DesktopExecLine({program});
    entry.workingFolder = QFileInfo(program).absolutePath();
    QString error;
    // The user's autostart folder, outside the program folder.
    if (!base::ReplaceFileMakingFolders(path, utilities::DesktopEntryText(entry), &error)) {
        p.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                              QStringLiteral("The program was not added to the startup:\r\r") +
                                  (error.isEmpty() ? folder : error),
                              platform::BtnOk);
        return;
    }
    // Listed at once, as the desktop will start it.
    ListFolder(folder, !allUsers, {}, name);
    SizeList();
    // What was added, by the name it shows under (the title, or the program's file name when no
    // title was given), and where its entry lies.
    p.dialogs->messageBox(
        platform::MsgKind::Information, QStringLiteral("Velmiro"),
        QStringLiteral("Program successfully added to %1:\r\r%2 (%3)\r\rIts entry: %4")
            .arg(allUsers ? QStringLiteral("the common autostart folder") : QStringLiteral("your autostart folder"),
                 entry.name, QDir::toNativeSeparators(program), QDir::toNativeSeparators(path)),
        platform::BtnOk);
}
