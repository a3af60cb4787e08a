// "File Operations" (unit RestoreSettings): backs the data folder up to the hard disk or to a
// removable disk, and restores the factory state of all settings, of the location lists or of
// the event schemes. A restore ends the program, which the user starts again. Made on the first
// use and kept until the program ends; the every-21st-start backup runs it unseen.
#pragma once

#include "ui/forward.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace base {
class OwnFolder;
}
class TForm1;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(TForm1 &form);

    // From top to bottom.
    ui::TRadioButton *Restore5 = nullptr;  // "Backup Data to Floppy Disk"
    ui::TRadioButton *Restore6 = nullptr;  // "Backup Data to Hard Disk"
    ui::TRadioButton *Restore4 = nullptr;  // "Restore Original Event Schemes"
    ui::TRadioButton *Restore2 = nullptr;  // "Restore Locations"
    ui::TRadioButton *Restore1 = nullptr;  // "Restore All Preferences"
    ui::TButton *Button1 = nullptr;        // "Cancel"
    ui::TButton *Button2 = nullptr;        // "Execute"

    void Button1Click(QObject *Sender);
    // Runs the option chosen.
    void Button2Click(QObject *Sender);

    // The hard-disk backup folder and the copy of the backup before it.
    QString BackupFolder() const;
    QString PreviousFolder() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void RestoreAllPreferences();
    void RestoreLocations();
    void RestoreOriginalEventSchemes();
    void BackupToRemovableDisk();
    void BackupToHardDisk();

    // The restores' frame: the question first; false when the user says No.
    bool AskRestore(const QString &question, const QString &caption);
    // After a restore's work: with every step done the program ends after the message; with a
    // failure the user is told what was not restored, and the program goes on.
    void FinishRestore(const QStringList &failures, const QString &doneMessage);
    // Copies the data folder over the backup folder's "Data" and stamps its "DATA.INI", never
    // through a link below it; the stamp's texts on success, else the failures, each data file
    // that could not be read followed by the step that mends it.
    bool BackUpInto(const base::OwnFolder &backup, QStringList &failures, QString &date, QString &time);
    // "Unable to backup data files - Please check for disk space." with what failed, where the
    // disk is full or nothing tells the cause; "Unable to backup data files." with what failed,
    // which names its cause, otherwise.
    void ReportBackupFailure(const QStringList &failures);

    TForm1 &form_;
};
