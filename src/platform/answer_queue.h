#pragma once
// Where every platform answer waits for its frame. Services schedule answers here instead of
// calling back at once; the app pumps the queue at the start of each frame, on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class AnswerQueue {
public:
    // Delivers `answer` in the pump `delayFrames` frames after the last one (at least 1), so an
    // answer never runs inside the call that asked for it. An answer with an owner is dropped if
    // the owner is gone by then.
    void schedule(int delayFrames, std::function<void()> answer);
    void schedule(int delayFrames, std::function<void()> answer, std::weak_ptr<const void> owner);

    // Delivers every answer due at or before this frame, oldest first. Answers scheduled while
    // pumping wait for a later pump. Call once per frame with a growing frame index.
    void pump(std::uint64_t frameIndex);

    // The frame of the last pump (0 before the first).
    std::uint64_t frame() const { return frame_; }
    size_t pending() const { return entries_.size(); }
    // Drops every pending answer (the services are going away).
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t due;
        std::uint64_t order;
        std::function<void()> answer;
        bool owned;
        std::weak_ptr<const void> owner;
    };
    std::vector<Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t nextOrder_ = 0;
};

} // namespace platform
