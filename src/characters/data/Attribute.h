#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace NonPlayerCharacter::Doctors {

/// A doctor's three attributes.
enum class Attributes { Speed = 0, Skill = 1, Stamina = 2 };

/// One attribute of a doctor and its upgrade level, 0 up to the maximum of its static record.
class Attribute {
public:
    Attribute(Attributes type, int maxLevel) : type(type), maxLevel(maxLevel) {}

    [[nodiscard]] Attributes Type() const { return type; }
    [[nodiscard]] int Level() const { return level; }
    [[nodiscard]] int MaxLevel() const { return maxLevel; }
    /// One level more, unless the attribute is at its maximum already.
    void Upgrade();

private:
    Attributes type;
    int maxLevel;
    int level = 0;
};

/// A doctor's attributes, in the order of the static data's attribute records.
class AttributesData {
public:
    AttributesData() = default;
    explicit AttributesData(std::vector<Attribute> attributes)
        : attributes(std::move(attributes)) {}

    [[nodiscard]] auto begin() { return attributes.begin(); }
    [[nodiscard]] auto end() { return attributes.end(); }
    [[nodiscard]] auto begin() const { return attributes.begin(); }
    [[nodiscard]] auto end() const { return attributes.end(); }
    [[nodiscard]] std::size_t size() const { return attributes.size(); }
    /// The attribute of that type, or none.
    [[nodiscard]] const Attribute* Get(Attributes type) const;

private:
    std::vector<Attribute> attributes;
};

}  // namespace NonPlayerCharacter::Doctors

template <>
struct EnumTraits<NonPlayerCharacter::Doctors::Attributes> {
    static constexpr std::string_view FullName = "NonPlayerCharacter.Doctors.Attributes";
    static constexpr std::array<
        std::pair<NonPlayerCharacter::Doctors::Attributes, std::string_view>, 3>
        Values{{
            {NonPlayerCharacter::Doctors::Attributes::Speed, "Speed"},
            {NonPlayerCharacter::Doctors::Attributes::Skill, "Skill"},
            {NonPlayerCharacter::Doctors::Attributes::Stamina, "Stamina"},
        }};
};
