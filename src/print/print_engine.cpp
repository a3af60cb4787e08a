/*
 * Builds the print engine around one document: the document takes its device facts from the
 * printers, shows its pages through the preview runner and starts with page-setup defaults looked
 * up in the registry.
 */
#include "print/print_engine.h"

#include "platform/platform.h"

namespace print {

StoredValues registryPageSetupValues(platform::Registry &registry)
{
    const QString key = QLatin1String(kPageSetupKey) + QLatin1String("\\Values");
    // The key is copied but the registry is held by reference, so it must outlive the lookup. A
    // failed read gives nullopt, not an empty text.
    return [&registry, key](const QString &name) -> std::optional<QString> {
        QString text;
        if (registry.readString(platform::RegRoot::CurrentUser, key, name, text) != platform::RegDone)
            return std::nullopt;
        return text;
    };
}

PrintEngine::PrintEngine(platform::Platform &services, QWidget *window, std::function<void()> onPreviewShown)
    : Printers(window, services.desktop.get()), Previewer(*services.dialogs, window, std::move(onPreviewShown)),
      PreviewPrinter1(Printers)
{
    PreviewPrinter1.TextOptions.PageNumText = QStringLiteral("Page %d");
    PreviewPrinter1.SetPreviewRunner(&Previewer);
    LoadPageSetupDefaults(PreviewPrinter1, registryPageSetupValues(*services.registry), QLocale());
}

}  // namespace print
