#pragma once
// Where behaviours find the services the application provides (device, game services, adverts,
// updates). The engine stores them by type and knows nothing of what they are; the application
// provides each one before the first scene opens, tests provide doubles.
//
//   engine.services().provide<platform::Services>(services);
//   auto* s = engine().services().find<platform::Services>();   // null when none was provided

#include <typeindex>
#include <unordered_map>

namespace engine {

class ServiceLocator {
public:
    template <class T> void provide(T& service) { entries_[std::type_index(typeid(T))] = &service; }
    template <class T> void withdraw() { entries_.erase(std::type_index(typeid(T))); }
    template <class T> T* find() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> entries_;
};

} // namespace engine
