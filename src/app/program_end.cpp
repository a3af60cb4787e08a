// The window's keys with its snapshots, the About box, the display and panel routines, and the
// ends of the program other than Exit: the session's end and a signal to end.
#include "app/core/log_files.h"
#include "app/core/snapshot_rules.h"
#include "app/form1.h"
#include "app/startup_pictures.h"
#include "base/own_folder.h"
#include "base/picture_file.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/menus.h"
#include "ui/timer.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>

namespace {

const char kSnapshotFolder[] = "Snapshots";

}  // namespace

// ---- About box ------------------------------------------------------------------------------

void AppModule::Close1Click(QObject *)
{
    TForm1 &f = form();
    if (AppFileExists(QStringLiteral("Sounds\\DRUM.WAV")))
        f.Platform().sound->play(AppPath(QStringLiteral("Sounds\\DRUM.WAV")));
    // The program's icon as the start read it (where it could not, it told why).
    if (Pictures && !Pictures->ProgramIcon.isNull())
        QApplication::setWindowIcon(Pictures->ProgramIcon);
    f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("About Velmiro"),
                                     QStringLiteral("Velmiro 2009\rv1.00, free software under the GNU General "
                                                    "Public Licence"),
                                     platform::BtnOk);
}

// ---- Keys and snapshots ---------------------------------------------------------------------

void AppModule::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    TForm1 &f = form();
    const bool shift = Shift & Qt::ShiftModifier;
    if (Key == Qt::Key_Escape && !shift) {
        f.close();
        return;
    }
    const bool bitmap = Key == Qt::Key_Escape;
    if (!shift || (Key != Qt::Key_Escape && Key != Qt::Key_F1))
        return;
    const QString name =
        app::SnapshotFileName(f.Platform().clock->now(), bitmap ? QStringLiteral(".BMP") : QStringLiteral(".JPG"));
    // The window is in front while it has the keys: the snapshot is its picture, frame and
    // all, read from the screen where the display allows it, else drawn by the window itself.
    const QRect frame = f.frameGeometry();
    QImage picture = f.Platform().machine->grabScreenArea(frame);
    if (picture.isNull())
        picture = f.grab().toImage();
    QByteArray bytes;
    if (bitmap) {
        QBuffer buffer(&bytes);
        buffer.open(QBuffer::WriteOnly);
        picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    } else {
        bytes = base::EncodeJpeg(picture, 100);
    }
    const QString folder = AppPath(QLatin1String(kSnapshotFolder)) + QLatin1Char('/');
    const QString path = folder + name;
    QString error;
    if (bytes.isEmpty())
        error = QStringLiteral("The picture of the window could not be encoded.");
    else
        base::ReplaceFileMakingFolders(path, bytes, &error, base::AtTheName::Anything);
    if (!error.isEmpty()) {
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         QStringLiteral("The snapshot could not be saved.\r\r") + error,
                                         platform::BtnOk);
        return;
    }
    if (AppFileExists(QStringLiteral("Sounds\\SNAP.WAV")))
        f.Platform().sound->play(AppPath(QStringLiteral("Sounds\\SNAP.WAV")));
    const QString text = (bitmap ? QStringLiteral("Snapshot successfully taken in BITMAP format!")
                                 : QStringLiteral("Snapshot successfully taken in JPEG format!")) +
                         QStringLiteral("\r\rImage can be found at the following location: \r") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\r") + QStringLiteral("\r") +
                         QStringLiteral("Click the OK button below to view the snapshot.");
    if (f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"), text,
                                         platform::BtnOk | platform::BtnCancel) == platform::BtnOk)
        // The desktop's picture viewer stands in for the paint program.
        f.OpenFileWithDesktop(path);
}

// ---- Display and panel ------------------------------------------------------------------------

void AppModule::GetTaskbarEdge(int &Edge, QRect &Rect)
{
    const platform::Screen &screen = *form().Platform().screen;
    const QRect g = screen.geometry();
    const std::optional<QRect> panel = app::PanelRectangle(g, screen.availableGeometry());
    if (!panel)
        return;
    Rect = *panel;
    app::TaskbarEdgeOfRect(*panel, g.width(), g.height(), Edge);
}

bool AppModule::IsTaskbarAutoHide() { return form().Platform().screen->taskbarAutoHide(); }

int AppModule::GetResolution(int &Width, int &Height, int &Bits)
{
    TForm1 &f = form();
    const QRect g = f.Platform().screen->geometry();
    Width = g.width();
    Height = g.height();
    Bits = f.Platform().screen->colourDepth();
    return f.Platform().machine->refreshRate();
}

// ---- The ends of the program ------------------------------------------------------------------

void AppModule::QueryEndSessionMessage()
{
    TForm1 &f = form();
    // The first run with "Run At Startup" on leaves its autostart entry, as Exit does; a failure
    // is not reported. The timers go on: the desktop ends the program.
    if (TimesUsed == 1 && RunAtStartup)
        f.Platform().autostart->installPermanent(nullptr);
    f.SaveTypedDiaryText();
    WriteStartCountIfDue(true);
}

void AppModule::EndOnSignal(int Signal)
{
    TForm1 &f = form();
    if (Terminating)
        return;
    Terminating = 1;
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    // Nobody is there to read a box: what cannot be saved, and why, goes into the error log.
    QString failure;
    if (!f.SaveTypedDiaryText(&failure))
        AppendErrorLogLine(QStringLiteral("Ended by signal %1: %2")
                               .arg(Signal)
                               .arg(failure.replace(QLatin1Char('\r'), QLatin1Char(' '))));
    WriteStartCountIfDue(true);
    if (TimesUsed == 1 && RunAtStartup)
        f.Platform().autostart->installPermanent(nullptr);
    LunarDllLoaded = false;
    // The usual status of a program ended by a signal.
    f.Platform().exitProcess(128 + Signal);
}
