#pragma once
// Template members of SceneObject.
#include "platform/type_registry.h"

namespace eng {

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_shared<T>(), typeid(T)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
Ref<T> SceneObject::GetRef() const {
    for (const auto& c : components_)
        if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
    return {};
}

}  // namespace eng
