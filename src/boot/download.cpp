#include "boot/download.h"

#include "core/log.h"
#include "core/numeric.h"
#include "platform/services.h"

namespace lc {

void Download::stat() {
    if (slid) slid->setValue(progress);
    if (t) t->text = std::to_string(core::roundHalfEven(static_cast<double>(progress) * 100.0)) + "%";
}

void Download::OpenURL(const std::string& url) {
    if (!context_.services) {
        core::log::warning("Download cannot open an address: no device services");
        return;
    }
    context_.services->device->openUrl(url);
}

} // namespace lc
