#include "platform/in_app_update.h"

#include <algorithm>

namespace platform {

const char* updateAvailabilityName(UpdateAvailability availability) {
    switch (availability) {
    case UpdateAvailability::Unknown:
        return "Unknown";
    case UpdateAvailability::UpdateNotAvailable:
        return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable:
        return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress:
        return "DeveloperTriggeredUpdateInProgress";
    }
    return "Unknown";
}

bool UpdateInfo::isUpdateTypeAllowed(const UpdateOptions& options) const {
    if (needsAssetPackDeletion && !options.allowAssetPackDeletion) return false;
    return options.type == UpdateType::Flexible ? flexibleAllowed : immediateAllowed;
}

void UpdateDownload::setProgress(float progress) {
    if (!state_->done) state_->progress = std::clamp(progress, 0.0f, 1.0f);
}

void UpdateDownload::finish(bool failed) {
    if (state_->done) return;
    state_->done = true;
    state_->failed = failed;
}

} // namespace platform
