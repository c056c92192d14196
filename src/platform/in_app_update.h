#pragma once
// The application store's in-app update service: is a newer version out, and a flexible update
// that downloads while the game goes on and installs by restarting it.

#include "engine/request.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class UpdateAvailability {
    Unknown,
    UpdateNotAvailable,
    UpdateAvailable,
    DeveloperTriggeredUpdateInProgress
};
const char* updateAvailabilityName(UpdateAvailability availability);

enum class UpdateType { Flexible, Immediate };

struct UpdateOptions {
    UpdateType type = UpdateType::Flexible;
    bool allowAssetPackDeletion = false;
};

struct UpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersion = 0;
    std::int64_t downloadBytes = 0;
    bool flexibleAllowed = false;
    bool immediateAllowed = false;
    bool needsAssetPackDeletion = false; // installing removes downloaded asset packs

    // Whether an update of the options' type may run under them.
    bool isUpdateTypeAllowed(const UpdateOptions& options) const;
};

// The answer of an update-information request.
struct UpdateInfoResult {
    bool success = false;
    UpdateInfo info;
    std::string error; // why it failed, for the log
};

// A running update download: polled each frame for its progress until it is done.
class UpdateDownload {
public:
    UpdateDownload() : state_(std::make_shared<State>()) {}

    bool done() const { return state_->done; }
    bool failed() const { return state_->failed; }
    // From 0 to 1.
    float progress() const { return state_->progress; }

    // For the service that runs the download.
    void setProgress(float progress);
    void finish(bool failed);

private:
    struct State {
        bool done = false;
        bool failed = false;
        float progress = 0.0f;
    };
    std::shared_ptr<State> state_;
};

class InAppUpdate {
public:
    virtual ~InAppUpdate() = default;

    virtual engine::Request<UpdateInfoResult> updateInfo() = 0;
    virtual UpdateDownload startUpdate(const UpdateInfo& info, const UpdateOptions& options) = 0;
    // Installs the downloaded update by restarting the game. The request completes only when
    // that did not happen.
    virtual engine::Request<> completeUpdate() = 0;
};

} // namespace platform
