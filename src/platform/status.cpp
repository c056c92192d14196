/*
 * Maps a status to a string literal through a switch; a value outside the enumeration gives
 * "Unknown".
 */
#include "platform/status.h"

namespace platform {

const char* statusName(Status status) {
    switch (status) {
    case Status::Success:
        return "Success";
    case Status::TimeOut:
        return "TimeOut";
    case Status::InternalError:
        return "InternalError";
    case Status::AuthenticationError:
        return "AuthenticationError";
    case Status::BadInput:
        return "BadInput";
    }
    return "Unknown";
}

} // namespace platform
