#pragma once
// Builds scene objects from scene and template files. Objects and components are created
// first; fields are applied afterwards, so that references to any object of the same file
// resolve.
//
// Object format:
//   {"name": "Scripts", "active": true, "position": [x,y,z], "rotation": [ex,ey,ez],
//    "scale": [x,y,z], "persistent": false,
//    "components": [{"type": "MakeCube", "<field>": value, ...}],
//    "children": [ ...objects... ]}
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/type_registry.h"

namespace eng {

class Engine;

class SceneBuilder : public FieldContext {
public:
    SceneBuilder(Engine& engine, std::string source)
        : engine_(engine), source_(std::move(source)) {}
    // nullptr (with a log line) when the description is not an object description.
    SceneObject* BuildObject(const nlohmann::json& desc, SceneObject* parent);
    void ApplyFields();
    SceneObject* ResolveObject(const std::string& path) override;

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* desc;
        std::string objectPath;
    };
    std::string PathOf(SceneObject* o) const;
    void Problem(const std::string& where, const std::string& what) const;

    Engine& engine_;
    std::string source_;
    std::vector<SceneObject*> built_;
    std::vector<PendingFields> pending_;
};

}  // namespace eng
