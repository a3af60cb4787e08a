// Program entry: the options, the platform services, the main window and the message loop.
#include "app/form1.h"
#include "app/velmiro_application.h"
#include "platform/platform_options.h"

#include <QTextStream>

int main(int argc, char **argv)
{
    VelmiroApplication app(argc, argv);
    const platform::StartOptions options = platform::parseStartOptions(app.arguments());
    if (!options.unknown.isEmpty()) {
        QTextStream(stderr) << "velmiro: unknown option " << options.unknown.first() << "\n"
                            << "Options: --appdir DIR, --factory DIR, --disable-autostart, "
                               "--diagnostic-start, --factory-settings, --restore-locations, --abandon\n";
        return 2;
    }
    QString error;
    std::unique_ptr<platform::Platform> services = platform::makeRealPlatform(options, &error);
    if (!services) {
        QTextStream(stderr) << "velmiro: " << error << "\n";
        return 1;
    }
    if (!error.isEmpty())
        QTextStream(stderr) << "velmiro: " << error << "\n";

    TForm1 form(std::move(services));
    app.setMainForm(&form);
    form.show();
    return app.exec();
}
