// Builds the pictures, icons, cursors, sounds and the quotations file of the factory program
// folder. Run by the build (tools/CMakeLists.txt):
//   velmiro_factory_assets <factory folder> <world outlines file> <quotations source> [part...]
//   velmiro_factory_assets --desktop-icons <folder>     (the menu icon, outside the factory tree)
// Every output is the same on every run: fixed seeds, no clock, fonts loaded from named files.
#include "assets.h"
#include "picture_files.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    // Pictures need fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The report samples carry month and day names: the same English ones on every machine.
    qputenv("LC_ALL", "C.UTF-8");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--desktop-icons")) {
        assets::makeDesktopIcons(args[2]);
        return 0;
    }
    if (args.size() < 4)
        assets::fail(QStringLiteral("usage: velmiro_factory_assets FACTORY_DIR OUTLINES QUOTES [part...]"));
    const QString root = args[1];
    const QString outlines = args[2];
    const QString quotes = args[3];
    const QStringList only = args.mid(4);
    const auto wanted = [&](const char *part) { return only.isEmpty() || only.contains(QLatin1String(part)); };

    // The captions drawn into pictures use DejaVu Sans from Debian's fonts-dejavu-core, loaded
    // by file so that the machine's font configuration cannot change a picture.
    for (const char *f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(f)) <
            0)
            assets::fail(QStringLiteral("font %1 missing (package fonts-dejavu-core / fonts-dejavu-extra)")
                             .arg(QLatin1String(f)));

    // Folders the program writes into but never creates.
    for (const char *dir : {"Data/DIARIES", "Diagnostics", "Snapshots"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(dir));

    if (wanted("moon"))
        assets::makeMoonPictures(root);
    if (wanted("scenery"))
        assets::makeScenery(root);
    if (wanted("categories"))
        assets::makeCategoryPictures(root);
    if (wanted("reports"))
        assets::makeReportPictures(root);
    if (wanted("map"))
        assets::makeWorldZoneMap(root, outlines);
    if (wanted("icons"))
        assets::makeIconsAndCursors(root);
    if (wanted("sounds"))
        assets::makeSounds(root);
    if (wanted("quotes"))
        assets::makeQuotations(root, quotes);
    return 0;
}
