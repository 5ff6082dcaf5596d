#include "platform/component_event.h"

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace eng {

bool CallHandler(Component& component, std::string_view name, const MessageArg& arg) {
    auto it = component.type().handlers.find(name);
    if (it == component.type().handlers.end()) return false;
    MessageArg converted;
    if (!ConvertArg(arg, it->second.kind, converted)) {
        Log("Message \"" + std::string(name) + "\" to " + component.type().name + " on \"" +
            component.sceneObject().name() + "\": argument " + ArgKindName(arg) + " does not fit " +
            ArgKindName(it->second.kind));
        return false;
    }
    it->second.call(component, converted);
    return true;
}

void ComponentEvent::Invoke() const {
    for (const EventBinding& b : bindings) {
        SceneObject* target = b.target.get();
        if (!target) {
            Log("Event: target \"" + b.targetPath + "\" of handler " + b.handler + " is gone");
            continue;
        }
        bool called = false;
        auto comps = target->components();
        for (const auto& c : comps) {
            if (!b.component.empty() && c->type().name != b.component) continue;
            if (c->type().handlers.count(b.handler)) {
                CallHandler(*c, b.handler, b.arg);
                called = true;
            }
        }
        if (!called)
            Log("Event: no handler " + (b.component.empty() ? "" : b.component + ".") + b.handler +
                " on \"" + b.targetPath + "\"");
    }
}

static bool ReadArg(const nlohmann::json& j, MessageArg& out) {
    if (j.is_null())
        out = std::monostate{};
    else if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
    } else if (j.is_number())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() &&
             j[2].is_number())
        out = Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    else
        return false;
    return true;
}

// [{"target": "Scripts", "component": "MenuScript", "handler": "OnButtonDiff", "arg": 10}]
bool ReadField(const nlohmann::json& j, FieldContext& ctx, ComponentEvent& out,
               std::string& error) {
    if (!j.is_array()) {
        error = "an event must be a list of bindings";
        return false;
    }
    out.bindings.clear();
    for (const auto& b : j) {
        if (!b.is_object() || !b.contains("target") || !b["target"].is_string() ||
            !b.contains("handler") || !b["handler"].is_string()) {
            error = "a binding needs \"target\" and \"handler\" texts";
            return false;
        }
        EventBinding eb;
        eb.targetPath = b["target"].get<std::string>();
        eb.handler = b["handler"].get<std::string>();
        if (b.contains("component")) {
            if (!b["component"].is_string()) {
                error = "binding \"component\" must be a text";
                return false;
            }
            eb.component = b["component"].get<std::string>();
        }
        if (b.contains("arg") && !ReadArg(b["arg"], eb.arg)) {
            error = "binding \"arg\" of " + eb.handler + " is not a message argument";
            return false;
        }
        SceneObject* target = ctx.ResolveObject(eb.targetPath);
        if (!target) {
            error = "binding target \"" + eb.targetPath + "\" not found";
            return false;
        }
        eb.target = target->ref();
        out.bindings.push_back(std::move(eb));
    }
    return true;
}

}  // namespace eng
