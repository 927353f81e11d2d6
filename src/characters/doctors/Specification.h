#pragma once

#include "characters/doctors/Attribute.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace NonPlayerCharacter::Doctors {

/// A specialisation list is not valid.
class SpecificationException : public std::runtime_error {
public:
    explicit SpecificationException(const std::string& message) : std::runtime_error(message) {}
};

class Specification;
using SpecificationEvent = Engine::Event<Specification&>;

/// A doctor's specialisation in one treatment-room type, level 0 up to the shared maximum.
class Specification final : public IDoctorProperty {
public:
    Specification() = default;
    explicit Specification(std::string type) : type(std::move(type)) {}
    /// Type and level stored unchecked.
    Specification(std::string type, int level) : level(level), type(std::move(type)) {}
    Specification(const Specification&) = delete;
    Specification& operator=(const Specification&) = delete;

    SpecificationEvent HasChanged;

    [[nodiscard]] int Level() const override { return level; }
    /// Ignores a level below 0, above the maximum or equal to the current one.
    void SetLevel(int value);
    /// The constant "MaxRoomSpecification", read once a run; 6 (with the error logged) when it
    /// cannot be read.
    [[nodiscard]] int MaxLevel() const override;
    [[nodiscard]] float NormalizedLevel() const override;
    [[nodiscard]] bool CanBeUpgraded() const override;
    void Upgrade() override;
    [[nodiscard]] const std::string& Type() const override { return type; }
    void SetType(std::string value) {
        type = std::move(value);
        textMark.Changed();
    }
    void FireChanged() { HasChanged.Raise(*this); }

    /// Forgets the shared maximum (tests).
    static void ResetMaxLevel() { maxLevel = -1; }

    [[nodiscard]] Engine::JsonValue ToJson() const;
    /// `ToJson`'s document written straight into `out`.
    void WriteText(Engine::JsonTextWriter& out) const;
    void FromJson(const Engine::JsonValue& json, const std::string& path);

private:
    int level = 0;
    std::string type;
    static inline int maxLevel = -1;
    /// Marks the texts the specialisation was written into changed when a saved member does.
    mutable Engine::JsonTextMark textMark;
};

using SpecificationPtr = std::shared_ptr<Specification>;

/// A doctor's specialisations, at most three, in the order gained.
class SpecificationsData {
public:
    static constexpr int specificationsCount = 3;

    /// Two specialisations are the same when their types are (exact comparison).
    struct Comparer {
        static const Comparer& Instance() {
            static const Comparer instance;
            return instance;
        }
        [[nodiscard]] bool Equals(const Specification* a, const Specification* b) const {
            return a == nullptr || b == nullptr ? a == b : a->Type() == b->Type();
        }
        [[nodiscard]] std::size_t Hash(const Specification& s) const {
            return std::hash<std::string>{}(s.Type());
        }
    };

    SpecificationsData() = default;
    /// More than three entries, a missing entry or a repeated type fail with
    /// SpecificationException.
    explicit SpecificationsData(std::vector<SpecificationPtr> specifications);
    SpecificationsData(const SpecificationsData&) = delete;
    SpecificationsData& operator=(const SpecificationsData&) = delete;

    SpecificationEvent Changed;

    [[nodiscard]] int Count() const { return static_cast<int>(specifications.size()); }
    /// Free places: 3 − `Count`.
    [[nodiscard]] int UnknownCount() const { return specificationsCount - Count(); }
    /// Whether a specialisation's type equals `type`, both lower-cased.
    [[nodiscard]] bool Contains(const std::string& type) const;
    /// The specialisation of exactly that type, or none.
    [[nodiscard]] Specification* Get(const std::string& type) const;
    /// Adds a specialisation of a type the doctor has not got yet (`Changed`).
    void Add(SpecificationPtr specification);
    void FireChanged(Specification& sender) { Changed.Raise(sender); }

    [[nodiscard]] auto begin() const { return specifications.begin(); }
    [[nodiscard]] auto end() const { return specifications.end(); }

    void OnAfterDeserialize();
    [[nodiscard]] Engine::JsonValue ToJson() const;
    /// `ToJson`'s document written straight into `out`.
    void WriteText(Engine::JsonTextWriter& out) const;
    void FromJson(const Engine::JsonValue& json, const std::string& path);
    /// Keeps the first three specialisations of distinct types; returns the warnings.
    std::vector<std::string> Normalize();

private:
    void Subscribe(Specification& specification);

    std::vector<SpecificationPtr> specifications;
    mutable std::map<std::string, Specification*> mappedSpecifications;
    std::vector<Engine::Connection> connections;
    /// Marks the texts the list was written into changed when it changes.
    mutable Engine::JsonTextMark textMark;
};

/// The level-up choices of one doctor: fresh level-0 specialisations of room types.
class SpecificationSelection {
public:
    /// The weights of the ranks by the number of candidates (1, 2 or 3).
    [[nodiscard]] static const std::map<int, std::vector<float>>& Heuristics();

    /// The room ids of the active tower's treatment and intensive-care rooms (special treatment
    /// left out), in the tower's order. The tower sets it; none until then.
    static inline std::function<std::vector<std::string>()> TowerRooms;

    /// The choices over the tower's rooms (`TowerRooms`).
    [[nodiscard]] static std::shared_ptr<SpecificationSelection> Select(
        const SpecificationsData& specifications, int amount);
    /// The choices over these room ids: one specialisation to deepen (uniformly among those
    /// below the maximum) and one new type, or two new types; new types only with `amount`
    /// free places.
    [[nodiscard]] static std::shared_ptr<SpecificationSelection> Select(
        const SpecificationsData& specifications, int amount,
        const std::vector<std::string>& roomIds);

    [[nodiscard]] int Count() const { return static_cast<int>(candidates.size()); }
    [[nodiscard]] const SpecificationPtr& operator[](int index) const {
        return candidates.at(static_cast<std::size_t>(index));
    }
    void Add(SpecificationPtr candidate) { candidates.push_back(std::move(candidate)); }

private:
    std::vector<SpecificationPtr> candidates;
};

}  // namespace NonPlayerCharacter::Doctors
