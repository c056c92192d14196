#pragma once
// A listener that a service calls back later. It goes quiet once its owner (a behaviour, usually)
// is gone, so an answer that arrives after a scene change reaches nobody instead of a dead object.

#include "engine/object.h"

#include <memory>

namespace platform {

template <class L> class Listener {
public:
    Listener() = default;
    Listener(std::nullptr_t) {}
    // A listener that lives as long as the program (tests, the app itself).
    explicit Listener(L* listener) : ptr_(listener) {}
    Listener(L* listener, std::shared_ptr<engine::Lifetime> life) : ptr_(listener), life_(std::move(life)) {}
    // A behaviour (or any engine object) that is also a listener.
    template <class B> static Listener of(B& owner) { return Listener(&owner, owner.lifetime()); }

    L* get() const { return ptr_ && (!life_ || life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    L* ptr_ = nullptr;
    std::shared_ptr<engine::Lifetime> life_;
};

} // namespace platform
