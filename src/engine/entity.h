#pragma once
// An entity of a scene: name, tag, layer, active flag, transform, components and children.

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Behaviour;

class Entity : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Own flag, and the effective state: active only when every ancestor is active too.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Hierarchy. setParent keeps the world pose unless told otherwise.
    Entity* parent() const { return parent_; }
    const std::vector<Entity*>& children() const { return children_; }
    void setParent(Entity* parent, bool keepWorldPose = true);
    // Makes room for n more children up front, for an entity that takes one in during play.
    void reserveChildren(std::size_t n) { children_.reserve(children_.size() + n); }
    Entity* root();
    // A descendant by a slash-separated path of names ("Arm/Tip"); "" is this entity.
    Entity* find(std::string_view path);
    bool isDescendantOf(const Entity& other) const;

    // Components.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<Behaviour, T>) c->setHooks(hookMaskOf<T>());
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
    // Liveness is asked of the base, so a game field named like an engine member cannot hide it.
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    // The live components of type T one after another, without making a list of them (drawing
    // walks every entity each frame). `f` must not add or remove this entity's components.
    template <class T, class F> void forEachComponent(F&& f) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) f(*t);
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
        return out;
    }
    // Searches this entity, then its descendants depth first.
    template <class T> T* getComponentInChildren() {
        if (auto* t = getComponent<T>()) return t;
        for (Entity* c : children_)
            if (auto* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Searches this entity, then its ancestors.
    template <class T> T* getComponentInParent() {
        for (Entity* e = this; e; e = e->parent_)
            if (auto* t = e->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Every hook that some component here implements (it only grows).
    unsigned hookMask() const { return hookMask_; }
    // Removes one component at the end of the current pass.
    void removeComponent(Component& c);

    // Called by Transform when the local pose changes; tells this entity's and every
    // descendant's components.
    void transformChanged();

private:
    friend class Scene;
    friend class Component;
    friend class Builder;
    Component& attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void notifyTransform();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removing_ = false;
    Transform transform_;
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    unsigned hookMask_ = 0;
};

// Inline: every pass of the frame asks it of every behaviour.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && entity_ && entity_->activeInHierarchy() && alive();
}

} // namespace engine
