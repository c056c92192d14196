/*
 * Turns advertising errors and show endings into fixed upper-case names; both functions return
 * string literals, so there is nothing for a caller to free.
 */
#include "platform/rewarded_video.h"

namespace platform {

const char* adErrorName(AdError error) {
    switch (error) {
    case AdError::NotInitialized:
        return "NOT_INITIALIZED";
    case AdError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdError::NoFill:
        return "NO_FILL";
    case AdError::NotReady:
        return "NOT_READY";
    case AdError::AlreadyShowing:
        return "ALREADY_SHOWING";
    case AdError::VideoPlayerError:
        return "VIDEO_PLAYER_ERROR";
    case AdError::Timeout:
        return "TIMEOUT";
    case AdError::InternalError:
        return "INTERNAL_ERROR";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer. With no
    // default case, a compiler can warn about an enumerator left out.
    return "UNKNOWN";
}

const char* showCompletionName(ShowCompletion completion) {
    switch (completion) {
    case ShowCompletion::Skipped:
        return "SKIPPED";
    case ShowCompletion::Completed:
        return "COMPLETED";
    case ShowCompletion::Unknown:
        return "UNKNOWN";
    }
    return "UNKNOWN";
}

} // namespace platform
