// The two icons in the desktop's notification area: the main icon, whose picture follows night,
// day and twilight and whose tip is the window's caption, and the short-lived news icon with its
// balloon. The icons tell the window what the user did through TForm1.TrayIconMessage and
// TForm1.NewsIconMessage.
#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>

class TForm1;
namespace platform {
class TrayIcon;
}

class TrayIcons : public QObject {
    Q_OBJECT
public:
    explicit TrayIcons(TForm1 &form);
    ~TrayIcons() override;

    // The main icon's mouse event of a tray activation (AppModule::TrayMouseEvent).
    static int mouseEventOf(QSystemTrayIcon::ActivationReason reason);
    // A balloon lasts this long before it counts as timed out.
    static constexpr int kBalloonTimeoutMs = 30000;

    // Adds the main icon; false when the desktop has no notification area.
    bool addMain(const QString &resource, const QString &tip);
    // A new picture or tip; nothing is sent to the desktop when both are as they were.
    void updateMain(const QString &resource, const QString &tip);
    void removeMain();

    // Adds the news icon; false when the desktop has no notification area.
    bool addNews(const QString &resource, const QString &tip);
    void showNewsBalloon(const QString &title, const QString &text);
    void removeNews();
    bool newsShown() const { return newsShown_; }

    // The program's icon resources, read once from the program folder's Resources\.
    QIcon resourceIcon(const QString &name);

private:
    void discard(std::unique_ptr<platform::TrayIcon> icon);

    TForm1 &form_;
    std::unique_ptr<platform::TrayIcon> main_;
    std::unique_ptr<platform::TrayIcon> news_;
    bool newsShown_ = false;
    QTimer balloonTimer_;
    QHash<QString, QIcon> icons_;
    QString mainResource_;
    QString mainTip_;
};
