// Helpers the start-up's steps share: running a control's click as a click does, the
// required text files and the settings folder.
#pragma once

#include <QObject>
#include <QStringList>

#include "ui/page_member.h"

#include <functional>

class AppModule;
class TForm1;
namespace app {
struct SettingsFolder;
}

namespace startup {

// Runs a control's click handler as a click does (OnClick of the control layer).
template <class T>
void RunClick(T *control)
{
    if (control && control->OnClick)
        control->OnClick(control);
}
// A control of a page built when first shown runs its click only once it exists.
template <class T>
void RunClick(const ui::PageMember<T> &control)
{
    RunClick(control.ifBuilt());
}

// Shows a state on a check box or radio button without running its click: the setting is
// applied by the caller, and a page built later shows it from the setting.
template <class T>
void ShowChecked(T *box, bool on)
{
    if (!box)
        return;
    auto click = std::move(box->OnClick);
    box->OnClick = nullptr;
    box->setChecked(on);
    box->OnClick = std::move(click);
}
// A page built later shows the state from the setting.
template <class T>
void ShowChecked(const ui::PageMember<T> &box, bool on)
{
    ShowChecked(box.ifBuilt(), on);
}

// A required text file's lines: tested with FileError (a missing file stops the program), and
// a file that is there but cannot be read, or is far too large, stops it too (StopForUnreadFile).
// One with a line that is not text at all is damaged: it is reported (ReportUnreadFile), gives no
// lines, and unusable (when given) is set.
QStringList ReadRequiredLines(AppModule &m, const QString &windowsPath, bool *unusable = nullptr);

// The lines of a text file the start-up makes when it is missing: a missing file is written
// with whenMissing, whose lines are answered. A file that is there but cannot be read, is far
// too large or holds a line that is not text at all is reported (ReportUnreadFile) and left as it
// is, gives no lines, and sets unusable (when given).
QStringList ReadOrMakeLines(AppModule &m, const QString &path, const QByteArray &whenMissing, bool *unusable = nullptr);
// The same, with the missing file's bytes made only when the file is missing.
QStringList ReadOrMakeLines(AppModule &m, const QString &path, const std::function<QByteArray()> &whenMissing,
                            bool *unusable = nullptr);

// The settings files' folder, resolving the program's Windows-style paths.
app::SettingsFolder SettingsFolderOf(TForm1 &f);

}  // namespace startup
