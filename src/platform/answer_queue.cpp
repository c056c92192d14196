#include "platform/answer_queue.h"

#include <algorithm>

namespace platform {

void AnswerQueue::schedule(int delayFrames, std::function<void()> answer) {
    std::uint64_t delay = delayFrames < 1 ? 1 : static_cast<std::uint64_t>(delayFrames);
    entries_.push_back({frame_ + delay, nextOrder_++, std::move(answer), false, {}});
}

void AnswerQueue::schedule(int delayFrames, std::function<void()> answer, std::weak_ptr<const void> owner) {
    schedule(delayFrames, std::move(answer));
    entries_.back().owned = true;
    entries_.back().owner = std::move(owner);
}

void AnswerQueue::pump(std::uint64_t frameIndex) {
    frame_ = std::max(frame_, frameIndex);
    // Take the due answers out first: an answer may ask again, and that new answer must wait.
    std::vector<Entry> due;
    auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                       [this](const Entry& e) { return e.due > frame_; });
    std::move(split, entries_.end(), std::back_inserter(due));
    entries_.erase(split, entries_.end());
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& e : due) {
        if (e.owned && e.owner.expired()) continue;
        e.answer();
    }
}

} // namespace platform
