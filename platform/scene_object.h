#pragma once
// Scene objects: a name, an active flag, a transform in a hierarchy and components.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/math.h"
#include "platform/message_arg.h"
#include "platform/ref.h"

namespace eng {

class Component;
class Engine;
struct TypeInfo;
class SceneObject;
class WorldSnapshot;

// Position, rotation and scale relative to the parent; world values are derived.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 lossyScale() const;
    // Turns about an axis given in the object's own space.
    void RotateLocal(Vector3 axis, float degrees);

    Matrix4x4 localToWorldMatrix() const;
    SceneObject* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // A descendant by relative path ("Canvas/TileText"), active or not.
    SceneObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class WorldSnapshot;
    SceneObject& owner_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine& engine, std::string name, unsigned long long id);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // In place, keeping the name's storage; the second resolves text literals.
    void SetName(std::string_view name) { name_.assign(name); }
    void SetName(const char* name) { name_.assign(name); }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active) { active_ = active; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    unsigned long long id() const { return id_; }
    // Set once Destroy has taken effect or is pending.
    bool destroyPending() const { return destroyPending_; }

    // Adds a component of a registered type; nullptr and a log line for an unknown name.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(const TypeInfo& type);  // one already looked up
    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    template <class T>
    Ref<T> GetRef() const;

    // Calls the handler of that name on every component, synchronously; no receiver is fine.
    void Send(std::string_view message, const MessageArg& arg = {});

    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }

private:
    friend class Engine;
    friend class Transform;
    friend class WorldSnapshot;
    Component* Attach(std::shared_ptr<Component> c, std::type_index type);
    // The registration index of the type a component was attached as; SIZE_MAX for none.
    static std::size_t TypeIndexOf(const Component& c);

    Engine& engine_;
    std::string name_;
    unsigned long long id_;
    bool active_ = true;
    bool destroyPending_ = false;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace eng

#include "platform/scene_object_inl.h"
