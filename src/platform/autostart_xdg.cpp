// Autostart through the XDG autostart folder. The permanent entry stands for the Windows "Run"
// value, the run-once entry for "RunOnce": it starts the program with --autostart-once, and the
// program removes that entry when it sees the option.
#include "platform/real_services.h"

#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

class XdgAutostart : public Autostart {
public:
    XdgAutostart(QString dir, QString program) : dir_(std::move(dir)), program_(std::move(program)) {}

    bool hasPermanent() const override { return QFileInfo::exists(permanentPath()); }
    bool hasRunOnce() const override { return QFileInfo::exists(runOncePath()); }
    bool installPermanent(QString *error) override { return write(permanentPath(), QString(), error); }
    bool installRunOnce(QString *error) override
    {
        return write(runOncePath(), QStringLiteral(" --autostart-once"), error);
    }
    bool removePermanent(QString *error) override { return remove(permanentPath(), error); }
    bool removeRunOnce(QString *error) override { return remove(runOncePath(), error); }

private:
    QString permanentPath() const { return dir_ + QStringLiteral("/velmiro.desktop"); }
    QString runOncePath() const { return dir_ + QStringLiteral("/velmiro-once.desktop"); }

    static QString quoted(const QString &path)
    {
        QString p = path;
        p.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1Char('"') + p + QLatin1Char('"');
    }

    bool write(const QString &path, const QString &extra, QString *error)
    {
        QDir().mkpath(dir_);
        const QByteArray text = QStringLiteral(
                                    "[Desktop Entry]\nType=Application\nName=Velmiro\n"
                                    "Comment=Calendar and almanac\nExec=%1%2\nIcon=velmiro\n"
                                    "X-GNOME-Autostart-enabled=true\n")
                                    .arg(quoted(program_), extra)
                                    .toUtf8();
        return base::WriteFileAtomically(path, text, error);
    }

    static bool remove(const QString &path, QString *error)
    {
        if (!QFileInfo::exists(path))
            return true;
        QFile f(path);
        if (f.remove())
            return true;
        if (error)
            *error = f.errorString();
        return false;
    }

    QString dir_, program_;
};

}  // namespace

std::unique_ptr<Autostart> makeXdgAutostart(const QString &autostartDir, const QString &program)
{
    return std::make_unique<XdgAutostart>(autostartDir, program);
}

}  // namespace platform
