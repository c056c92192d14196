#pragma once
// Lifetimes and checked references. Every entity and component owns a lifetime token; a Ref keeps
// the token, so a reference to something removed reads as gone instead of dangling.

#include <memory>

namespace engine {

struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A copy of the token's flag kept here, so the frame's passes need not follow the token.
    bool alive() const { return alive_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

protected:
    friend class Scene;
    void markGone() {
        alive_ = false;
        life_->alive = false;
    }

private:
    std::shared_ptr<Lifetime> life_;
    bool alive_ = true;
};

// A checked reference to an entity, component or behaviour.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifetime() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

} // namespace engine
