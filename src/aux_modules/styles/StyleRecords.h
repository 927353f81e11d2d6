#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::Styles {

/// One member's value as text. Values are equal when their names are.
struct StyleValue {
    std::string Name;
    std::string Value;

    StyleValue() = default;
    StyleValue(std::string name, std::string value)
        : Name(std::move(name)), Value(std::move(value)) {}
    StyleValue(std::string name, const char* value) : Name(std::move(name)), Value(value) {}
    /// The value's text form: numbers as the shortest text that reads back, "True"/"False",
    /// vectors as "(x, y)", colours as "RGBA(r, g, b, a)".
    StyleValue(std::string name, int value);
    StyleValue(std::string name, float value);
    StyleValue(std::string name, double value);
    StyleValue(std::string name, bool value);
    StyleValue(std::string name, Engine::Vector2 value);
    StyleValue(std::string name, Engine::Vector3 value);
    StyleValue(std::string name, Engine::Vector4 value);
    StyleValue(std::string name, Engine::Color value);

    bool operator==(const StyleValue& other) const { return Name == other.Name; }
    /// A JSON-like text for diagnostics: {"Name": Value}.
    [[nodiscard]] std::string ToString() const;
};

/// The values for one kind of component, by its short class name. Equal when the kinds are.
struct StyleComponent {
    std::string Type;
    std::vector<StyleValue> Values;

    /// StyleException when a value of that name is present.
    void Add(StyleValue value);
    /// The first value of that name, or none.
    [[nodiscard]] const StyleValue* Get(std::string_view name) const;
    bool operator==(const StyleComponent& other) const { return Type == other.Type; }
    [[nodiscard]] std::string ToString() const;
};

/// A named style: values per kind of component.
struct StyleEntry {
    std::string Identifier;
    std::vector<StyleComponent> Components;

    /// StyleException when a component of that kind is present.
    void Add(StyleComponent component);
    /// The first component of that kind, or none.
    [[nodiscard]] const StyleComponent* GetComponent(std::string_view type) const;
    [[nodiscard]] std::string ToString() const;
};

/// A style sheet.
struct StyleContainer {
    std::vector<StyleEntry> Entries;

    /// Reads a style sheet: an object with the list "Entries" of objects with the text
    /// "Identifier" and the list "Components", each an object with the text "Type" and the list
    /// "Values" of objects with the texts "Name" and "Value". A member left out is empty;
    /// duplicates are kept (the first match wins). StyleException naming the member at fault
    /// for malformed JSON or a member of the wrong kind.
    [[nodiscard]] static StyleContainer Load(std::string_view json);
    /// The first entry of that name, or none.
    [[nodiscard]] const StyleEntry* Get(std::string_view name) const;
};

}  // namespace Orvane::Modules::Styles
