// One running Velmiro per program folder: a lock file held for the life of the process and a
// local socket on which a later start asks the running one to show its window.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace app {

class SingleInstance : public QObject {
public:
    // folder: where the lock lives (the program's settings folder).
    explicit SingleInstance(const QString &folder);
    ~SingleInstance() override;

    // True when no other instance holds the folder: the lock is taken and later starts are
    // answered from now on. A lock left by a process that no longer runs is taken over.
    bool acquire();

    // Answers a later start's request: shows the window and returns true, or returns false
    // while the window is not ready (still inside its start-up).
    std::function<bool()> onShowRequest;

    // From a later start: asks the running instance to show its window. True when it did;
    // false when it did not answer in time or is still starting.
    static bool askRunningToShow(const QString &folder, int timeoutMs);

    // The local socket's name for a folder.
    static QString serverName(const QString &folder);

private:
    void answer();
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
};

// The warning of a later start while the first is still starting.
QString AlreadyRunningText();

}  // namespace app
