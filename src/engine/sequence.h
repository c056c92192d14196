#pragma once
// Timed sequences: coroutines that belong to a behaviour and wait on scaled time, the next frame,
// or a request. They are advanced between frames, after the frame steps, and end with their owner.
//
//   engine::Sequence Boot::fallback() {
//       co_await engine::wait(9.5);
//       ...
//   }

#include "engine/component.h"
#include "engine/object.h"
#include "engine/request.h"
#include "engine/sequence_store.h"

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scheduler;

class Sequence {
public:
    struct promise_type {
        enum class Wake { Now, Seconds, Frame, Until };
        Wake wake = Wake::Now;
        double wakeAt = 0.0;       // scaled time for Seconds
        std::uint64_t frameAt = 0; // frame index for Frame
        std::function<bool()> ready;
        Scheduler* scheduler = nullptr;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // A member sequence of a component (its first argument is the object) takes its frame from
        // the store of the component's scene; any other sequence takes it from the heap.
        template <class Owner, class... Rest>
        static void* operator new(std::size_t bytes, Owner& owner, Rest&...) {
            if constexpr (std::is_base_of_v<Component, std::remove_cv_t<Owner>>)
                return frameFor(&static_cast<const Component&>(owner), bytes);
            else
                return SequenceStore::allocateUnowned(bytes);
        }
        static void* operator new(std::size_t bytes) { return SequenceStore::allocateUnowned(bytes); }
        static void operator delete(void* frame) noexcept { SequenceStore::release(frame); }

    private:
        static void* frameFor(const Component* owner, std::size_t bytes);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// co_await wait(s): resumes once s seconds of scaled time have passed (frozen by time scale 0).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) {
    return {seconds};
}

// co_await nextFrame(): resumes in the next frame's sequence pass.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitFrame nextFrame() {
    return {};
}

// co_await until(condition): resumes in the first sequence pass where the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitUntil until(std::function<bool()> condition) {
    return {std::move(condition)};
}

// co_await request: resumes once the request has completed, giving its value.
template <class T> struct WaitRequest {
    Request<T> request;
    bool await_ready() const { return request.done(); }
    void await_suspend(Sequence::Handle h) const {
        Request<T> r = request;
        WaitUntil{[r] { return r.done(); }}.await_suspend(h);
    }
    const T& await_resume() const { return request.value(); }
};
template <class T> WaitRequest<T> operator co_await(const Request<T>& r) {
    return {r};
}

// Runs the sequences of one scene. Each has an owner lifetime; a gone owner ends it, and an owner
// that is inactive holds it where it is.
class Scheduler {
public:
    ~Scheduler();

    void start(Sequence seq, std::shared_ptr<Lifetime> owner, std::function<bool()> ownerActive);
    // One pass: resumes every sequence whose wait is over. Sequences started during the pass run
    // their first part at once and are not resumed again in the same pass.
    void advance(double scaledTime, std::uint64_t frame);
    // The clock that new waits count from; set at the start of every frame.
    void setClock(double scaledTime, std::uint64_t frame) {
        now_ = scaledTime;
        frame_ = frame;
    }
    // Ends every sequence (scene unload).
    void clear();
    size_t count() const { return entries_.size(); }

    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }

private:
    struct Entry {
        Sequence::Handle handle;
        std::shared_ptr<Lifetime> owner;
        std::function<bool()> ownerActive;
        std::uint64_t startedFrame;
    };
    std::vector<Entry> entries_;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

} // namespace engine
