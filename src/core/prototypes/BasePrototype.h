#pragma once

#include <string>

class Price;

namespace QueloHospitalMobile::Prototype {

class RecordReader;

/// The record classes; Prototypes::Get matches on this instead of a run-time type test.
enum class RecordKind {
    Room,
    Disease,
    DiseaseQuality,
    Medicine,
    MedicineQuality,
    DoctorAttribute,
    DoctorLevel,
    Process,
    Upgrade,
    LevelDefinition,
    Quest,
    QuestGoal,
    Offer,
    OfferReward,
    Sale,
    Achievement,
    Statistic,
    DailyLoginReward,
    Constant,
};

class IPrototype {
public:
    virtual ~IPrototype() = default;
    [[nodiscard]] virtual const std::string& Id() const = 0;
    [[nodiscard]] virtual const std::string& Type() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
};

/// Common part of every static record: an id compared in lower case, a kind and a display-name key.
class BasePrototype : public IPrototype {
public:
    explicit BasePrototype(RecordKind kind) : kind(kind) {}

    [[nodiscard]] virtual std::string ToString() const;
    [[nodiscard]] const std::string& Id() const override { return lowerId; }
    [[nodiscard]] const std::string& Type() const override { return type; }
    /// The stored name, or one derived from the id when the table leaves it empty.
    [[nodiscard]] const std::string& Name() const override;

    [[nodiscard]] RecordKind Kind() const { return kind; }
    [[nodiscard]] virtual const char* ClassName() const = 0;

    /// Reads the record's members; records that convert something after reading do it here.
    virtual void Read(const RecordReader& reader);

protected:
    /// The prefix of a derived display name ("room_" for rooms); empty for most records.
    [[nodiscard]] virtual const char* NamePrefix() const { return ""; }

private:
    RecordKind kind;
    std::string id;
    std::string lowerId;
    std::string type;
    std::string name;
    mutable std::string derivedName;  // built on the first Name() of a record without a name
};

class IUnlockLevel {
public:
    virtual ~IUnlockLevel() = default;
    [[nodiscard]] virtual int UnlockLevel() const = 0;
};

class IPrice {
public:
    virtual ~IPrice() = default;
    [[nodiscard]] virtual const ::Price& Price() const = 0;
};

}  // namespace QueloHospitalMobile::Prototype
