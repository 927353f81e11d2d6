#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace Engine {
template <class T>
class Single;
}

namespace Orvane::Modules::Styles {

/// The kinds of member a style can set.
enum class MemberKind { Text, Bool, Int, Float, Double, Vector2, Vector3, Vector4, Color, Other };

using MemberValue = std::variant<std::string, bool, int, float, double, Engine::Vector2,
                                 Engine::Vector3, Engine::Vector4, Engine::Color>;

/// A public member of a component that styles may address by name.
struct StyleMember {
    std::string name;
    MemberKind kind = MemberKind::Other;
    /// The member's type as the failure texts name it.
    std::string typeName;
    /// Writes a value of the member's kind; empty for a property without a setter.
    std::function<void(Engine::Component&, const MemberValue&)> set;
};

/// The members of one kind of component, under its short class name.
struct StyleType {
    std::string name;
    std::vector<StyleMember> fields;
    std::vector<StyleMember> properties;

    [[nodiscard]] const StyleMember* FindField(std::string_view memberName) const;
    [[nodiscard]] const StyleMember* FindProperty(std::string_view memberName) const;
};

/// What a style sheet may set on each kind of component: C++ has no reflection, so a kind's
/// public fields (data members) and properties (setters) are listed once. The engine's text,
/// image and rectangle components are listed from the start.
class StyleMembers {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(StyleType& type) : type(type) {}

        /// A public data member.
        template <class V>
        Builder& Field(std::string name, V T::*member, std::string typeName = {}) {
            type.fields.push_back(StyleMember{std::move(name), KindOf<V>(),
                                              TypeName<V>(std::move(typeName)),
                                              [member](Engine::Component& c, const MemberValue& v) {
                                                  if constexpr (kStorable<V>) {
                                                      static_cast<T&>(c).*member = std::get<V>(v);
                                                  }
                                              }});
            return *this;
        }
        /// A property written through its setter, called as `setter(component, value)`.
        template <class V, class F>
        Builder& Property(std::string name, F setter, std::string typeName = {}) {
            type.properties.push_back(StyleMember{
                std::move(name), KindOf<V>(), TypeName<V>(std::move(typeName)),
                [setter = std::move(setter)](Engine::Component& c, const MemberValue& v) {
                    if constexpr (kStorable<V>) {
                        setter(static_cast<T&>(c), std::get<V>(v));
                    }
                }});
            return *this;
        }
        /// A property that can only be read.
        Builder& ReadOnlyProperty(std::string name, MemberKind kind, std::string typeName) {
            type.properties.push_back(StyleMember{std::move(name), kind, std::move(typeName), {}});
            return *this;
        }

    private:
        StyleType& type;
    };

    /// The table every style module reads.
    static StyleMembers& Instance();

    /// Lists T under its short class name, replacing an earlier listing of T.
    template <class T>
    Builder<T> Register(std::string shortName) {
        static_assert(std::is_base_of_v<Engine::Component, T>, "styles set components");
        return Builder<T>(Add(typeid(T), std::move(shortName)));
    }

    /// The listing of the component's own class, or none.
    [[nodiscard]] const StyleType* Find(const Engine::Component& component) const;

private:
    StyleMembers();
    friend class Engine::Single<StyleMembers>;

    template <class V>
    static constexpr bool kStorable =
        std::is_same_v<V, std::string> || std::is_same_v<V, bool> || std::is_same_v<V, int> ||
        std::is_same_v<V, float> || std::is_same_v<V, double> ||
        std::is_same_v<V, Engine::Vector2> || std::is_same_v<V, Engine::Vector3> ||
        std::is_same_v<V, Engine::Vector4> || std::is_same_v<V, Engine::Color>;

    template <class V>
    static constexpr MemberKind KindOf() {
        if constexpr (std::is_same_v<V, std::string>) {
            return MemberKind::Text;
        } else if constexpr (std::is_same_v<V, bool>) {
            return MemberKind::Bool;
        } else if constexpr (std::is_same_v<V, int>) {
            return MemberKind::Int;
        } else if constexpr (std::is_same_v<V, float>) {
            return MemberKind::Float;
        } else if constexpr (std::is_same_v<V, double>) {
            return MemberKind::Double;
        } else if constexpr (std::is_same_v<V, Engine::Vector2>) {
            return MemberKind::Vector2;
        } else if constexpr (std::is_same_v<V, Engine::Vector3>) {
            return MemberKind::Vector3;
        } else if constexpr (std::is_same_v<V, Engine::Vector4>) {
            return MemberKind::Vector4;
        } else if constexpr (std::is_same_v<V, Engine::Color>) {
            return MemberKind::Color;
        } else {
            return MemberKind::Other;
        }
    }
    template <class V>
    static std::string TypeName(std::string given) {
        if (!given.empty()) {
            return given;
        }
        return KindName(KindOf<V>());
    }
    static std::string KindName(MemberKind kind);

    StyleType& Add(const std::type_info& type, std::string shortName);

    std::vector<std::pair<std::type_index, std::unique_ptr<StyleType>>> types;
};

/// Turns a style value's text into a member's kind; StyleException (or std::out_of_range for
/// a colour with fewer than eight digits, std::invalid_argument for a text that is no number)
/// when it does not convert. `property` picks the wording for an unsupported kind.
[[nodiscard]] MemberValue ConvertStyleValue(const StyleMember& member, std::string_view text,
                                            bool property);

/// "(x, y)" and the like: brackets removed, exactly two (three, four) numbers between commas.
[[nodiscard]] Engine::Vector2 ParseVector2(std::string_view text);
[[nodiscard]] Engine::Vector3 ParseVector3(std::string_view text);
[[nodiscard]] Engine::Vector4 ParseVector4(std::string_view text);
/// "#rrggbbaa" (the '#' optional, any case): each channel's two digits over 255. Fewer than
/// eight digits: std::out_of_range; other characters: std::invalid_argument. What follows the
/// eighth digit is not read.
[[nodiscard]] Engine::Color ParseColor(std::string_view text);

}  // namespace Orvane::Modules::Styles
