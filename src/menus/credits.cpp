#include "menus/credits.h"

#include "core/log.h"
#include "platform/services.h"
#include "platform/url_check.h"

namespace lc {

void credits::OpenURL(const std::string& url) {
    // Checked here as well as by the device, so a bad address in the content never leaves the game.
    if (!platform::isBrowsableUrl(url)) {
        core::log::warning("credits refused the address \"" + url + "\": only http and https open");
        return;
    }
    if (!context_.services || !context_.services->device) return;
    if (!context_.services->device->openUrl(url)) core::log::warning("credits could not open " + url);
}

} // namespace lc
