// Velmiro's start for first_paint_bench: the main window on the real platform, as the program
// starts it (the arguments are the program's options: --appdir, --factory). Prints "painted"
// after the window's first paint.
#include "first_paint.h"

#include "app/form1.h"
#include "app/program_fonts.h"
#include "app/startup_modes.h"
#include "platform/font_configuration.h"
#include "platform/platform_options.h"
#include "ui/menus.h"

#include <memory>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const platform::StartOptions options = platform::parseStartOptions(arguments);
    // As the program does: the font configuration read while the toolkit starts, and a first
    // start's font comparison begun before it.
    platform::FontConfigurationRead fontConfiguration;
    if (const platform::FirstStartFonts fonts = platform::firstStartFontFolders(options); !fonts.factoryFonts.isEmpty())
        app::BeginFontCheck(fonts.factoryFonts, fonts.systemDirs);
    QApplication app(argc, argv);
    ui::DeferMenuBarOverflowIcon(app);  // as the program does
    QString error;
    std::unique_ptr<platform::Platform> services = platform::makeRealPlatform(options, &error);
    if (!services) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // As the program does: one instance per program folder, and a folder without program files
    // seeded from the factory tree: what the window needs before it, the rest meanwhile.
    std::unique_ptr<platform::SeedRest> seedRest;
    if (const int code = app::ClaimAndSeedProgramFolder(*services, &seedRest); code >= 0)
        return code;
    fontConfiguration.wait();
    TForm1 form(std::move(services));
    FirstPaint first(&form);
    // The seed is finished before the process ends (the start may paint before it returns), and
    // what the window does a moment after its first paint (the count of starts, what it learnt of
    // the system's fonts) is done as an end of the program does it: the next start in this folder
    // is a later start, not one that finishes a cut seed, counts again or compares fonts again.
    first.beforeExit = [&seedRest, &form] {
        QString why;
        if (seedRest && !seedRest->wait(&why))
            std::fprintf(stderr, "the seed did not finish: %s\n", qPrintable(why));
        form.WriteStartCountIfDue(true);
        TForm1::SaveFontVerdicts();
    };
    // The window's making overlapped the copy of the files the start reads; they are all there
    // before it reads its settings.
    if (const int code = app::AwaitSeedForWindow(form.Platform(), seedRest.get()); code >= 0)
        return code;
    form.FormCreate(&form);
    // As the program does where no tray exists.
    if (!form.isVisible())
        form.Details1Click(nullptr);
    if (seedRest)
        QTimer::singleShot(0, &form, [&seedRest] { seedRest->begin(); });
    return app.exec();
}
