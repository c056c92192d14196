#include "engine/sequence.h"

#include "core/log.h"
#include "engine/entity.h"
#include "engine/scene.h"

#include <exception>

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        core::log::error(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        core::log::error("A timed sequence failed");
    }
}

void* Sequence::promise_type::frameFor(const Component* owner, std::size_t bytes) {
    // A component not yet on an entity has no scene to keep its frames.
    if (!owner->onEntity()) return SequenceStore::allocateUnowned(bytes);
    return owner->scene().sequenceStore().allocate(bytes);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wake = Sequence::promise_type::Wake::Seconds;
    p.wakeAt = (p.scheduler ? p.scheduler->now() : 0.0) + seconds;
}

void WaitFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wake = Sequence::promise_type::Wake::Frame;
    p.frameAt = (p.scheduler ? p.scheduler->frame() : 0) + 1;
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wake = Sequence::promise_type::Wake::Until;
    p.ready = condition;
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::start(Sequence seq, std::shared_ptr<Lifetime> owner, std::function<bool()> ownerActive) {
    Sequence::Handle h = seq.release();
    if (!h) return;
    h.promise().scheduler = this;
    entries_.push_back({h, std::move(owner), std::move(ownerActive), frame_});
    // The first part runs at once, up to its first wait.
    Entry& e = entries_.back();
    Sequence::Handle handle = e.handle;
    handle.promise().wake = Sequence::promise_type::Wake::Now;
    handle.resume();
}

void Scheduler::advance(double scaledTime, std::uint64_t frame) {
    now_ = scaledTime;
    frame_ = frame;
    // Index walk: sequences started during the pass are appended and skipped this time.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.handle.done()) continue;
        if (!e.owner || !e.owner->alive) continue;
        if (e.startedFrame == frame) continue;
        if (e.ownerActive && !e.ownerActive()) continue;
        auto& p = e.handle.promise();
        bool due = false;
        switch (p.wake) {
        case Sequence::promise_type::Wake::Now:
            due = true;
            break;
        case Sequence::promise_type::Wake::Seconds:
            due = scaledTime >= p.wakeAt;
            break;
        case Sequence::promise_type::Wake::Frame:
            due = frame >= p.frameAt;
            break;
        case Sequence::promise_type::Wake::Until:
            due = !p.ready || p.ready();
            break;
        }
        if (due) {
            Sequence::Handle h = e.handle; // the vector may grow while it runs
            auto& pr = h.promise();
            pr.wake = Sequence::promise_type::Wake::Now;
            pr.ready = nullptr;
            h.resume();
        }
    }
    // Drop finished sequences and those whose owner is gone.
    std::erase_if(entries_, [](Entry& e) {
        bool finished = !e.handle || e.handle.done() || !e.owner || !e.owner->alive;
        if (finished && e.handle) e.handle.destroy();
        return finished;
    });
}

void Scheduler::clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries)
        if (e.handle) e.handle.destroy();
}

} // namespace engine
