// The desktop's notification area: each icon is a QSystemTrayIcon.
#include "platform/real_services.h"

namespace platform {

namespace {

class RealTrayIcon : public TrayIcon {
public:
    RealTrayIcon()
    {
        // The callback is looked up when the signal arrives, so it can be set or replaced after
        // construction; while it is unset, the click is dropped.
        QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
            if (onActivated)
                onActivated(r);
        });
        QObject::connect(&icon_, &QSystemTrayIcon::messageClicked, [this] {
            if (onMessageClicked)
                onMessageClicked();
        });
    }
    void setIcon(const QIcon &icon) override { icon_.setIcon(icon); }
    void setToolTip(const QString &tip) override { icon_.setToolTip(tip); }
    // A new icon starts hidden: nothing appears until this is called with true.
    void setVisible(bool shown) override { icon_.setVisible(shown); }
    void showMessage(const QString &title, const QString &text, int timeoutMs) override
    {
        icon_.showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
    }

private:
    // Destroyed before the base part that holds the callbacks, which ends both connections while
    // those callbacks still exist.
    QSystemTrayIcon icon_;
};

class RealTray : public Tray {
public:
    // Asked afresh on each call, as a notification area can appear or go while the program runs.
    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    std::unique_ptr<TrayIcon> createIcon() override { return std::make_unique<RealTrayIcon>(); }
};

}  // namespace

std::unique_ptr<Tray> makeRealTray() { return std::make_unique<RealTray>(); }

}  // namespace platform
