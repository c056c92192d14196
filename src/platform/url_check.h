#pragma once
// Which addresses may be handed to the browser.

#include <string_view>

namespace platform {

// True for an absolute http:// or https:// address with a host and no spaces or control
// characters. Everything else (file:, javascript:, a bare path, a custom scheme) is refused.
bool isBrowsableUrl(std::string_view url);

} // namespace platform
