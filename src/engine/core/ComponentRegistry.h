#pragma once

#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

/// The names scene files and templates use for component types, each with a factory and the
/// members a file may set. C++ has no reflection: every component that appears in data is
/// registered here once, at start-up, with its members spelled out.
class ComponentRegistry {
public:
    using Json = nlohmann::ordered_json;

    struct Member {
        std::string name;
        std::function<void(Component&, const Json&)> set;
        /// Reads the member back as JSON; empty for members that can only be set.
        std::function<Json(const Component&)> get;
    };

    struct Type {
        std::string name;
        std::type_index type = typeid(void);
        std::function<Component&(SceneObject&)> create;
        std::vector<Member> members;

        [[nodiscard]] const Member* FindMember(std::string_view memberName) const;
    };

    /// Adds members to a registered type: `Register<Spinner>("Spinner").Field("speed",
    /// &Spinner::speed)`.
    template <class T>
    class TypeBuilder {
    public:
        explicit TypeBuilder(Type& type) : type(type) {}

        /// A data member read and written through nlohmann's conversions for its type.
        template <class V>
        TypeBuilder& Field(std::string memberName, V T::*field) {
            type.members.push_back(Member{
                std::move(memberName),
                [field](Component& c, const Json& value) {
                    static_cast<T&>(c).*field = value.get<V>();
                },
                [field](const Component& c) { return Json(static_cast<const T&>(c).*field); }});
            ++revision;
            return *this;
        }

        /// A member set through a function (a setter, or a field that needs conversion).
        TypeBuilder& Setter(std::string memberName, std::function<void(T&, const Json&)> set) {
            type.members.push_back(Member{std::move(memberName),
                                          [set = std::move(set)](Component& c, const Json& value) {
                                              set(static_cast<T&>(c), value);
                                          },
                                          {}});
            ++revision;
            return *this;
        }

    private:
        Type& type;
    };

    ComponentRegistry() = default;
    ~ComponentRegistry() { ++revision; }
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// The registry every scene file and template uses.
    static ComponentRegistry& Instance();
    /// Changes with every registration and member added and when the registry goes: what was
    /// looked up in it (a prepared template) is still valid while this stays the same.
    [[nodiscard]] static std::uint64_t Revision() { return revision; }

    /// Registers T under `name`, replacing an earlier registration of the same name.
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>,
                      "registered components need a default "
                      "constructor");
        Type& type = Add(std::move(name), typeid(T),
                         [](SceneObject& o) -> Component& { return o.AddComponent<T>(); });
        return TypeBuilder<T>(type);
    }

    [[nodiscard]] const Type* Find(std::string_view name) const;
    [[nodiscard]] const Type* Find(const std::type_info& type) const;

private:
    Type& Add(std::string name, const std::type_info& type,
              std::function<Component&(SceneObject&)> create);

    static inline std::uint64_t revision = 0;
    std::vector<std::unique_ptr<Type>> types;
    std::unordered_map<std::string, Type*> byName;
    std::unordered_map<std::type_index, Type*> byType;
};

}  // namespace Engine
