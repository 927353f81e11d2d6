#pragma once

#include "characters/data/Attributes.h"
#include "engine/events/Event.h"
#include "engine/json/Json.h"
#include "engine/json/JsonTextWriter.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class DoctorAttribute;
}

namespace NonPlayerCharacter::Doctors {

/// An attribute set or name is not valid.
class AttributeException : public std::runtime_error {
public:
    explicit AttributeException(const std::string& message) : std::runtime_error(message) {}
};

/// What attributes and room specialisations share, so a level-up can offer either.
class IDoctorProperty {
public:
    virtual ~IDoctorProperty() = default;
    [[nodiscard]] virtual int Level() const = 0;
    [[nodiscard]] virtual int MaxLevel() const = 0;
    [[nodiscard]] virtual float NormalizedLevel() const = 0;
    [[nodiscard]] virtual bool CanBeUpgraded() const = 0;
    virtual void Upgrade() = 0;
    [[nodiscard]] virtual const std::string& Type() const = 0;
};

class Attribute;
using AttributeEvent = Engine::Event<Attribute&>;

/// One attribute of a doctor: its static record and its upgrade level, 0 up to the record's
/// `MaxUpgrades`.
class Attribute final : public IDoctorProperty {
public:
    Attribute() = default;
    /// Level 0 of that record; its id names the type ("speed" → "Speed").
    explicit Attribute(std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute> prototype);
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;

    AttributeEvent HasChanged;

    /// The static record, fetched by id on first use; none when the static data lacks it.
    [[nodiscard]] const std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute>&
    Prototype() const;
    void SetPrototype(std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute> record);
    [[nodiscard]] const std::string& PrototypeId() const { return prototypeId; }

    [[nodiscard]] int Level() const override { return level; }
    /// Ignores a level below 0, above the maximum or equal to the current one.
    void SetLevel(int value);
    /// The record's `MaxUpgrades`; 0 without a record.
    [[nodiscard]] int MaxLevel() const override;
    [[nodiscard]] float NormalizedLevel() const override;
    [[nodiscard]] bool CanBeUpgraded() const override;
    void Upgrade() override;
    [[nodiscard]] const std::string& Type() const override { return type; }
    void SetType(std::string value) {
        type = std::move(value);
        textMark.Changed();
    }
    [[nodiscard]] Attributes AttributeType() const { return attributeType; }
    void SetAttributeType(Attributes value) {
        attributeType = value;
        textMark.Changed();
    }
    void FireChanged() { HasChanged.Raise(*this); }

    /// The attribute of that name; without case sensitivity both sides are lower-cased.
    /// AttributeException "Unable to find a attribute named: " + name when none matches.
    [[nodiscard]] static Attributes FindAttribute(const std::string& name, bool caseSensitive);

    [[nodiscard]] Engine::JsonValue ToJson() const;
    /// `ToJson`'s document written straight into `out`.
    void WriteText(Engine::JsonTextWriter& out) const;
    void FromJson(const Engine::JsonValue& json, const std::string& path);

private:
    std::string prototypeId;
    int level = 0;
    std::string type;
    Attributes attributeType = Attributes::Speed;
    mutable std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute> prototype;
    /// Marks the texts the attribute was written into changed when a saved member does.
    mutable Engine::JsonTextMark textMark;
};

using AttributePtr = std::shared_ptr<Attribute>;

/// A doctor's three attributes, in the order of the static data's attribute records.
class AttributesData {
public:
    static constexpr int attributesCount = 3;

    AttributesData() = default;
    /// The first three entries (a warning names another count); a missing entry or a repeated
    /// type fails with AttributeException.
    explicit AttributesData(std::vector<AttributePtr> attributes);
    AttributesData(const AttributesData&) = delete;
    AttributesData& operator=(const AttributesData&) = delete;

    AttributeEvent Changed;

    [[nodiscard]] int Count() const { return static_cast<int>(attributes.size()); }
    [[nodiscard]] const AttributePtr& operator[](int index) const;
    /// Stores the entry and raises `Changed` with it.
    void Set(int index, AttributePtr attribute);
    /// The attribute of that type, or none.
    [[nodiscard]] Attribute* Get(Attributes type) const;
    [[nodiscard]] Attribute* operator[](Attributes type) const { return Get(type); }
    /// The attributes that can still rise, lowest level first, ties in list order.
    [[nodiscard]] std::vector<Attribute*> GetUpgradable() const;
    void FireChanged(Attribute& sender) { Changed.Raise(sender); }

    [[nodiscard]] auto begin() const { return attributes.begin(); }
    [[nodiscard]] auto end() const { return attributes.end(); }

    /// Rebuilds the lookup and the change subscriptions after a read.
    void OnAfterDeserialize();

    [[nodiscard]] Engine::JsonValue ToJson() const;
    /// `ToJson`'s document written straight into `out`.
    void WriteText(Engine::JsonTextWriter& out) const;
    /// Reads the list; the restore step runs after.
    void FromJson(const Engine::JsonValue& json, const std::string& path);
    /// Keeps the first attribute of each type and adds a missing type at level 0 from the static
    /// data; returns the warnings (empty when the saved set was sound).
    std::vector<std::string> Normalize();

private:
    void Subscribe(Attribute& attribute);

    std::vector<AttributePtr> attributes;
    /// The attribute of a type by its name; nullptr where the list has none.
    [[nodiscard]] Attribute* Find(Attributes type) const;

    mutable std::map<std::string, Attribute*, std::less<>> mappedAttributes;
    /// What `Get` found for each type, forgotten whenever the list changes.
    struct Found {
        Attribute* attribute = nullptr;
        bool known = false;
    };
    mutable std::array<Found, EnumTraits<Attributes>::Values.size()> byType{};
    std::vector<Engine::Connection> connections;
    /// Marks the texts the list was written into changed when it changes.
    mutable Engine::JsonTextMark textMark;
};

}  // namespace NonPlayerCharacter::Doctors
