#include "menus/quit.h"

#include "platform/services.h"

namespace lc {

void quit::Quit() {
    if (context_.services && context_.services->device) context_.services->device->quit();
}

} // namespace lc
