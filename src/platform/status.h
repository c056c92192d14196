#pragma once
// The outcome of a game-services request: success or one kind of failure.

namespace platform {

enum class Status { Success, TimeOut, InternalError, AuthenticationError, BadInput };

// The name written in log lines ("Error opening game: TimeOut").
const char* statusName(Status status);

} // namespace platform
