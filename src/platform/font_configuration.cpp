/*
 * Runs FcInit on a second thread once the locale is set; wait() or the destructor joins that
 * thread once.
 */
#include "platform/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <clocale>

namespace platform {

FontConfigurationRead::FontConfigurationRead()
{
    std::setlocale(LC_ALL, "");
    reader_ = std::thread([] { FcInit(); });
}

FontConfigurationRead::~FontConfigurationRead() { wait(); }

void FontConfigurationRead::wait()
{
    if (reader_.joinable())
        reader_.join();
}

}  // namespace platform
