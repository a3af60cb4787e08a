// A private X server (Xvfb) for a test program that must see what a real display does with its
// windows: started on a free display number before the toolkit starts, ended with the object.
#pragma once

#include <QString>

#include <sys/types.h>

namespace testsupport {

class PrivateXServer {
public:
    // Starts Xvfb and points DISPLAY at it; QT_QPA_PLATFORM is set to xcb.
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // ":N" once running; empty, with why in error(), when the server did not start.
    QString display() const { return display_; }
    QString error() const { return error_; }

private:
    pid_t pid_ = -1;
    QString display_, error_;
};

}  // namespace testsupport
