#pragma once
// Template members of SceneObject.
#include <array>
#include <atomic>
#include <type_traits>

#include "platform/type_registry.h"

namespace eng {

namespace detail {
// Whether a component of each registered type is a T, learned at its first sight: an object
// lookup then costs no run-time type walk (0 not yet known, 1 it is, -1 it is not).
template <class T>
struct ComponentIsA {
    static constexpr std::size_t kTypes = 256;
    static inline std::array<std::atomic<signed char>, kTypes> known{};
};
}  // namespace detail

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_shared<T>(), typeid(T)));
}

template <class T>
T* SceneObject::GetComponent() const {
    using Known = detail::ComponentIsA<T>;
    for (const auto& c : components_) {
        Component* p = c.get();
        const std::size_t index = TypeIndexOf(*p);
        if (index >= Known::kTypes) {
            if (auto* t = dynamic_cast<T*>(p)) return t;
            continue;
        }
        std::atomic<signed char>& known = Known::known[index];
        signed char isA = known.load(std::memory_order_relaxed);
        if (isA == 0) {
            isA = dynamic_cast<T*>(p) ? 1 : -1;
            known.store(isA, std::memory_order_relaxed);
        }
        if (isA > 0) {
            if constexpr (std::is_base_of_v<Component, T>)
                return static_cast<T*>(p);
            else
                return dynamic_cast<T*>(p);  // an interface beside Component
        }
    }
    return nullptr;
}

template <class T>
Ref<T> SceneObject::GetRef() const {
    for (const auto& c : components_)
        if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
    return {};
}

}  // namespace eng
