// Program entry: the options, the platform services, one instance per program folder, the
// start-up modes, then the main window, its start-up and the message loop.
#include "app/form1.h"
#include "app/program_fonts.h"
#include "app/startup_modes.h"
#include "app/velmiro_application.h"
#include "platform/font_configuration.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "platform/qt_messages.h"
#include "platform/start_memory.h"
#include "platform/termination_signals.h"
#include "ui/menus.h"

#include <QScopeGuard>
#include <QTextStream>
#include <QTimer>

#include <malloc.h>

int main(int argc, char **argv)
{
    // --help and --version answer before the application object, so without a display too.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const platform::StartOptions early = platform::parseStartOptions(rawArguments);
    if (early.help || early.version) {
        QTextStream(stdout) << (early.help ? platform::startOptionsHelp() : platform::versionText());
        return 0;
    }
    // So is a mistyped command line, without a display too.
    if (!early.unknown.isEmpty() || !early.invalid.isEmpty()) {
        QTextStream(stderr) << "velmiro: "
                            << (early.invalid.isEmpty() ? QStringLiteral("unknown option ") + early.unknown.first()
                                                        : early.invalid)
                            << "\n"
                            << platform::startOptionsHelp();
        return 2;
    }
    // The environment is settled before the first thread: a relative XDG folder is ignored, as
    // the XDG rules ask, by every folder the start resolves, the font configuration's and the
    // toolkit's among them.
    platform::settleEnvironment();
    // Every thread allocates from the one heap: the few threads the program runs (the font
    // configuration's, the display's events, the buses', the seed's) each left a heap of their
    // own, resident for the run, for a handful of allocations.
    mallopt(M_ARENA_MAX, 1);
    // The heap the start is about to fill is made present in one call, on a thread beside this
    // one, instead of a page fault at a time.
    platform::StartMemory startMemory;
    platform::filterQtMessages(early.verbose);
    // The window's menu bar stays in the window, whatever the desktop offers. Said before any
    // menu bar is made, the toolkit never asks the session bus for a desktop-wide menu for it,
    // a question the start would wait for only to set the answer aside.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    // The system's font configuration is read while the toolkit starts, and waited for before
    // the first window.
    platform::FontConfigurationRead fontConfiguration;
    // A first start compares the factory's copies of the program's fonts with the system's while
    // the toolkit starts; the window takes the answer.
    if (const platform::FirstStartFonts fonts = platform::firstStartFontFolders(early); !fonts.factoryFonts.isEmpty())
        app::BeginFontCheck(fonts.factoryFonts, fonts.systemDirs);

    // Connecting to the display, the toolkit takes the desktop's launch-feedback id out of the
    // environment (a start from a menu): the font configuration, which reads the environment,
    // is read by then.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
        fontConfiguration.wait();
    VelmiroApplication app(argc, argv);
    // The toolkit's font database ends the font configuration as the application object goes,
    // and the program's end takes down what the font check reads through: every way out of the
    // start, a stop or an --abandon before either was waited for among them, lets both end
    // first (a thread still reading what the end frees ends in a double free).
    const auto readsEndFirst = qScopeGuard([&fontConfiguration] {
        fontConfiguration.wait();
        app::EndFontCheck();
    });
    ui::DeferMenuBarOverflowIcon(app);
    const platform::StartOptions &options = early;
    std::unique_ptr<platform::Platform> services = platform::openRealPlatform(options, *platform::makeRealDialogs());
    if (!services)
        return 1;
    // One instance per program folder, claimed before anything is written; then the folder is
    // seeded when it holds no program files yet: what the window needs at once before it,
    // the rest meanwhile (stopped at the end, if not done, and finished by the next start).
    std::unique_ptr<platform::SeedRest> seedRest;
    const app::StartupModes modes = app::ModesFrom(options, *services->keyboard);
    if (const int code = app::ClaimAndSeedProgramFolder(*services, &seedRest, modes); code >= 0)
        return code;

    fontConfiguration.wait();
    if (app::RunStartupMode(*services, modes, services->clock->now().date()))
        return 0;
    if (options.startedByRunOnce)
        services->autostart->removeRunOnce(nullptr);
    // A folder of the user's own that the seed left alone cannot start without the program's
    // files: it says why it was not set up, and how to set it up.
    if (!seedRest)
        if (const int code = app::RefuseFolderNotSetUp(*services); code >= 0)
            return code;

    // The version code is 100 on Linux: the Windows 95 refusal never applies.
    TForm1 form(std::move(services));
    app.setMainForm(&form);
    form.Platform().instance->onShowRequest = [&form] { return form.AnswerShowRequest(); };
    // A signal to end (a shutdown's SIGTERM, the terminal's SIGHUP, Ctrl+C) ends the program
    // as Exit does, from the event loop.
    const std::unique_ptr<platform::TerminationSignals> signalWatch =
        platform::TerminationSignals::watch([&form](int signal) { form.EndOnSignal(signal); });
    // The window's making overlapped the copy of the files the start reads; they are all there
    // before it reads its settings.
    if (const int code = app::AwaitSeedForWindow(form, seedRest.get()); code >= 0)
        return code;
    // The window tells how the rest of the copy ended.
    if (seedRest)
        form.FollowSeedRest(*seedRest);
    form.FormCreate(&form);
    // The window starts in the tray; where no tray exists it is shown instead.
    if (!form.isVisible() && !form.Platform().tray->available())
        form.Details1Click(nullptr);
    // The heap keeps what the start reserved until the window is drawn.
    platform::StartMemory::endAtNextPaint(form);
    // The rest of a first start's seed once the window has painted (a reader that needs one of
    // its files sooner has that file copied at once).
    if (seedRest)
        QTimer::singleShot(0, &form, [&seedRest] { seedRest->begin(); });
    return app.exec();
}
