#include "platform/scene_builder.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

void SceneBuilder::Problem(const std::string& where, const std::string& what) const {
    Log("Content: " + source_ + ": " + where + ": " + what);
}

std::string SceneBuilder::PathOf(SceneObject* o) const {
    std::string path = o->name();
    for (SceneObject* p = o->transform().parent(); p; p = p->transform().parent())
        path = p->name() + "/" + path;
    return path;
}

static bool ReadVec(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// Deeper than any scene needs: children nested further are left out (one line) instead of
// being built until the stack runs out.
constexpr int kMaxDepth = 64;

static int DepthOf(SceneObject* o) {
    int depth = 0;
    for (; o && depth <= kMaxDepth; o = o->transform().parent()) ++depth;
    return depth;
}

SceneObject* SceneBuilder::BuildObject(const nlohmann::json& desc, SceneObject* parent) {
    std::string where = parent ? PathOf(parent) + "/?" : "?";
    if (!desc.is_object()) {
        Problem(where, "an object must be a JSON object");
        return nullptr;
    }
    std::string name = "Object";
    if (desc.contains("name")) {
        if (!desc["name"].is_string())
            Problem(where, "\"name\" must be a text");
        else
            name = desc["name"].get<std::string>();
    }
    SceneObject* obj = engine_.CreateObject(name, parent);
    built_.push_back(obj);
    where = PathOf(obj);

    for (const auto& [key, value] : desc.items()) {
        if (key == "name" || key == "components" || key == "children") continue;
        Vector3 v;
        if (key == "active") {
            if (value.is_boolean())
                obj->SetActive(value.get<bool>());
            else
                Problem(where, "\"active\" must be true or false");
        } else if (key == "persistent") {
            if (value.is_boolean()) {
                if (value.get<bool>()) engine_.KeepAcrossScenes(obj);
            } else {
                Problem(where, "\"persistent\" must be true or false");
            }
        } else if (key == "position" || key == "rotation" || key == "scale") {
            if (!ReadVec(value, v)) {
                Problem(where, "\"" + key + "\" must be three numbers");
                continue;
            }
            if (key == "position")
                obj->transform().localPosition = v;
            else if (key == "rotation")
                obj->transform().SetLocalEulerAngles(v);
            else
                obj->transform().localScale = v;
        } else {
            Problem(where, "unknown key \"" + key + "\"");
        }
    }

    if (desc.contains("components")) {
        const auto& comps = desc["components"];
        if (!comps.is_array())
            Problem(where, "\"components\" must be a list");
        else
            for (const auto& c : comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    Problem(where, "a component needs a \"type\" text");
                    continue;
                }
                std::string type = c["type"].get<std::string>();
                const TypeInfo* info = TypeRegistry::Instance().Find(type);
                if (!info) {
                    Problem(where, "unknown component type \"" + type + "\"");
                    continue;
                }
                Component* comp = obj->AddComponent(*info);
                if (comp) pending_.push_back({comp, &c, where});
            }
    }
    if (desc.contains("children")) {
        const auto& kids = desc["children"];
        if (!kids.is_array())
            Problem(where, "\"children\" must be a list");
        else if (!kids.empty() && DepthOf(obj) >= kMaxDepth)
            Problem(where, "children nested deeper than " + std::to_string(kMaxDepth) +
                               " levels are left out");
        else
            for (const auto& k : kids) BuildObject(k, obj);
    }
    return obj;
}

void SceneBuilder::ApplyFields() {
    for (const PendingFields& p : pending_) {
        const TypeInfo& type = p.component->type();
        for (const auto& [key, value] : p.desc->items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.is_boolean())
                    p.component->enabled = value.get<bool>();
                else
                    Problem(p.objectPath, type.name + ".enabled must be true or false");
                continue;
            }
            auto it = type.fields.find(key);
            if (it == type.fields.end()) {
                Problem(p.objectPath, type.name + " has no field \"" + key + "\"");
                continue;
            }
            std::string error;
            if (!it->second(*p.component, value, *this, error))
                Problem(p.objectPath, type.name + "." + key + ": " + error);
        }
    }
    pending_.clear();
}

SceneObject* SceneBuilder::ResolveObject(const std::string& path) {
    // Objects of this file first (active or not), by full path or by name.
    for (SceneObject* o : built_)
        if (PathOf(o) == path) return o;
    for (SceneObject* o : built_)
        if (o->name() == path) return o;
    return engine_.Find(path);
}

}  // namespace eng
