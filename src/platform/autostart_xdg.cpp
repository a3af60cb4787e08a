// Autostart through the XDG autostart folder. The permanent entry stands for the Windows "Run"
// value, the run-once entry for "RunOnce": it starts the program with --autostart-once, and the
// program removes that entry when it sees the option.
#include "platform/platform_options.h"
#include "platform/real_services.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

// One argument of an Exec line: quoted when it holds anything but plain path characters, with
// the quoting escapes, then the string escape of backslashes; "%" doubled, since a single one
// introduces a field code.
QString execArgument(const QString &argument)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+=,:@-]+$"));
    QString a = argument;
    a.replace(QLatin1Char('%'), QLatin1String("%%"));
    if (!plain.match(a).hasMatch()) {
        QString q;
        for (const QChar c : a) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                q += QLatin1Char('\\');
            q += c;
        }
        a = QLatin1Char('"') + q + QLatin1Char('"');
    }
    return a.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

class XdgAutostart : public Autostart {
public:
    XdgAutostart(QString dir, AutostartCommand command) : dir_(std::move(dir)), command_(std::move(command)) {}

    bool hasPermanent() const override { return QFileInfo::exists(permanentPath()); }  // the user's autostart folder
    bool hasRunOnce() const override { return QFileInfo::exists(runOncePath()); }      // the user's autostart folder
    bool installPermanent(QString *error) override { return write(permanentPath(), {}, error); }
    bool installRunOnce(QString *error) override
    {
        return write(runOncePath(), {QStringLiteral("--autostart-once")}, error);
    }
    bool removePermanent(QString *error) override { return remove(permanentPath(), error); }
    bool removeRunOnce(QString *error) override { return remove(runOncePath(), error); }

private:
    QString permanentPath() const { return dir_ + QStringLiteral("/velmiro.desktop"); }
    QString runOncePath() const { return dir_ + QStringLiteral("/velmiro-once.desktop"); }

    static QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

    bool write(const QString &path, const QStringList &extra, QString *error)
    {
        // The desktop's autostart folder, outside the program folder.
        if (!mayCreateFolder(dir_, error) || !base::MakeFolder(dir_, error))
            return false;
        const QString exec = DesktopExecLine(QStringList{command_.program} + command_.arguments + extra);
        const QByteArray text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Velmiro\n"
                                               "Comment=Calendar and almanac\nExec=%1\nIcon=%2\nTerminal=false\n"
                                               "X-GNOME-Autostart-enabled=true\n")
                                    .arg(oneLine(exec), oneLine(command_.icon))
                                    .toUtf8();
        return base::ReplaceFile(path, text, error);
    }

    static bool remove(const QString &path, QString *error)
    {
        if (!QFileInfo::exists(path))  // the user's autostart folder
            return true;
        QFile f(path);
        if (f.remove())
            return true;
        if (error)
            *error = f.errorString();
        return false;
    }

    QString dir_;
    AutostartCommand command_;
};

}  // namespace

QString DesktopExecLine(const QStringList &programAndArguments)
{
    QStringList exec;
    for (const QString &a : programAndArguments)
        exec << execArgument(a);
    return exec.join(QLatin1Char(' '));
}

std::unique_ptr<Autostart> makeXdgAutostart(const QString &autostartDir, const AutostartCommand &command)
{
    return std::make_unique<XdgAutostart>(autostartDir, command);
}

}  // namespace platform
