#pragma once
// The rewarded-video advertising service. Its events reach the listeners given with each call,
// on the main thread at the start of a later frame.

#include "platform/listener.h"

#include <string>

namespace platform {

enum class AdError {
    NotInitialized,
    InvalidArgument,
    NoFill,
    NotReady,
    AlreadyShowing,
    VideoPlayerError,
    Timeout,
    InternalError,
};
const char* adErrorName(AdError error);

// How a shown video ended.
enum class ShowCompletion { Skipped, Completed, Unknown };
const char* showCompletionName(ShowCompletion completion);

// Every event of the service; a listener overrides those it cares about.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(AdError, const std::string& /*message*/) {}
    virtual void onAdLoaded(const std::string& /*placement*/) {}
    virtual void onAdFailedToLoad(const std::string& /*placement*/, AdError, const std::string& /*message*/) {
    }
    virtual void onAdReady(const std::string& /*placement*/) {}
    virtual void onShowFailure(const std::string& /*placement*/, AdError, const std::string& /*message*/) {}
    virtual void onShowStart(const std::string& /*placement*/) {}
    virtual void onShowClick(const std::string& /*placement*/) {}
    virtual void onShowComplete(const std::string& /*placement*/, ShowCompletion) {}
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual bool supported() const = 0;
    virtual bool initialized() const = 0;
    // Answers onInitializationComplete or onInitializationFailed.
    virtual void initialize(const std::string& gameId, bool testMode, Listener<AdListener> listener) = 0;
    // Answers onAdLoaded (then onAdReady) or onAdFailedToLoad.
    virtual void load(const std::string& placementId, Listener<AdListener> listener) = 0;
    // Shows a loaded video: onShowStart, then onShowComplete; or onShowFailure.
    virtual void show(const std::string& placementId, Listener<AdListener> listener) = 0;
    // Hides the banner advert without destroying it.
    virtual void hideBanner() = 0;
};

} // namespace platform
