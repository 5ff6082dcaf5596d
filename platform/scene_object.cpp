#include "platform/scene_object.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/component.h"
#include "platform/component_event.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace eng {

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (!parent_) return local;
    return parent_->transform().localToWorldMatrix() * local;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    return parent_->transform().localToWorldMatrix().MultiplyPoint3x4(localPosition);
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    localPosition = parent_->transform().localToWorldMatrix().Inverse().MultiplyPoint3x4(world);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation;
    return parent_->transform().rotation() * localRotation;
}

void Transform::SetRotation(Quaternion world) {
    localRotation = parent_ ? parent_->transform().rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (SceneObject* p = parent_; p; p = p->transform().parent_)
        s = Vector3::Scale(s, p->transform().localScale);
    return s;
}

void Transform::RotateLocal(Vector3 axis, float degrees) {
    localRotation = localRotation * Quaternion::AngleAxis(degrees, axis);
}

void Transform::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == &owner_) return;
    for (SceneObject* p = parent; p; p = p->transform().parent_)
        if (p == &owner_) return;  // would make a cycle
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(&owner_);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->transform().lossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
}

SceneObject* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    SceneObject* found = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        found = nullptr;
        for (SceneObject* c : at->children_)
            if (c->name() == part && !c->destroyPending()) {
                found = c;
                break;
            }
        if (!found) return nullptr;
        at = &found->transform();
    }
    return found;
}

SceneObject::SceneObject(Engine& engine, std::string name, unsigned long long id)
    : engine_(engine), name_(std::move(name)), id_(id), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->transform_.parent())
        if (!o->active_) return false;
    return true;
}

Component* SceneObject::Attach(std::shared_ptr<Component> c, std::type_index type) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info) {
        Log("Engine: component type " + std::string(type.name()) + " is not registered");
        return nullptr;
    }
    c->owner_ = this;
    c->type_ = info;
    Component* attached = c.get();
    components_.push_back(std::move(c));
    engine_.OnComponentAttached(*attached);
    return attached;
}

std::size_t SceneObject::TypeIndexOf(const Component& c) {
    return c.type_ ? c.type_->index : SIZE_MAX;
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        Log("Engine: unknown component type \"" + std::string(typeName) + "\" on \"" + name_ +
            "\"");
        return nullptr;
    }
    return AddComponent(*info);
}

Component* SceneObject::AddComponent(const TypeInfo& info) {
    return Attach(info.create(), info.type);
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

void SceneObject::Send(std::string_view message, const MessageArg& arg) {
    engine_.NotifyMessage(*this, message, arg);
    // A handler may add components: walk a copy.
    auto comps = components_;
    for (const auto& c : comps) CallHandler(*c, message, arg);
}

}  // namespace eng
