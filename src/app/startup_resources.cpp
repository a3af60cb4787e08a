// Start-up resources: the pictures every page draws with, the icon and cursor, the menus that
// depend on the system, the menu and button images, the program's fonts and the optional
// sounds. Every file is tested with FileError before it is loaded.
#include "app/form1.h"
#include "app/program_fonts.h"

#include "app/core/picture_rules.h"
#include "app/startup_controls.h"
#include "app/startup_pictures.h"
#include "app/system_helpers.h"
#include "base/own_folder.h"
#include "base/picture_file.h"
#include "base/text_file_io.h"
#include "organiser/core/event_records.h"
#include "organiser/event_dialog.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

namespace {

// A required picture of a page that is not shown at first: tested with FileError now, decoded
// when the page is first shown (or its picture first read). One that cannot be read then shows
// the copy installed with Velmiro, as the pictures decoded at start-up do.
void showWhenDrawn(AppModule &m, ui::TImage *image, const QString &windowsPath)
{
    if (!image)
        return;
    image->setPictureSource([&m, path = m.AppPath(windowsPath), windowsPath] {
        QImage picture;
        if (base::ReadPictureFile(path, picture))
            return picture;
        picture = m.InstalledPicture(windowsPath);
        if (!picture.isNull()) {
            m.ReportUnreadPicture(path, QLatin1String(AppModule::kInstalledPictureShown));
            return picture;
        }
        throw std::runtime_error(("Unable to read the picture " + path).toStdString());
    });
}

void showIn(ui::TImage *image, const QImage &picture)
{
    if (image)
        image->setPicture(picture);
}

}  // namespace

void AppModule::ShowPagePicture(PageIndex page, FormMember<ui::TImage> image, const QString &windowsPath)
{
    WhenPageBuilt(page, image.address(form()),
                  [this, image, windowsPath] { showWhenDrawn(*this, image.ifBuilt(form()), windowsPath); });
}

QImage AppModule::LoadProgramPicture(const QString &windowsPath, bool *installedCopy, QByteArray *bytes)
{
    return readProgramPicture(windowsPath, RequiredFilePath(windowsPath), installedCopy, bytes);
}

base::DeferredPicture AppModule::DeferProgramPicture(const QString &windowsPath, const QString &lookedUp)
{
    const QString path = RequiredFilePath(windowsPath, lookedUp);
    if (base::PictureFileSize(path).isEmpty())
        return readProgramPicture(windowsPath, path);
    // Found again when first read: the user may have put another copy in its place by then.
    return base::DeferredPicture([this, windowsPath] { return readProgramPicture(windowsPath, AppPath(windowsPath)); });
}

QImage AppModule::InstalledPicture(const QString &windowsPath) const
{
    const QString factory = form().Platform().paths->factoryDir();
    QImage picture;
    if (!factory.isEmpty())
        base::ReadPictureFile(platform::Paths::resolveUnder(factory, windowsPath), picture);
    return picture;
}

bool AppModule::SomethingAt(const QString &path)
{
    return base::StampOnDisk(path).exists || !base::NotAPlainFile(path).isEmpty();
}

QImage AppModule::readProgramPicture(const QString &windowsPath, const QString &path, bool *installedCopy,
                                     QByteArray *bytes)
{
    QImage image;
    if (installedCopy)
        *installedCopy = false;
    QByteArray read;
    if (base::ReadPictureFile(path, image, read)) {
        if (bytes)
            *bytes = read;
        return image;
    }
    image = InstalledPicture(windowsPath);
    if (!image.isNull()) {
        ReportUnreadPicture(path, QLatin1String(kInstalledPictureShown));
        if (installedCopy)
            *installedCopy = true;
        return image;
    }
    StopProgram(/*a file's stop, with its log line*/ 0,
                QStringLiteral("Velmiro file damaged! \r\r") + path + QStringLiteral("\r\rPlease re-install Velmiro."),
                path);
}

// ---- Steps 13 and 14: event category and Moon Phases bitmaps ----------------------------------

void AppModule::Startup13LoadCategoryBitmaps()
{
    QStringList files;
    for (int i = 0; i < organiser::CategoryCount; ++i)
        files.append(QStringLiteral("Backgrounds\\") + QLatin1String(organiser::CategoryBitmapFiles[std::size_t(i)]));
    const QStringList found = LookUpFiles(files);
    for (int i = 0; i < organiser::CategoryCount; ++i)
        Pictures->EventCategoryBitmaps[std::size_t(i)] = DeferProgramPicture(files[i], found[i]);
}

void AppModule::Startup14LoadMoonBitmaps()
{
    const QStringList files = {"Moons\\Leftmoon.bmp", "Moons\\Rightmoon.bmp", "Moons\\Dark_Blue_Moon.bmp",
                               "Moons\\Dark_Blue_Moon_Dark.bmp"};
    const QStringList found = LookUpFiles(files);
    for (int i = 0; i < 4; ++i)
        Pictures->MoonPageBitmaps[std::size_t(i)] =
            base::DeferredPicture([picture = DeferProgramPicture(files[i], found[i])] {
                return picture.image().convertToFormat(QImage::Format_RGB888);
            });
    for (int i = 4; i < 6; ++i) {
        QImage empty(103, 103, QImage::Format_RGB888);
        empty.fill(Qt::white);
        Pictures->MoonPageBitmaps[std::size_t(i)] = empty;
    }
}

// ---- Step 16: the system menu ---------------------------------------------------------------

// The window manager owns the caption bar's menu on Linux; the main menu stays reachable in
// the window itself.
void AppModule::Startup16SystemMenu() {}

// ---- Step 17: menus that depend on the system ----------------------------------------------

void AppModule::Startup17SystemMenus()
{
    const int code = app::GetOSVersionCode(form().Platform());
    if (code > 3)
        for (MenuEntry entry :
             {&TForm1::Scandisk1, &TForm1::ScanDisk2, &TForm1::MSConfig321, &TForm1::MicrosoftConfig321})
            SetMenuEntryVisible(entry, false);
    if (code > 6) {
        SetMenuEntryVisible(&TForm1::SystemRestore1, false);
        SetMenuEntryVisible(&TForm1::Backup1, false);
        if (code < 11) {
            SetMenuEntryVisible(&TForm1::VolumeControl1, false);
            SetMenuEntryVisible(&TForm1::Test2, false);
        }
        SetMenuEntryVisible(&TForm1::SaveDesktop1, false);
        SetMenuEntryVisible(&TForm1::RestoreDesktop1, false);
    }
    if (code < 6) {
        SetMenuEntryVisible(&TForm1::SecuritySettings1, false);
        SetMenuEntryVisible(&TForm1::MicrosoftConfiguration1, false);
    } else {
        SetMenuEntryVisible(&TForm1::SecuritySettings1, true);
        SetMenuEntryVisible(&TForm1::MicrosoftConfiguration1, code >= 11);
    }
    // There is no CD autorun on Linux: its two items are not made.
    if (code < 1) {
        SetMenuEntryVisible(&TForm1::VolumeControl1, false);
        SetMenuEntryVisible(&TForm1::Test2, false);
    }
    // Codes below 3 (autorun captions) never occur on Linux, whose code is 100.
}

// ---- Step 19 and 30: menu and button images --------------------------------------------------

namespace {

void giveImage(TForm1 &f, AppModule::MenuEntry entry, const ui::TImageList *list, int index)
{
    if (list && index < list->Count())
        f.SetMenuEntryIcon(entry, QIcon(list->GetBitmap(index)));
}

void giveImage(ui::TBitBtn *button, const ui::TImageList *list, int index)
{
    if (button && list && index < list->Count())
        button->setGlyph(list->GetBitmap(index));
}

// A control of the window (a member of one of its modules) and its picture in the image list.
struct MenuImage {
    AppModule::MenuEntry control;
    int index;
};
struct ButtonImage {
    FormMember<ui::TBitBtn> control;
    int index;
};

const MenuImage kMenuImages[] = {
    {&TForm1::Calculator1, 0},
    {&TForm1::Explorer1, 1},
    {&TForm1::InternetExplorer2, 3},
    {&TForm1::MediaPlayer1, 4},
    {&TForm1::MSDOSPrompt1, 5},
    {&TForm1::Notepad1, 6},
    {&TForm1::Paintbrush1, 7},
    {&TForm1::Solitaire1, 8},
    {&TForm1::Wordpad1, 9},
    {&TForm1::ActivateScreenSaver, 10},
    {&TForm1::EjectCD, 12},
    {&TForm1::HideDesktopIconsInMenu, 13},
    {&TForm1::ControlPanel1, 14},
    {&TForm1::Display1, 15},
    {&TForm1::SetDateTime1, 16},
    {&TForm1::DateTimeSettings1, 17},
    {&TForm1::HibernateComputer1, 110},
    {&TForm1::SystemRestore1, 111},
    {&TForm1::Backup1, 112},
    {&TForm1::CreateShortcut1, 19},
    {&TForm1::Details1, 22},
    {&TForm1::Close1, 23},
    {&TForm1::About1, 24},
    {&TForm1::Test2, 55},
    {&TForm1::DiskCleanup1, 87},
    {&TForm1::InternetProperties1, 37},
    {&TForm1::AddRemoveProgram1, 39},
    {&TForm1::AtomicClock1, 38},
    {&TForm1::SecuritySettings1, 115},
};

// The Event Editor's two sort buttons are plain buttons, which show no picture. Its Edit and
// Delete buttons show the pencil (51) and the cross (52), as the Contacts page's do.
const ButtonImage kButtonImages[] = {
    {&TForm1::BitBtn18, 105},         {&TForm1::RSSRefresh, 37},     {&TForm1::BitBtn26, 73},
    {&TForm1::BitBtn27, 26},          {&TForm1::BitBtn28, 27},       {&TForm1::BitBtn29, 72},
    {&TForm1::BitBtn30, 29},          {&TForm1::BitBtn25, 29},       {&TForm1::BitBtn24, 93},
    {&TForm1::BitBtn56, 38},          {&TForm1::BitBtn7, 38},        {&TForm1::BitBtn8, 37},
    {&TForm1::BitBtn9, 39},           {&TForm1::NewContactBut, 50},  {&TForm1::DeleteContactBut, 52},
    {&TForm1::EditContactBut, 51},    {&TForm1::NewEventButton, 50}, {&TForm1::EditEventButton, 51},
    {&TForm1::DeleteEventButton, 52}, {&TForm1::BitBtn21, 55},       {&TForm1::BitBtn23, 55},
    {&TForm1::BitBtn22, 19},          {&TForm1::BitBtn4, 62},        {&TForm1::BitBtn6, 64},
    {&TForm1::BitBtn5, 41},           {&TForm1::BitBtn3, 65},        {&TForm1::BitBtn2, 92},
    {&TForm1::BitBtn35, 40},          {&TForm1::BitBtn38, 66},       {&TForm1::BitBtn36, 95},
    {&TForm1::BitBtn39, 94},          {&TForm1::BitBtn37, 107},      {&TForm1::BitBtn33, 40},
    {&TForm1::BitBtn11, 3},           {&TForm1::BitBtn12, 46},       {&TForm1::BitBtn13, 48},
    {&TForm1::BitBtn14, 45},          {&TForm1::BitBtn15, 49},       {&TForm1::BitBtn16, 47},
    {&TForm1::BitBtn17, 47},          {&TForm1::BitBtn19, 30},       {&TForm1::BitBtn20, 35},
    {&TForm1::BitBtn32, 82},          {&TForm1::BitBtn53, 104},      {&TForm1::BitBtn46, 109},
    {&TForm1::BitBtn47, 106},         {&TForm1::BitBtn48, 105},      {&TForm1::BitBtn49, 92},
    {&TForm1::BitBtn50, 103},         {&TForm1::BitBtn51, 108},      {&TForm1::BitBtn54, 67},
    {&TForm1::ComicsButton, 114},
};

// The buttons of the windows the form makes when they are first asked for, reached through the
// form while their window exists.
struct WindowButtonImage {
    ui::TBitBtn *(*button)(const TForm1 &);
    int index;
};

const WindowButtonImage kWindowButtonImages[] = {
    {[](const TForm1 &f) { return f.Form2 ? f.Form2->SaveButton : nullptr; }, 50},
    {[](const TForm1 &f) { return f.Form2 ? f.Form2->CalendarButton : nullptr; }, 51},
    {[](const TForm1 &f) { return f.Form2 ? f.Form2->CancelButton : nullptr; }, 52},
};

}  // namespace

void AppModule::Startup19PowerMenuImages()
{
    TForm1 &f = form();
    if (app::GetOSVersionCode(f.Platform()) >= 4) {
        giveImage(f, &TForm1::RestartWindows3, ImageList1, 20);
        giveImage(f, &TForm1::TurnOffComputer3, ImageList1, 21);
    }
}

void AppModule::Startup30MenuAndButtonImages()
{
    TForm1 &f = form();
    const int code = app::GetOSVersionCode(f.Platform());
    if (code > 5) {
        for (const MenuImage &i : kMenuImages)
            giveImage(f, i.control, ImageList1, i.index);
        if (code > 10)
            giveImage(f, &TForm1::MicrosoftConfiguration1, ImageList1, 116);
    }
    GiveButtonImages();
}

void AppModule::GiveButtonImages()
{
    TForm1 &f = form();
    // A button not made yet gets its picture when its page or window is; one that has it keeps it.
    const auto give = [](ui::TBitBtn *button, const ui::TImageList *list, int index) {
        if (button && button->icon().isNull())
            giveImage(button, list, index);
    };
    for (const ButtonImage &i :
         {ButtonImage{&TForm1::BitBtn1, 50}, ButtonImage{&TForm1::BitBtn31, 90}, ButtonImage{&TForm1::BitBtn34, 91}})
        give(i.control.ifBuilt(f), ImageList1, i.index);
    for (const ButtonImage &i : kButtonImages)
        give(i.control.ifBuilt(f), ImageList1, i.index);
    give(f.BitBtn52.ifBuilt(), ImageList2, 5);
    give(f.BitBtn55.ifBuilt(), ImageList2, 3);
    for (const WindowButtonImage &i : kWindowButtonImages)
        give(i.button(f), ImageList1, i.index);
}

// ---- Step 22: icons and the tray --------------------------------------------------------------

void AppModule::Startup22IconsAndTray()
{
    TForm1 &f = form();
    for (const auto &[path, installed] : std::exchange(unreadAtBuild_, {}))
        ReportUnreadPicture(path, installed ? QLatin1String(kInstalledPictureShown)
                                            : QStringLiteral("Its menu and button pictures are left out, and Velmiro "
                                                             "leaves the file as it is."));
    // A missing icon leaves the windows with the desktop's. Its first picture is enough for the
    // window: the toolkit's reader of icons is loaded only for the tray's.
    const QList<QImage> icon = ResourceIconPictures(QStringLiteral("NVLICON"), false,
                                                    QStringLiteral("Velmiro's windows show the desktop's icon in its "
                                                                   "place, and Velmiro leaves the file as it is."));
    if (!icon.isEmpty()) {
        Pictures->ProgramIcon = QIcon(QPixmap::fromImage(icon.first()));
        f.setWindowIcon(Pictures->ProgramIcon);
        if (auto *gui = qobject_cast<QApplication *>(QCoreApplication::instance()))
            gui->setWindowIcon(Pictures->ProgramIcon);
    }
    AddTrayIcon();
}

QList<QImage> AppModule::ResourceIconPictures(const QString &name, bool everySize, const QString &withoutIt)
{
    // The resources kept inside the Windows program are files under Resources\ here.
    const QString file = QStringLiteral("Resources\\") + name + QStringLiteral(".ico");
    const auto read = [everySize](const QString &path, QList<QImage> &pictures) {
        if (everySize)
            return base::ReadIconFile(path, pictures);
        QImage first;
        if (!base::ReadPictureFile(path, first))
            return false;
        pictures = {first};
        return true;
    };
    const QString path = AppPath(file);
    QList<QImage> pictures;
    if (!read(path, pictures) && SomethingAt(path)) {
        if (const QString factory = form().Platform().paths->factoryDir(); !factory.isEmpty())
            read(platform::Paths::resolveUnder(factory, file), pictures);
        ReportUnreadPicture(path, pictures.isEmpty() ? withoutIt : QLatin1String(kInstalledPictureShown));
    }
    return pictures;
}

// ---- Step 31: fonts ---------------------------------------------------------------------------

namespace {

// The two fonts the program ships under their Windows file names are mapped to whatever family
// they hold.
bool isRenamedFont(const QString &file)
{
    return file.compare(QLatin1String("VL5FONT.fon"), Qt::CaseInsensitive) == 0 ||
           file.compare(QLatin1String("BROADWAY.TTF"), Qt::CaseInsensitive) == 0;
}

// Set once the two fonts kept under Windows file names are registered.
bool programFontsComplete = false;

// What the comparisons with the system's fonts found, read from their file once a process, and
// whether this process found something it does not hold yet.
struct KnownFonts {
    QString file;  // empty: not read yet
    app::FontVerdicts verdicts;
    bool unsaved = false;
};
KnownFonts knownFonts;

// The fonts the system holds among `files`, taking what `verdictFile` knows where it still
// holds. A file that is missing, cannot be read or is malformed knows nothing: the fonts are
// compared as without it, and what was found is written in its place after the first paint.
QSet<QString> fontsTheSystemHas(const QString &folder, const QStringList &files, const QStringList &systemDirs,
                                const QString &verdictFile, const QSet<QString> &anyName)
{
    if (verdictFile.isEmpty() || files.isEmpty()) {
        // A first start's check, begun before the window, looks for every file by its name: the
        // fonts kept under Windows names are registered as read.
        QSet<QString> found;
        return app::TakeFontCheck(folder, files, systemDirs, found) ? found
                                                                    : app::FontsTheSystemHas(folder, files, systemDirs);
    }
    if (knownFonts.file != verdictFile) {
        knownFonts = {verdictFile, {}, false};
        QByteArray bytes;
        if (base::ReadWholeFile(verdictFile, app::kMaxFontVerdictsFileBytes, bytes) == base::FileRead::Read)
            app::DecodeFontVerdicts(bytes, knownFonts.verdicts);
    }
    bool changed = false;
    const QSet<QString> found = app::FontsTheSystemHasKnown(folder, files, systemDirs, knownFonts.verdicts, changed,
                                                            app::SameFileBytes, anyName);
    knownFonts.unsaved = knownFonts.unsaved || changed;
    return found;
}

// The verdict kept for `file` of the program's fonts that the system holds, or none (no verdicts
// are kept on a first start).
app::FontVerdict *heldBySystem(const QString &verdictFile, const QString &file)
{
    if (verdictFile.isEmpty() || knownFonts.file != verdictFile)
        return nullptr;
    for (app::FontVerdict &v : knownFonts.verdicts.fonts)
        if (v.file == file && !v.systemPath.isEmpty())
            return &v;
    return nullptr;
}

void substituteFamily(const QString &file, const QString &family)
{
    if (file.compare(QLatin1String("VL5FONT.fon"), Qt::CaseInsensitive) == 0)
        QFont::insertSubstitution(QStringLiteral("VL Fixed Font 8"), family);
    else if (file.compare(QLatin1String("BROADWAY.TTF"), Qt::CaseInsensitive) == 0)
        QFont::insertSubstitution(QStringLiteral("Broadway"), family);
}

}  // namespace

bool AppModule::ProgramFontsComplete() { return programFontsComplete; }

// Registering a face the system already holds byte for byte costs most of the start-up's font
// time and draws nothing different, so those files are passed over. The two fonts kept under
// Windows file names (with renamedToo) map their names to the family the file holds: the system's
// copy under whatever name stands in for them too, once the family is known (the file is
// registered to tell it, and let go again), and otherwise they are registered.
QList<QPair<QString, QString>> AppModule::RegisterProgramFonts(const QString &folder, const QStringList &systemFontDirs,
                                                               bool renamedToo, const QString &verdictFile)
{
    QList<QPair<QString, QString>> damaged;
    static QSet<QString> registered;
    const QStringList files = app::FontFilesIn(folder);
    QStringList candidates;
    QSet<QString> renamed;
    for (const QString &file : files) {
        if (registered.contains(file.toUpper()) || (!renamedToo && isRenamedFont(file)))
            continue;
        candidates << file;
        if (isRenamedFont(file))
            renamed.insert(file);
    }
    const QSet<QString> onSystem = fontsTheSystemHas(folder, candidates, systemFontDirs, verdictFile, renamed);
    programFontsComplete = programFontsComplete || renamedToo;
    for (const QString &file : candidates) {
        registered.insert(file.toUpper());
        // The system's copy of a face kept under a Windows name draws it as well; only the family
        // its name maps to is wanted, and the cache keeps that once the file has told it.
        app::FontVerdict *systemCopy = onSystem.contains(file) ? heldBySystem(verdictFile, file) : nullptr;
        if (onSystem.contains(file) && (!renamed.contains(file) || (systemCopy && !systemCopy->family.isEmpty()))) {
            if (systemCopy)
                substituteFamily(file, systemCopy->family);
            continue;
        }
        // The bytes are handed over as read: the toolkit would open the file by its path, through
        // whatever link someone left there.
        const QString path = QDir(folder).filePath(file);
        QByteArray bytes;
        QString unread;
        if (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &unread) != base::FileRead::Read) {
            damaged.append({path, unread});
            continue;
        }
        const int id = QFontDatabase::addApplicationFontFromData(bytes);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            // Without the family the file holds, the texts set in it are drawn in whatever font
            // stands in (the substitutions of the two kept under Windows names need it).
            damaged.append({path, QDir::toNativeSeparators(path) +
                                      (bytes.isEmpty() ? QStringLiteral(" is empty")
                                                       : QStringLiteral(" cannot be read as a font"))});
            continue;
        }
        substituteFamily(file, families.first());
        // Held a second time, the bytes would only duplicate the system's face.
        if (onSystem.contains(file)) {
            QFontDatabase::removeApplicationFont(id);
            if (systemCopy) {
                systemCopy->family = families.first();
                knownFonts.unsaved = true;
            }
        }
    }
    AppModule::MapProgramFontNames();
    return damaged;
}

void AppModule::MapProgramFontNames()
{
    for (const app::FontStandIn &s : app::kFontStandIns)
        QFont::insertSubstitution(QLatin1String(s.programName), QLatin1String(s.family));
}

QString AppModule::ProgramFontsFolder()
{
    TForm1 &f = form();
    const QString windows = app::GetWindowsFolder(f.Platform());
    // Code 4 and above keep fonts in FONTS, the older systems in SYSTEM.
    return windows + (app::GetOSVersionCode(f.Platform()) >= 4 ? QStringLiteral("FONTS") : QStringLiteral("SYSTEM"));
}

// Registering a font drops every font the toolkit has loaded, so the window's constructor does
// it before the first control takes a font; a file missing here is reported by step 31.
void AppModule::RegisterProgramFontsEarly() { RegisterProgramFontsFromTheirFolder(programFontsComplete); }

void AppModule::EnsureProgramFonts()
{
    if (!programFontsComplete)
        RegisterProgramFontsFromTheirFolder(true);
}

// While a first start's seed is still laying the fonts, their factory copies, the same bytes, are
// read instead of waiting for it, and what is found there is not kept for later starts (which
// compare their own copies once).
void AppModule::RegisterProgramFontsFromTheirFolder(bool renamedToo)
{
    const QString laying = SeedSourceOf(ProgramFontsFolder());
    const QList<QPair<QString, QString>> damaged = RegisterProgramFonts(
        laying.isEmpty() ? AppPath(ProgramFontsFolder()) : laying, form().Platform().desktop->fontDirs(), renamedToo,
        laying.isEmpty() ? FontVerdictsFile() : QString());
    // Each font is registered once a process, so this is said once. (The installed copies a
    // first start reads are the installation's own.)
    if (!laying.isEmpty())
        return;
    const QString consequence = QStringLiteral(
        "Velmiro draws the texts set in that font in another one, which may not fit their places, and leaves the "
        "file as it is.");
    for (const auto &[path, problem] : damaged)
        ReportUnreadFile(path, problem, consequence);
    // What stands in the place of a font the installation holds, and is no file, is no font
    // either (the listing of the folder passes it over).
    const QString factory = form().Platform().paths->factoryDir();
    if (factory.isEmpty() || !renamedToo)
        return;
    const QString fonts = AppPath(ProgramFontsFolder());
    const QString relative = QDir(AppDir).relativeFilePath(fonts);
    for (const QString &file : app::FontFilesIn(platform::Paths::resolveUnder(factory, relative))) {
        const QString path = QDir(fonts).filePath(file);
        QByteArray none;
        QString unread;
        if (!base::NotAPlainFile(path).isEmpty() &&
            base::ReadWholeFile(path, 0, none, &unread) == base::FileRead::Unreadable)
            ReportUnreadFile(path, unread, consequence);
    }
}

QString AppModule::FontVerdictsFile()
{
    const QString cache = form().Platform().paths->cacheDir();
    return cache.isEmpty() ? QString() : cache + QStringLiteral("font-verdicts");
}

bool AppModule::FontVerdictsUnsaved() { return knownFonts.unsaved; }

// Written after the first paint, so that no start waits for the disk before its window. A
// folder that cannot be written costs the next start a comparison, nothing more.
void AppModule::SaveFontVerdicts()
{
    if (!knownFonts.unsaved)
        return;
    knownFonts.unsaved = false;
    // The user's cache folder, outside the program folder.
    base::ReplaceFileMakingFolders(knownFonts.file, app::EncodeFontVerdicts(knownFonts.verdicts));
}

void AppModule::Startup31CheckFonts()
{
    const QString folder = ProgramFontsFolder();
    for (const char *font : {"VL5FONT.fon", "BROADWAY.TTF"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(font);
        if (AppFileExists(path))
            continue;
        const QString shown = AppPath(path);
        StopProgram(0,
                    MissingFileHeading(shown, QStringLiteral("Velmiro fonts missing! ")) + QStringLiteral("\r\r") +
                        shown + QStringLiteral("\r\r") + MissingFileAdvice(path),
                    shown);
    }
    // Fonts the constructor registered are passed over; this finds any put back since.
    RegisterProgramFontsEarly();
}

// ---- Step 36: the pictures of fixed files ---------------------------------------------------

void AppModule::Startup36LoadPagePictures()
{
    StartupPictures &p = *Pictures;
    const QString zoneMap = QLatin1String(OrganiserModule::ZoneMapPicture);
    const QString firstSample = QLatin1String(PrintModule::FirstSamplePicture);
    const QString onThisDay = QLatin1String(OrganiserModule::OnThisDayPicture);
    const QString clouds = QStringLiteral("Backgrounds\\Clouds.jpg");
    const QString planets = QStringLiteral("Backgrounds\\Planets.jpg");
    const QString november = QStringLiteral("Seasons_Nature_01\\November.jpg");
    // Every file this step tests, in its order: moons 0-7, the zone map, symbols 9-12, then the
    // pictures of the pages shown later.
    QStringList files;
    for (const char *moon :
         {"MOON1.BMP", "MOON1b.BMP", "MOON2.BMP", "MOON2b.BMP", "MOON3.BMP", "MOON4.BMP", "MOON4b.BMP", "MOON5.BMP"})
        files.append(QStringLiteral("Backgrounds\\") + QLatin1String(moon));
    files.append(zoneMap);
    for (const char *symbol : {"NM3.BMP", "FQ3.BMP", "FM3.BMP", "LQ3.BMP"})
        files.append(QStringLiteral("Backgrounds\\") + QLatin1String(symbol));
    files << firstSample << onThisDay << clouds << planets << november;
    const QStringList found = LookUpFiles(files);
    const auto test = [&](const QString &file) { RequireFile(file, found[files.indexOf(file)]); };

    for (int i = 0; i < 8; ++i)
        p.MoonPictures[std::size_t(i)] = DeferProgramPicture(files[i], found[i]);
    // The globe view loads the zone map later; only its presence is tested here.
    test(zoneMap);
    for (int i = 0; i < 4; ++i)
        p.MoonPhaseSymbols[std::size_t(i)] = DeferProgramPicture(files[9 + i], found[9 + i]);
    // A Reports page built later asks for its first sample itself, before the favourite
    // report's sample replaces it.
    test(firstSample);
    if (PageBuilt(pgReports))
        ShowPagePicture(pgReports, &TForm1::PreviewImg, firstSample);
    test(onThisDay);
    ShowPagePicture(pgOnThisDay, &TForm1::OnThisDayImg, onThisDay);
    ShowPagePicture(pgContacts, &TForm1::Image10, zoneMap);  // tested above
    test(clouds);
    ShowPagePicture(pgNaturePack, &TForm1::CloudsImg, clouds);
    test(planets);
    ShowPagePicture(pgPlanets, &TForm1::PlanetsImg, planets);
    test(november);
    ShowPagePicture(pgNaturePack, &TForm1::PlusImage, november);
}

// ---- Step 38: optional sounds -------------------------------------------------------------

void AppModule::Startup38AddOptionalSounds()
{
    AddOptionalSounds(ChimeComboBox.ifBuilt(), form().ComboBox9);
    // The entries carry their own chime codes, so the stored code is looked up by name: a
    // missing optional sound must not shift the choice.
    if (ChimeComboBox)
        ShowChimeChoice();
}

void AppModule::AddOptionalSounds(ui::TComboBox *chimes, ui::TComboBox *alarms)
{
    struct Optional {
        const char *file;
        const char *entry;
        ui::TComboBox *list;
    };
    const Optional sounds[] = {
        {"Sounds\\GRANDFATHER.WAV", "Grandfather", chimes}, {"Sounds\\BIG BEN.WAV", "Big Ben", chimes},
        {"Sounds\\CHIME2.WAV", "Chime No 2", chimes},       {"Sounds\\ALARM.WAV", "Alarm", alarms},
        {"Sounds\\LASER.WAV", "Laser Beam", alarms},        {"Sounds\\HONK.WAV", "Honk", alarms},
        {"Sounds\\ROOSTER.WAV", "Rooster", alarms},
    };
    for (const Optional &s : sounds)
        if (s.list && AppFileExists(QLatin1String(s.file)))
            s.list->Add(QLatin1String(s.entry));
}

// ---- Step 39: the chosen pictures ---------------------------------------------------------

namespace {

// A picture of the user's choosing that cannot be shown is no longer chosen: the next start does
// not read it again.
// notCleared: why the settings file could not take the cleared choice, which then stays there
// and is told again at the next start.
void tellPictureReplaced(TForm1 &f, const QString &path, const QString &settings, const QString &notCleared)
{
    const QString shown =
        AppModule::UnreadPictureReason(path) + QStringLiteral(".\r\rVelmiro shows its own picture instead");
    if (notCleared.isEmpty()) {
        f.TellWhenWhole(platform::MsgKind::Warning, shown + QStringLiteral(" and has cleared your choice."));
        return;
    }
    f.TellWhenWhole(platform::MsgKind::Warning,
                    shown +
                        QStringLiteral(", but your choice could not be cleared: %1 is not saved.\r\r")
                            .arg(QDir::toNativeSeparators(f.AppPath(settings))) +
                        notCleared);
}

}  // namespace

void AppModule::Startup39LoadChosenPictures()
{
    TForm1 &f = form();
    StartupPictures &p = *Pictures;
    FileError2(MoonPhasePicturePath, AstronomyPicturePath, EventsPicturePath);
    // CONTRAST.INI was read with the other settings.
    struct PagePicture {
        PageWork kind;
        PageIndex page;
        QString *setting;
        const char *key;
        const char *fallback;
        ui::TImage **pageImage;                            // null until its page is built
        ui::PageMember<ui::TImage> AppModule::*thumbnail;  // on the Options page
        base::DeferredPicture *work;
        void (AppModule::*brightness)();
    };
    const PagePicture pages[] = {
        {PageWork::EventsPicture, pgEvents, &EventsPicturePath, "Events Image ", "Backgrounds\\Seashore.JPG",
         f.EventsImage.place(), &AppModule::Thumbnail2, &p.EventsWork, &AppModule::ApplyEventsImageBrightness},
        {PageWork::MoonPicture, pgMoonPhases, &MoonPhasePicturePath, "Moon Phase Image ",
         "Backgrounds\\Lunar Surface.JPG", f.MoonPhaseImage.place(), &AppModule::ThumbNail1, &p.MoonWork,
         &AppModule::ApplyMoonImageBrightness},
        {PageWork::AstronomyPicture, pgAstronomy, &AstronomyPicturePath, "Astronomy Image ", "Backgrounds\\Mars.JPG",
         f.SunAndMoonImage.place(), &AppModule::Thumbnail3, &p.SunMoonWork, &AppModule::ApplySunMoonImageBrightness},
    };
    // Each page picture is decoded when its page, or the Options page with its thumbnail, is
    // first shown: a start spends nothing on the pictures of pages nobody sees.
    for (const PagePicture &page : pages)
        RunForPages(page.kind, {page.page, pgOptions}, false, [this, page](bool) {
            QImage picture;
            QByteArray bytes;
            // A chosen picture that cannot be read falls back to the factory picture: the
            // choice is cleared (in memory and in the settings file) and the user is told once.
            // The factory picture itself is the program's, told as such.
            const bool chosen =
                QDir::cleanPath(AppPath(*page.setting)) != QDir::cleanPath(AppPath(QLatin1String(page.fallback)));
            if (!chosen)
                picture = LoadProgramPicture(QLatin1String(page.fallback), nullptr, &bytes);
            else if (!base::ReadPictureFile(AppPath(*page.setting), picture, bytes)) {
                const QString unreadable = *page.setting;
                const QString settings = QStringLiteral("VL600.INI");
                const QString notCleared =
                    WriteStoredSetting(settings, QStringLiteral("Pictures"), QLatin1String(page.key), QString());
                *page.setting = AppPath(QLatin1String(page.fallback));
                picture = LoadProgramPicture(QLatin1String(page.fallback), nullptr, &bytes);
                tellPictureReplaced(form(), unreadable, settings, notCleared);
            }
            *page.work = app::WorkPicture(picture, bytes);
            if (ui::TImage *thumbnail = (this->*page.thumbnail).ifBuilt())
                app::ShowThumbnail(thumbnail, picture);
            else
                WhenPageBuilt(pgOptions, &(this->*page.thumbnail),
                              [this, page] { app::ShowThumbnail((this->*page.thumbnail).ifBuilt(), *page.work); });
            (this->*page.brightness)();
        });

    // The calendar picture: the user's own, or the nature pack's picture of this month.
    QImage calendar;
    bool user = UserCalendarImage;
    if (user && !base::ReadPictureFile(AppPath(UserCalendarImagePath), calendar)) {
        const QString replaced = UserCalendarImagePath;
        UserCalendarImage = false;
        UserCalendarImagePath.clear();
        const QString settings = QStringLiteral("VL2005.INI");
        QString notCleared =
            WriteStoredSetting(settings, QStringLiteral("Image"), QStringLiteral("User:"), QStringLiteral("0"));
        if (notCleared.isEmpty())
            notCleared =
                WriteStoredSetting(settings, QStringLiteral("Image"), QStringLiteral("Report Path:"), QString());
        user = false;
        // Told before the month's picture that stands in, which is told when it cannot be read.
        tellPictureReplaced(f, replaced, settings, notCleared);
    }
    if (!user) {
        bool installedCopy = false;
        calendar = LoadProgramPicture(GetSeasonalPicturePath(f.CalMonth), &installedCopy);
        // The first date change shows the same file's picture for this month (with a nature pack
        // chosen): it need not be decoded twice. One replaced by the installed copy is read
        // again there, to be told.
        if (!installedCopy && NaturePack >= 1 && NaturePack <= 3) {
            f.MonthPicture = calendar;
            f.LoadedPictureMonth = f.CalMonth;
        }
    }
    p.CalendarPicture = calendar;
    showIn(f.StarSignImage, calendar);
    WhenPageBuilt(pgOptions, &ThumbNail0, [this, calendar] { showIn(ThumbNail0, calendar); });
    if (UserImageCheckBox)
        UserImageCheckBox->setChecked(user);

    const QString packTemplate = app::NaturePackFolder(NaturePack) + QStringLiteral("\\Template.jpg");
    FileError(packTemplate);
    ShowPagePicture(pgNaturePack, &TForm1::CatalogImg, packTemplate);
    SetPageLine(&TForm1::dxfLabel14, app::NaturePackCaption(NaturePack));
    const QString about = QStringLiteral("Backgrounds\\VL 2001 About.JPG");
    FileError(about);
    ShowPagePicture(pgAbout, &TForm1::AboutImg, about);
}
