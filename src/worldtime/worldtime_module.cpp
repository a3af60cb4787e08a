#include "app/form1.h"
#include "base/text_file_io.h"
#include "ui/buttons.h"
#include "ui/page_control.h"

TForm1 &WorldTimeModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &WorldTimeModule::form() const { return static_cast<const TForm1 &>(*this); }

void WorldTimeModule::Button12Click(QObject *) { form().setClientHeight(172); }

// Filled in with the world clocks and the desk clock.
void WorldTimeModule::OpenDeskClockMinimised() {}
// Filled in with the desk clock and the clock synchronisation window.
void WorldTimeModule::ShowDeskClockWindow() {}
void WorldTimeModule::RunAtomicClockSync(bool) {}
QString WorldTimeModule::ReadLastSyncStamp() const
{
    // The stamp of the last clock setting, one line; a file that is missing or cannot be read
    // tells nothing.
    QStringList lines;
    const QString path = form().AppPath(QStringLiteral("TIMESTAMP.TXT"));
    if (!base::ReadTextLines(path, lines))
        return QStringLiteral("Not known!");
    return lines.value(0).left(255);
}
