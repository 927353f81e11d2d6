/*
 * Declares the record of one capacity step and the name table of its two kinds. Read fills the
 * plain fields; the kind comes from the inherited type text through ToType, and the price is
 * assembled from number and currency when first requested.
 */
#pragma once

#include "core/price/Price.h"
#include "core/prototypes/BasePrototype.h"
#include "foundation/EnumTraits.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace QueloHospitalMobile::Prototype {

/// A capacity step: of a pharmacy's production slots, or of the medicine inventory.
class Upgrade : public BasePrototype {
public:
    enum class Types { Slot = 0, Inventory = 1 };
    static constexpr RecordKind kKind = RecordKind::Upgrade;
    Upgrade() : BasePrototype(kKind) {}

    /// The upgrade kind of a type text; converted on every call.
    [[nodiscard]] static Types ToType(std::string_view text);
    // Throws a PrototypesException when the type text names no kind, since the text is only
    // examined here.
    [[nodiscard]] Types UpgradeType() const { return ToType(Type()); }
    // An empty target text stands for no target, so ask this before using Target().
    [[nodiscard]] bool HasTarget() const { return !target.empty(); }
    [[nodiscard]] const std::string& Target() const { return target; }
    [[nodiscard]] int UnlockLevel() const { return unlockLevel; }
    [[nodiscard]] int UpgradeLevel() const { return tier; }
    [[nodiscard]] int Capacity() const { return value; }
    [[nodiscard]] const ::Price& Price() const;

    [[nodiscard]] const char* ClassName() const override { return "Upgrade"; }
    void Read(const RecordReader& reader) override;

private:
    std::string target;
    int unlockLevel = 0;
    int tier = 0;
    int value = 0;
    int price = 0;
    std::string currency;
    // Mutable because the const Price() fills it; the returned reference stays tied to this
    // record.
    mutable std::optional<::Price> cachedPrice;  // built on first use
};

}  // namespace QueloHospitalMobile::Prototype

// Holds only the enumerator names. The longer words "slotcapacity" and "inventoryupgrade" are
// handled in ToType, so code that converts through these traits directly does not accept them.
template <>
struct EnumTraits<QueloHospitalMobile::Prototype::Upgrade::Types> {
    using Types = QueloHospitalMobile::Prototype::Upgrade::Types;
    static constexpr std::string_view FullName = "QueloHospitalMobile.Prototype.Upgrade+Types";
    static constexpr std::array<std::pair<Types, std::string_view>, 2> Values{{
        {Types::Slot, "Slot"},
        {Types::Inventory, "Inventory"},
    }};
};
