#pragma once
// The service locator of the platform services. The app owns one and hands it to whoever needs a
// service; there is no global. It starts with the null services, and the app swaps in others.

#include "platform/answer_queue.h"
#include "platform/device_services.h"
#include "platform/game_services.h"
#include "platform/in_app_update.h"
#include "platform/rewarded_video.h"

#include <memory>

namespace platform {

struct Services {
    // First, so it outlives the services that schedule into it.
    AnswerQueue answers;
    std::unique_ptr<DeviceServices> device;
    std::unique_ptr<GameServices> games;
    std::unique_ptr<RewardedVideo> video;
    std::unique_ptr<InAppUpdate> update;

    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Delivers the answers due at this frame; the app calls it at the start of every frame.
    void pump(std::uint64_t frameIndex) { answers.pump(frameIndex); }
};

} // namespace platform
