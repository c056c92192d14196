#include "platform/services.h"

#include "platform/null_services.h"

namespace platform {

Services::Services()
    : device(std::make_unique<NullDeviceServices>()), games(std::make_unique<NullGameServices>(answers)),
      video(std::make_unique<NullRewardedVideo>(answers)),
      update(std::make_unique<NullInAppUpdate>(answers)) {}

Services::~Services() {
    // Answers still waiting may hold requests of the services; drop them before the services go.
    answers.clear();
}

} // namespace platform
