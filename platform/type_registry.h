#pragma once
// Component types by class name: a factory, the public fields that scene data may set,
// and the named handlers that messages, buttons and events call. Types are declared once,
// with ENG_COMPONENT in their .cpp file (game code) or in the built-in table (engine).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/message_arg.h"

namespace eng {

// Resolves object paths in scene data while a scene or template is being built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual SceneObject* ResolveObject(const std::string& path) = 0;
};

using FieldSetter =
    std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string& error)>;

enum class ArgKind { None, Int, Float, Bool, Text, Vector };

struct HandlerInfo {
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const MessageArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::size_t index = 0;  // dense, in the order of registration
    std::function<std::shared_ptr<Component>()> create;
    std::map<std::string, FieldSetter, std::less<>> fields;
    std::map<std::string, HandlerInfo, std::less<>> handlers;
    std::function<void()> resetStatics;
    // Returns a function that puts the class-wide fields back to their values of now.
    std::function<std::function<void()>()> keepStatics;
    // A new component with the state of one of this type (not attached anywhere), and one's
    // state written over another's of this type: for putting a world back as it was. Empty
    // for a type that cannot be copied.
    std::function<std::shared_ptr<Component>(const Component&)> copy;
    std::function<void(Component&, const Component&)> assign;
};

// Converts a message argument for a handler of the given kind; false when it does not fit.
bool ConvertArg(const MessageArg& in, ArgKind kind, MessageArg& out);
const char* ArgKindName(ArgKind kind);

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    void Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Puts every class-wide field of every type back to its process-start value.
    void ResetAllStatics() const;
    // Returns a function that puts every class-wide field back to its value of now.
    std::function<void()> KeepAllStatics() const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TypeInfo, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

// JSON conversions for field types; each returns false with an error text on a mismatch.
bool ReadField(const nlohmann::json& j, FieldContext& ctx, float& out, std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, int& out, std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, bool& out, std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, std::string& out, std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, Vector3& out, std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, Vector2& out, std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, Color& out, std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, std::vector<std::string>& out,
               std::string& error);
bool ReadField(const nlohmann::json& j, FieldContext& ctx, Ref<SceneObject>& out,
               std::string& error);
bool ReadComponentRef(const nlohmann::json& j, FieldContext& ctx, std::type_index type,
                      std::weak_ptr<Component>& out, std::string& error);

template <class T>
bool ReadField(const nlohmann::json& j, FieldContext& ctx, Ref<T>& out,
               std::string& error) requires std::is_base_of_v<Component, T> {
    std::weak_ptr<Component> w;
    if (!ReadComponentRef(j, ctx, typeid(T), w, error)) return false;
    out = Ref<T>(std::static_pointer_cast<T>(w.lock()));
    return true;
}

namespace detail {
template <class A>
constexpr ArgKind KindOf() {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<B, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<B, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<B, std::string>)
        return ArgKind::Text;
    else if constexpr (std::is_same_v<B, Vector3>)
        return ArgKind::Vector;
    else
        static_assert(sizeof(A) == 0, "unsupported handler argument");
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member) {
        info_.fields[name] = [member](Component& c, const nlohmann::json& j, FieldContext& ctx,
                                      std::string& error) {
            return ReadField(j, ctx, static_cast<T&>(c).*member, error);
        };
        return *this;
    }
    // A field with its own reader (enums, nested data).
    TypeBuilder& CustomField(const std::string& name, FieldSetter setter) {
        info_.fields[name] = std::move(setter);
        return *this;
    }
    TypeBuilder& Handler(const std::string& name, void (T::*fn)()) {
        info_.handlers[name] = {
            ArgKind::None, [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    template <class A>
    TypeBuilder& Handler(const std::string& name, void (T::*fn)(A)) {
        using B = std::remove_cvref_t<A>;
        info_.handlers[name] = {detail::KindOf<A>(), [fn](Component& c, const MessageArg& a) {
                                    (static_cast<T&>(c).*fn)(std::get<B>(a));
                                }};
        return *this;
    }
    // The class-wide fields: back to their start values, and kept as they are now.
    TypeBuilder& Statics(void (*reset)(), std::function<void()> (*keep)()) {
        info_.resetStatics = reset;
        info_.keepStatics = keep;
        return *this;
    }

private:
    TypeInfo& info_;
};

// Registers T under its class name; T provides static void Describe(TypeBuilder<T>&).
template <class T>
bool RegisterType(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.create = [] { return std::make_shared<T>(); };
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
        info.copy = [](const Component& c) -> std::shared_ptr<Component> {
            return std::make_shared<T>(static_cast<const T&>(c));
        };
        info.assign = [](Component& to, const Component& from) {
            static_cast<T&>(to) = static_cast<const T&>(from);
        };
    }
    TypeBuilder<T> builder(info);
    T::Describe(builder);
    TypeRegistry::Instance().Add(std::move(info));
    return true;
}

}  // namespace eng

#define ENG_COMPONENT(Type) \
    [[maybe_unused]] static const bool kRegistered_##Type = ::eng::RegisterType<Type>(#Type)
