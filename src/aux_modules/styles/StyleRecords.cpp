#include "aux_modules/styles/StyleRecords.h"

#include "aux_modules/styles/StyleException.h"
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"

#include <array>
#include <charconv>
#include <initializer_list>

namespace Orvane::Modules::Styles {

namespace {

using Engine::JsonValue;

std::string Number(double value) {
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string Number(float value) {
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

/// "head(a, b, ...)", each number as Number writes it. Built by appending: GCC 12 at -O3 warns
/// falsely (-Wrestrict) on a literal added before a string.
std::string Tuple(const char* head, std::initializer_list<float> values) {
    std::string out = head;
    out += '(';
    bool first = true;
    for (const float value : values) {
        if (!first) {
            out += ", ";
        }
        out += Number(value);
        first = false;
    }
    out += ')';
    return out;
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw StyleException("Style sheet: " + path + " " + why);
}

const JsonValue* Member(const JsonValue& object, const char* name, const std::string& path) {
    if (!object.is_object()) {
        Refuse(path, std::string("is a ") + Engine::Json::TypeName(object) + ", not an object");
    }
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string Text(const JsonValue& object, const char* name, const std::string& path) {
    const JsonValue* value = Member(object, name, path);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_string()) {
        Refuse(path + "." + name,
               std::string("is a ") + Engine::Json::TypeName(*value) + ", not a text");
    }
    return value->get<std::string>();
}

template <class F>
void List(const JsonValue& object, const char* name, const std::string& path, F&& element) {
    const JsonValue* value = Member(object, name, path);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        Refuse(path + "." + name,
               std::string("is a ") + Engine::Json::TypeName(*value) + ", not a list");
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        element((*value)[i], path + "." + name + "[" + std::to_string(i) + "]");
    }
}

}  // namespace

StyleValue::StyleValue(std::string name, int value)
    : Name(std::move(name)), Value(std::to_string(value)) {}
StyleValue::StyleValue(std::string name, float value)
    : Name(std::move(name)), Value(Number(value)) {}
StyleValue::StyleValue(std::string name, double value)
    : Name(std::move(name)), Value(Number(value)) {}
StyleValue::StyleValue(std::string name, bool value)
    : Name(std::move(name)), Value(value ? "True" : "False") {}
StyleValue::StyleValue(std::string name, Engine::Vector2 value)
    : Name(std::move(name)), Value(Tuple("", {value.x, value.y})) {}
StyleValue::StyleValue(std::string name, Engine::Vector3 value)
    : Name(std::move(name)), Value(Tuple("", {value.x, value.y, value.z})) {}
StyleValue::StyleValue(std::string name, Engine::Vector4 value)
    : Name(std::move(name)), Value(Tuple("", {value.x, value.y, value.z, value.w})) {}
StyleValue::StyleValue(std::string name, Engine::Color value)
    : Name(std::move(name)), Value(Tuple("RGBA", {value.r, value.g, value.b, value.a})) {}

std::string StyleValue::ToString() const {
    return "{\"" + Name + "\": " + Value + "}";
}

void StyleComponent::Add(StyleValue value) {
    if (Get(value.Name) != nullptr) {
        throw StyleException("Component has already a '" + value.Name + "' value!");
    }
    Values.push_back(std::move(value));
}

const StyleValue* StyleComponent::Get(std::string_view name) const {
    for (const StyleValue& value : Values) {
        if (value.Name == name) {
            return &value;
        }
    }
    return nullptr;
}

std::string StyleComponent::ToString() const {
    std::string text = "{\"Type\": \"" + Type + "\", \"Values\": [\n";
    for (const StyleValue& value : Values) {
        text += value.ToString() + "\n";
    }
    return text + "]}";
}

void StyleEntry::Add(StyleComponent component) {
    if (GetComponent(component.Type) != nullptr) {
        throw StyleException("Entry has already a '" + component.Type + "' component!");
    }
    Components.push_back(std::move(component));
}

const StyleComponent* StyleEntry::GetComponent(std::string_view type) const {
    for (const StyleComponent& component : Components) {
        if (component.Type == type) {
            return &component;
        }
    }
    return nullptr;
}

std::string StyleEntry::ToString() const {
    std::string text = "{\"Identifier\": \"" + Identifier + "\", \"Components\": [";
    for (std::size_t i = 0; i < Components.size(); ++i) {
        text += (i > 0 ? ", " : "") + Components[i].ToString();
    }
    return text + "]}";
}

StyleContainer StyleContainer::Load(std::string_view json) {
    JsonValue root;
    try {
        root = Engine::Json::Parse(json, "style sheet");
    } catch (const Engine::JsonException& e) {
        throw StyleException(e.what());
    }
    StyleContainer container;
    List(root, "Entries", "the sheet", [&](const JsonValue& entryJson, const std::string& path) {
        StyleEntry entry;
        entry.Identifier = Text(entryJson, "Identifier", path);
        List(entryJson, "Components", path,
             [&](const JsonValue& componentJson, const std::string& componentPath) {
                 StyleComponent component;
                 component.Type = Text(componentJson, "Type", componentPath);
                 List(componentJson, "Values", componentPath,
                      [&](const JsonValue& valueJson, const std::string& valuePath) {
                          StyleValue value;
                          value.Name = Text(valueJson, "Name", valuePath);
                          value.Value = Text(valueJson, "Value", valuePath);
                          component.Values.push_back(std::move(value));
                      });
                 entry.Components.push_back(std::move(component));
             });
        container.Entries.push_back(std::move(entry));
    });
    return container;
}

const StyleEntry* StyleContainer::Get(std::string_view name) const {
    for (const StyleEntry& entry : Entries) {
        if (entry.Identifier == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace Orvane::Modules::Styles
