/*
 * Keeps a doctor's attributes: their levels, bounded by static records, their lookup by type, and
 * their saving and loading. An Attribute stores its record's id and fetches the record when it is
 * needed, so a saved one needs no more than the id. A level change raises HasChanged, which
 * AttributesData passes on through FireChanged for the attributes it has subscribed to.
 * AttributesData owns the list and looks types up through two caches of raw pointers, byType in
 * front of mappedAttributes, so code that replaces entries must clear both. Normalize repairs a
 * loaded list.
 */
#include "characters/doctors/Attribute.h"

#include "characters/RecordJson.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/log/Log.h"
#include "foundation/EnumTraits.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace NonPlayerCharacter::Doctors {

namespace {

using QueloHospitalMobile::Prototype::DoctorAttribute;
using QueloHospitalMobile::Prototype::Prototypes;

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The type's name, or none for a value without one.
std::string_view KnownName(Attributes type) {
    for (const auto& [value, name] : EnumTraits<Attributes>::Values) {
        if (value == type) {
            return name;
        }
    }
    return {};
}

}  // namespace

// ---- Attribute ----

Attribute::Attribute(std::shared_ptr<DoctorAttribute> record) {
    // Comes first, since the type is derived from the id it stores: "speed" becomes "Speed". A
    // null record leaves the id empty, which matches no attribute, so FindAttribute throws.
    SetPrototype(std::move(record));
    const std::string& id = prototypeId;
    type = id.empty() ? id
                      : std::string(
                            1, static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])))) +
                            id.substr(1);
    attributeType = FindAttribute(type, false);
    level = 0;
}

// Fetches the record on first use and keeps it. A lookup that yields null is tried again on the
// next call.
const std::shared_ptr<DoctorAttribute>& Attribute::Prototype() const {
    if (!prototype && !prototypeId.empty()) {
        prototype = Prototypes::Instance().Get<DoctorAttribute>(prototypeId);
    }
    return prototype;
}

void Attribute::SetPrototype(std::shared_ptr<DoctorAttribute> record) {
    prototype = std::move(record);
    prototypeId = prototype ? prototype->Id() : std::string();
    textMark.Changed();
}

// Without a record the maximum is 0, so NormalizedLevel gives 0 and CanBeUpgraded is false.
int Attribute::MaxLevel() const {
    const auto& record = Prototype();
    return record ? record->MaxUpgrades() : 0;
}

float Attribute::NormalizedLevel() const {
    const int max = MaxLevel();
    // Level 2 of 5 gives 0.4; the casts avoid an integer division, which would give 0.
    return max > 0 ? static_cast<float>(level) / static_cast<float>(max) : 0.0f;
}

bool Attribute::CanBeUpgraded() const {
    return level >= 0 && level < MaxLevel();
}

// A value out of range is ignored, not clamped: with a maximum of 5, SetLevel(6) changes nothing.
// Setting the present level raises no event.
void Attribute::SetLevel(int value) {
    if (value < 0 || value > MaxLevel() || value == level) {
        return;
    }
    // Stored before the event is raised, so that listeners read the new level.
    level = value;
    textMark.Changed();
    HasChanged.Raise(*this);
}

void Attribute::Upgrade() {
    if (CanBeUpgraded()) {
        SetLevel(level + 1);
    }
}

// Compares with the enum's names, so "SPEED" finds Speed unless caseSensitive is set. No match
// throws; there is no default.
Attributes Attribute::FindAttribute(const std::string& name, bool caseSensitive) {
    const std::string wanted = caseSensitive ? name : Lower(name);
    for (const auto& [value, text] : EnumTraits<Attributes>::Values) {
        const std::string candidate = caseSensitive ? std::string(text) : Lower(std::string(text));
        if (candidate == wanted) {
            return value;
        }
    }
    throw AttributeException("Unable to find a attribute named: " + wanted);
}

Engine::JsonValue Attribute::ToJson() const {
    Engine::JsonValue json = Engine::JsonValue::object();
    json["prototypeId"] = prototypeId;
    json["level"] = level;
    json["type"] = type;
    json["attributeType"] = static_cast<int>(attributeType);
    return json;
}

// Writes the same members as ToJson without building a JsonValue. A member added to one belongs in
// the other, and in FromJson.
void Attribute::WriteText(Engine::JsonTextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("prototypeId");
    out.Value(std::string_view(prototypeId));
    out.Key("level");
    out.Value(level);
    out.Key("type");
    out.Value(std::string_view(type));
    out.Key("attributeType");
    out.Value(static_cast<int>(attributeType));
    out.Close();
}

void Attribute::FromJson(const Engine::JsonValue& json, const std::string& path) {
    using RecordJson::Member;
    RecordJson::Object(json, path);
    Member(json, "prototypeId", prototypeId, path);
    Member(json, "level", level, path);
    Member(json, "type", type, path);
    // Starts from the present value, which a missing member keeps. Read as an int so that the
    // range can be checked before the cast: 3 fails here.
    int kind = static_cast<int>(attributeType);
    Member(json, "attributeType", kind, path);
    if (kind < 0 || kind > 2) {
        throw Engine::JsonException(RecordJson::At(path, "attributeType") + ": " +
                                    std::to_string(kind) + " is no attribute");
    }
    attributeType = static_cast<Attributes>(kind);
    // The cached record may belong to the former id; Prototype() fetches the one for the loaded
    // id.
    prototype.reset();
    textMark.Changed();
}

// ---- AttributesData ----

AttributesData::AttributesData(std::vector<AttributePtr> given) {
    // A short list is kept with a warning; a longer one loses its tail before the checks below, so
    // a null or duplicate there does not throw.
    if (given.size() != attributesCount) {
        Engine::Log::Warning(">>AttributeData: Invalid attribute count(" +
                             std::to_string(given.size()) + ") cut to " +
                             std::to_string(attributesCount));
        if (given.size() > attributesCount) {
            given.resize(attributesCount);
        }
    }
    for (const auto& attribute : given) {
        if (!attribute) {
            throw AttributeException("Null attribute is not valid!");
        }
        if (mappedAttributes.count(attribute->Type()) != 0) {
            throw AttributeException("Adding two times the same attribute type! " +
                                     attribute->Type());
        }
        mappedAttributes.emplace(attribute->Type(), attribute.get());
        Subscribe(*attribute);
    }
    // Moving the vector leaves the attributes where they are, so the pointers mapped above stay
    // valid.
    attributes = std::move(given);
}

// The handler captures this, so the set must stay at its address while the connection can fire.
void AttributesData::Subscribe(Attribute& attribute) {
    connections.push_back(attribute.HasChanged.Add([this](Attribute& a) { FireChanged(a); }));
}

// A negative index turns into a huge one, so at() throws std::out_of_range for it too.
const AttributePtr& AttributesData::operator[](int index) const {
    return attributes.at(static_cast<std::size_t>(index));
}

void AttributesData::Set(int index, AttributePtr attribute) {
    attributes.at(static_cast<std::size_t>(index)) = std::move(attribute);
    // Both caches may point to the replaced attribute; Find fills them again from the list.
    mappedAttributes.clear();
    byType = {};
    textMark.Changed();
    if (attributes[static_cast<std::size_t>(index)]) {
        Changed.Raise(*attributes[static_cast<std::size_t>(index)]);
    }
}

Attribute* AttributesData::Get(Attributes type) const {
    // Asked for every previewing doctor at each start of assign mode: found once by type.
    const auto index = static_cast<std::size_t>(type);
    if (index < byType.size() && byType[index].known) {
        return byType[index].attribute;
    }
    Attribute* found = Find(type);
    if (index < byType.size()) {
        // A null result is remembered as well; the known flag tells "none" from "not looked up
        // yet".
        byType[index] = {found, true};
    }
    return found;
}

// Searches by type text. A value without a name uses its number as the key, so 7 looks for "7".
Attribute* AttributesData::Find(Attributes type) const {
    const std::string_view known = KnownName(type);
    // Declared out here because key may view it until the end of the method.
    std::string number;
    if (known.empty()) {
        number = std::to_string(static_cast<int>(type));
    }
    const std::string_view key = known.empty() ? std::string_view(number) : known;
    if (const auto it = mappedAttributes.find(key); it != mappedAttributes.end()) {
        return it->second;
    }
    Attribute* found = nullptr;
    for (const auto& attribute : attributes) {
        if (attribute && attribute->Type() == key) {
            found = attribute.get();
            break;
        }
    }
    // Stores a miss as null, which spares the next search the walk through the list.
    mappedAttributes.emplace(std::string(key), found);
    return found;
}

// Lowest level first. The stable sort keeps list order among equals: levels 2, 0, 2 come out as 0,
// first 2, second 2.
std::vector<Attribute*> AttributesData::GetUpgradable() const {
    std::vector<Attribute*> upgradable;
    for (const auto& attribute : attributes) {
        if (attribute && attribute->CanBeUpgraded()) {
            upgradable.push_back(attribute.get());
        }
    }
    std::stable_sort(
        upgradable.begin(), upgradable.end(),
        [](const Attribute* a, const Attribute* b) { return a->Level() < b->Level(); });
    return upgradable;
}

// Rebuilds what depends on the list, after loading and after Normalize. Old connections go first,
// or an attribute that stayed would be subscribed twice. Of two entries with the same type,
// emplace maps the first.
void AttributesData::OnAfterDeserialize() {
    mappedAttributes.clear();
    byType = {};
    connections.clear();
    for (const auto& attribute : attributes) {
        if (attribute) {
            Subscribe(*attribute);
            mappedAttributes.emplace(attribute->Type(), attribute.get());
        }
    }
}

Engine::JsonValue AttributesData::ToJson() const {
    Engine::JsonValue list = Engine::JsonValue::array();
    for (const auto& attribute : attributes) {
        // An empty entry is saved as null, which FromJson skips, so later entries move up one
        // index on loading.
        list.push_back(attribute ? attribute->ToJson() : Engine::JsonValue());
    }
    Engine::JsonValue json = Engine::JsonValue::object();
    json["attributes"] = std::move(list);
    return json;
}

void AttributesData::WriteText(Engine::JsonTextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("attributes");
    out.OpenArray();
    for (const auto& attribute : attributes) {
        if (attribute) {
            attribute->WriteText(out);
        } else {
            out.Document(Engine::JsonValue());
        }
    }
    out.Close();
    out.Close();
}

void AttributesData::FromJson(const Engine::JsonValue& json, const std::string& path) {
    RecordJson::Object(json, path);
    const std::string at = RecordJson::At(path, "attributes");
    if (const auto* list = RecordJson::ArrayMember(json, "attributes", path)) {
        // Filled apart from the present list, so an item that fails to read leaves that list
        // untouched. Errors name the item, as in "attributes[1].level".
        std::vector<AttributePtr> read;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& item = (*list)[i];
            if (item.is_null()) {
                continue;  // an empty entry holds nothing to keep
            }
            auto attribute = std::make_shared<Attribute>();
            attribute->FromJson(item, at + "[" + std::to_string(i) + "]");
            read.push_back(std::move(attribute));
        }
        attributes = std::move(read);
    }
    textMark.Changed();
    OnAfterDeserialize();
}

// Leaves one attribute of each type and returns a warning for each one dropped or added. Speed,
// speed, Skill becomes Speed, Skill, Stamina: "speed" fails the case-sensitive match and Stamina
// is added at the end. Expects a list without null entries, as FromJson reads it.
std::vector<std::string> AttributesData::Normalize() {
    std::vector<std::string> warnings;
    std::vector<AttributePtr> kept;
    // Indexed by the enum's value, 0 to 2.
    bool seen[3] = {false, false, false};
    for (auto& attribute : attributes) {
        const int kind = static_cast<int>(attribute->AttributeType());
        // The type text decides the lookup; a text that names no attribute cannot be kept.
        Attributes byText{};
        try {
            byText = Attribute::FindAttribute(attribute->Type(), true);
        } catch (const AttributeException&) {
            warnings.push_back("dropped the attribute of unknown type \"" + attribute->Type() +
                               "\"");
            continue;
        }
        if (static_cast<int>(byText) != kind) {
            // Changes the shared object itself, so the correction holds even if the list is not
            // replaced below.
            attribute->SetAttributeType(byText);
        }
        if (seen[static_cast<int>(byText)]) {
            warnings.push_back("dropped a second " + attribute->Type() + " attribute");
            continue;
        }
        seen[static_cast<int>(byText)] = true;
        kept.push_back(attribute);
    }
    for (const auto& [value, name] : EnumTraits<Attributes>::Values) {
        if (seen[static_cast<int>(value)]) {
            continue;
        }
        // Records are looked up by the lower-case name, "stamina" for Stamina; the constructor
        // restores the capital.
        auto record = Prototypes::Instance().Get<DoctorAttribute>(Lower(std::string(name)));
        auto attribute = std::make_shared<Attribute>();
        if (record) {
            attribute = std::make_shared<Attribute>(record);
        } else {
            // Without a record the type is set by hand, so that lookups by type still find the
            // attribute.
            attribute->SetType(std::string(name));
            attribute->SetAttributeType(value);
        }
        warnings.push_back("added the missing " + std::string(name) + " attribute at level 0");
        kept.push_back(std::move(attribute));
    }
    // Each drop or addition leaves a warning, so with none the list already holds the same entries
    // and the caches stay valid.
    if (!warnings.empty()) {
        attributes = std::move(kept);
        textMark.Changed();
        OnAfterDeserialize();
    }
    return warnings;
}

}  // namespace NonPlayerCharacter::Doctors
