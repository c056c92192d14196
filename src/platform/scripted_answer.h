#pragma once
// One answer of a scripted double: its status, its bytes, how many frames it takes, or no answer.

#include "platform/game_services.h"

#include <deque>
#include <optional>

namespace platform {

struct ScriptedAnswer {
    Status status = Status::Success;
    std::optional<Bytes> data; // what a read answers
    int delayFrames = 1;
    bool answers = true; // false: the request never completes

    static ScriptedAnswer never() { return {Status::Success, std::nullopt, 1, false}; }
    static ScriptedAnswer with(Status status, int delayFrames = 1) {
        return {status, std::nullopt, delayFrames, true};
    }
    static ScriptedAnswer bytes(Bytes data, int delayFrames = 1) {
        return {Status::Success, std::move(data), delayFrames, true};
    }
};

// The answers still to give for one kind of call; when none are left, `fallback` answers.
struct AnswerScript {
    std::deque<ScriptedAnswer> next;
    ScriptedAnswer fallback;

    ScriptedAnswer take() {
        ScriptedAnswer a = next.empty() ? fallback : next.front();
        if (!next.empty()) next.pop_front();
        return a;
    }
};

} // namespace platform
