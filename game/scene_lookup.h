#pragma once
// Finding the scene objects a component relies on: a missing one gives one log line naming
// its path, and the caller carries on with an empty reference.
#include <string>

#include "platform/engine.h"
#include "platform/log.h"

namespace game {

// The active object at `path`, or an empty reference and a log line from `owner`.
inline eng::Ref<eng::SceneObject> FindObject(eng::Engine& engine, const std::string& owner,
                                             const std::string& path) {
    if (eng::SceneObject* o = engine.Find(path)) return o->ref();
    eng::Log(owner + ": missing scene object \"" + path + "\"");
    return {};
}

// The component T on the active object at `path`; one log line when either is missing.
template <class T>
eng::Ref<T> FindComponent(eng::Engine& engine, const std::string& owner, const std::string& path,
                          const char* typeName) {
    eng::SceneObject* o = engine.Find(path);
    if (!o) {
        eng::Log(owner + ": missing scene object \"" + path + "\"");
        return {};
    }
    eng::Ref<T> c = o->GetRef<T>();
    if (!c) eng::Log(owner + ": scene object \"" + path + "\" has no " + typeName);
    return c;
}

}  // namespace game
