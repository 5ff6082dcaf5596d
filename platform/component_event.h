#pragma once
// A list of bindings from scene data: each calls a named handler of a component on a scene
// object with a fixed argument. Used for button clicks and argument-less component events.
#include <string>
#include <vector>

#include "platform/message_arg.h"
#include "platform/scene_object.h"

namespace eng {

struct EventBinding {
    Ref<SceneObject> target;
    std::string targetPath;  // for diagnostics
    std::string component;   // type name; empty: every component with the handler
    std::string handler;
    MessageArg arg;
};

class ComponentEvent {
public:
    std::vector<EventBinding> bindings;
    // Calls every binding in order; a vanished target or unknown handler logs one line.
    void Invoke() const;
};

// Calls handler `name` on `component` with `arg` converted to the handler's kind.
// Returns false (and logs) when the arg does not fit; false without a log when there is no
// such handler.
bool CallHandler(Component& component, std::string_view name, const MessageArg& arg);

bool ReadField(const nlohmann::json& j, FieldContext& ctx, ComponentEvent& out, std::string& error);

}  // namespace eng
