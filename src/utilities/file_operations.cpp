// The main window's ways into File Operations, and the dated copy of the backup folder.
#include "app/form1.h"
#include "base/own_folder.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "utilities/core/backup_files.h"
#include "utilities/file_operations_form.h"

#include <QDir>
#include <QFileInfo>

TForm5 &UtilitiesModule::FileOperationsForm()
{
    if (!Form5)
        Form5 = new TForm5(form());
    Form5->Restore6->setChecked(true);
    return *Form5;
}

void UtilitiesModule::AutoBackCheckBoxClick(QObject *) { AutomaticBackups = AutoBackCheckBox->Checked(); }

void UtilitiesModule::BackupDataToHardDisk() { FileOperationsForm().Button2Click(nullptr); }

void UtilitiesModule::Button19MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbLeft) {
        platform::ShowInFront(&FileOperationsForm(), true);
        return;
    }
    NoFavoritesToCopy();
}

void UtilitiesModule::ToolButton57MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        NoFavoritesToCopy();
}

void UtilitiesModule::NoFavoritesToCopy()
{
    form().Platform().dialogs->messageBox(
        platform::MsgKind::Information, QStringLiteral("Velmiro"),
        QStringLiteral("There are no browser bookmarks to copy: each browser keeps its bookmarks in its own "
                       "profile."),
        platform::BtnOk);
}

void UtilitiesModule::BitBtn31MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        CopyBackupFolderDated();
}

void UtilitiesModule::CopyBackupFolderDated()
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const QDate today = p.clock->now().date();
    const QString copies = QDir(f.AppDir).filePath(QStringLiteral("Data Copy"));
    const QString dated = QDir(copies).filePath(utilities::DatedFolderName(today.year(), today.month(), today.day()));
    const QString backup = FileOperationsForm().BackupFolder();
    QStringList failures, notCopied;
    QString error;
    const QString name = QFileInfo(backup).fileName();
    // Copies of the same day merge into one folder, as the backup folder's copy always did. The
    // backup folder copied is the program's own: a link in its place is not. A link in the copy
    // made before is none of the program's either: named, it is left for the user to remove, as
    // the copy laid over it would drop it with its folder.
    switch (base::KindAt(backup)) {
    case base::EntryKind::Folder:
        if (const base::OwnFolder into = base::OwnFolder::open(dated, true, &error); into.isOpen())
            utilities::ReplaceFolderWithMergedCopy(backup, into, name, failures, base::LinksInTree::Refused, &notCopied,
                                                   base::LinksInTree::Refused);
        else
            failures << error;
        break;
    case base::EntryKind::Link: failures << base::LinkRefusal(backup, true); break;
    default:
        if (const QString link = base::LinkOnTheWay(backup); !link.isEmpty())
            failures << base::LinkNotRead(link, true);
        else
            failures << QStringLiteral("There is no backup folder yet: %1").arg(backup);
        break;
    }
    if (!failures.isEmpty()) {
        const QString step = utilities::StepForCopy(notCopied, QDir(dated).filePath(name), dated);
        p.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                              QStringLiteral("Velmiro Data not copied: the copies made before are as they were.\r\r") +
                                  failures.mid(0, 8).join(QLatin1Char('\r')) +
                                  (step.isEmpty() ? QString() : QStringLiteral("\r\r") + step),
                              platform::BtnOk);
        return;
    }
    p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                          QStringLiteral("Velmiro Data copied successfully to:\r") + copies, platform::BtnOk);
}
