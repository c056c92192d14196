#pragma once
// A request that completes later, on the main thread: a platform answer, a scene load. A timed
// sequence can wait on it with co_await; anyone can poll it or be called back.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

namespace detail {
template <class T> struct RequestState {
    bool done = false;
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> callbacks;
};
struct Unit {};
} // namespace detail

template <class T = detail::Unit> class Request {
public:
    Request() : state_(std::make_shared<detail::RequestState<T>>()) {}

    bool done() const { return state_->done; }
    const T& value() const { return *state_->value; }

    // Completes the request once; later calls do nothing. Callbacks run here, in order.
    void complete(T v = T{}) const {
        if (state_->done) return;
        state_->done = true;
        state_->value = std::move(v);
        auto callbacks = std::move(state_->callbacks);
        for (auto& cb : callbacks)
            cb(*state_->value);
    }
    // Runs now when already done, else at completion.
    void then(std::function<void(const T&)> cb) const {
        if (state_->done)
            cb(*state_->value);
        else
            state_->callbacks.push_back(std::move(cb));
    }

private:
    std::shared_ptr<detail::RequestState<T>> state_;
};

} // namespace engine
