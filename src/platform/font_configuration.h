// The system's font configuration, read on a thread of its own while the toolkit starts.
//
// fontconfig reads its configuration (some tens of XML files, then the caches of the font
// folders: about 7 ms on a desktop machine) the first time any font is asked for, which is the
// window's first label. The application object's own start takes about as long and asks for no
// font, so a start begins the read before making it and waits for the read before the first
// font, and the two overlap. The wait only orders: a font asked for while the read still runs
// is still served right, as fontconfig makes one configuration current however many ask.
#pragma once

#include <thread>

namespace platform {

class FontConfigurationRead {
public:
    // Sets the locale from the environment, as the application object does first thing, so that
    // the configuration's numbers are never read while the locale changes; then begins the
    // read. Made before the application object.
    FontConfigurationRead();
    // Waits for the read when it was not waited for.
    ~FontConfigurationRead();
    FontConfigurationRead(const FontConfigurationRead &) = delete;
    FontConfigurationRead &operator=(const FontConfigurationRead &) = delete;

    // Returns once the configuration is read; at once when it was waited for before.
    void wait();

private:
    std::thread reader_;
};

}  // namespace platform
