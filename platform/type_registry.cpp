#include "platform/type_registry.h"

#include <nlohmann/json.hpp>

#include "platform/builtins.h"
#include "platform/log.h"

namespace eng {

const char* ArgKindName(const MessageArg& arg) {
    static const char* names[] = {"none", "int", "float", "bool", "text", "vector"};
    return names[arg.index()];
}

const char* ArgKindName(ArgKind kind) {
    static const char* names[] = {"none", "int", "float", "bool", "text", "vector"};
    return names[static_cast<int>(kind)];
}

bool ConvertArg(const MessageArg& in, ArgKind kind, MessageArg& out) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&in)) return out = *i, true;
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&in)) return out = *f, true;
            if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
            return false;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
            return false;
        case ArgKind::Text:
            if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
            return false;
        case ArgKind::Vector:
            if (auto* v = std::get_if<Vector3>(&in)) return out = *v, true;
            return false;
    }
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    // Never destroyed: components register from static initialisers of other files.
    static TypeRegistry* registry = new TypeRegistry;
    static bool builtinsDone = false;
    if (!builtinsDone) {
        builtinsDone = true;
        RegisterBuiltinTypes();
    }
    return *registry;
}

void TypeRegistry::Add(TypeInfo info) {
    if (byName_.count(info.name)) {
        Log("Registry: component type " + info.name + " registered twice");
        return;
    }
    byType_[info.type] = info.name;
    info.index = byName_.size();
    std::string name = info.name;
    byName_.emplace(std::move(name), std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : Find(it->second);
}

void TypeRegistry::ResetAllStatics() const {
    for (const auto& [name, info] : byName_)
        if (info.resetStatics) info.resetStatics();
}

std::function<void()> TypeRegistry::KeepAllStatics() const {
    std::vector<std::function<void()>> putBack;
    for (const auto& [name, info] : byName_)
        if (info.keepStatics) putBack.push_back(info.keepStatics());
    return [putBack = std::move(putBack)] {
        for (const auto& f : putBack) f();
    };
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    return names;
}

bool ReadField(const nlohmann::json& j, FieldContext&, float& out, std::string& error) {
    if (!j.is_number()) return error = "expected a number", false;
    out = j.get<float>();
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext&, int& out, std::string& error) {
    if (!j.is_number_integer()) return error = "expected a whole number", false;
    long long v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return error = "whole number out of range", false;
    out = static_cast<int>(v);
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext&, bool& out, std::string& error) {
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext&, std::string& out, std::string& error) {
    if (!j.is_string()) return error = "expected a text", false;
    out = j.get<std::string>();
    return true;
}

static bool ReadFloats(const nlohmann::json& j, float* out, size_t n, std::string& error) {
    if (!j.is_array() || j.size() != n)
        return error = "expected " + std::to_string(n) + " numbers", false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return error = "expected " + std::to_string(n) + " numbers", false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext&, Vector3& out, std::string& error) {
    float f[3];
    if (!ReadFloats(j, f, 3, error)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext&, Vector2& out, std::string& error) {
    float f[2];
    if (!ReadFloats(j, f, 2, error)) return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext&, Color& out, std::string& error) {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return error = "expected #rrggbb", false;
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            std::string part = s.substr(1 + 2 * i, 2);
            char* end = nullptr;
            v[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
            if (!end || *end) return error = "expected #rrggbb", false;
        }
        const auto channel = [&](int i) { return static_cast<float>(v[i]) / 255.0f; };
        out = {channel(0), channel(1), channel(2), channel(3)};
        return true;
    }
    float f[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(j, f, 3, error)) return false;
    } else if (!ReadFloats(j, f, 4, error)) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext&, std::vector<std::string>& out,
               std::string& error) {
    if (!j.is_array()) return error = "expected a list of texts", false;
    out.clear();
    for (const auto& e : j) {
        if (!e.is_string()) return error = "expected a list of texts", false;
        out.push_back(e.get<std::string>());
    }
    return true;
}

bool ReadField(const nlohmann::json& j, FieldContext& ctx, Ref<SceneObject>& out,
               std::string& error) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return error = "expected an object path", false;
    SceneObject* o = ctx.ResolveObject(j.get<std::string>());
    if (!o) return error = "object \"" + j.get<std::string>() + "\" not found", false;
    out = o->ref();
    return true;
}

bool ReadComponentRef(const nlohmann::json& j, FieldContext& ctx, std::type_index type,
                      std::weak_ptr<Component>& out, std::string& error) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return error = "expected an object path", false;
    SceneObject* o = ctx.ResolveObject(j.get<std::string>());
    if (!o) return error = "object \"" + j.get<std::string>() + "\" not found", false;
    const TypeInfo* want = TypeRegistry::Instance().Find(type);
    for (const auto& c : o->components()) {
        const Component& component = *c;
        if (std::type_index(typeid(component)) == type) return out = c, true;
    }
    error = "object \"" + j.get<std::string>() + "\" has no " + (want ? want->name : "such") +
            " component";
    return false;
}

}  // namespace eng
