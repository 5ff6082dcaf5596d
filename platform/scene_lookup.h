#pragma once
// Finding the scene objects a component relies on: a missing one gives one log line from
// its owner, and the caller carries on with an empty reference.
#include <string>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

// The words of the lines, kept as each owner's readers (tests, traces) know them.
enum class LookupWording {
    kMissing,   // Owner: missing scene object "P"  /  Owner: scene object "P" has no T
    kNotFound,  // Owner: scene object "P" not found  /  Owner: "P" has no T
};

// The active object at `path`, or an empty reference and a log line from `owner`.
inline Ref<SceneObject> FindObject(Engine& engine, const std::string& owner,
                                   const std::string& path,
                                   LookupWording wording = LookupWording::kMissing) {
    if (SceneObject* o = engine.Find(path)) return o->ref();
    if (wording == LookupWording::kNotFound)
        Log(owner + ": scene object \"" + path + "\" not found");
    else
        Log(owner + ": missing scene object \"" + path + "\"");
    return {};
}

// The component T of `object` found at `path`; a log line when it has none. Nothing for
// no object (its lookup has logged).
template <class T>
Ref<T> ComponentOf(SceneObject* object, const std::string& owner, const std::string& path,
                   const char* typeName, LookupWording wording = LookupWording::kMissing) {
    if (!object) return {};
    Ref<T> c = object->GetRef<T>();
    if (c) return c;
    if (wording == LookupWording::kNotFound)
        Log(owner + ": \"" + path + "\" has no " + typeName);
    else
        Log(owner + ": scene object \"" + path + "\" has no " + typeName);
    return c;
}

// The component T on the active object at `path`; one log line when either is missing.
template <class T>
Ref<T> FindComponent(Engine& engine, const std::string& owner, const std::string& path,
                     const char* typeName, LookupWording wording = LookupWording::kMissing) {
    return ComponentOf<T>(FindObject(engine, owner, path, wording).get(), owner, path, typeName,
                          wording);
}

}  // namespace eng
