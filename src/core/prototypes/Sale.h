/*
 * Declares the sale record together with the name table that lets its trigger text be converted to
 * an enum value. Read stores the trigger as text, Trigger() converts it through the EnumTraits
 * specialisation at the end, and TriggerName() gives the raw text without any conversion that
 * could fail.
 */
#pragma once

#include "core/prototypes/BasePrototype.h"
#include "foundation/EnumTraits.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Prototype {

/// A timed sale that shows sale offers in place of regular ones once its trigger count is reached.
class Sale : public BasePrototype {
public:
    // A new trigger also needs a pair in EnumTraits below, where the array size of 6 has to grow
    // with it; otherwise its name cannot be found there.
    enum class Triggers { LevelUp = 0, XP = 1, Rooms = 2, Treatments = 3, Pins = 4, Logins = 5 };

    static constexpr RecordKind kKind = RecordKind::Sale;
    Sale() : BasePrototype(kKind) {}

    [[nodiscard]] float Duration() const { return duration; }
    [[nodiscard]] const std::vector<std::string>& OfferBase() const { return paymentOffersBase; }
    [[nodiscard]] const std::vector<std::string>& OfferSale() const { return paymentOffersSale; }
    /// Converted on every read; an unknown name fails.
    [[nodiscard]] Triggers Trigger() const;
    /// The trigger as the table names it.
    [[nodiscard]] const std::string& TriggerName() const { return trigger; }
    // The field is called "values" in the record, yet it holds a single number.
    [[nodiscard]] float Value() const { return values; }
    [[nodiscard]] bool IsRepeatable() const { return repeatable; }

    [[nodiscard]] const char* ClassName() const override { return "Sale"; }
    void Read(const RecordReader& reader) override;

private:
    float duration = 0.0f;
    std::vector<std::string> paymentOffersBase;
    std::vector<std::string> paymentOffersSale;
    std::string trigger;
    float values = 0.0f;
    bool repeatable = false;
};

}  // namespace QueloHospitalMobile::Prototype

// Stands in the global namespace because EnumTraits is declared there, and has to be visible
// before anything uses the traits of Triggers.
template <>
struct EnumTraits<QueloHospitalMobile::Prototype::Sale::Triggers> {
    using Triggers = QueloHospitalMobile::Prototype::Sale::Triggers;
    static constexpr std::string_view FullName = "QueloHospitalMobile.Prototype.Sale+Triggers";
    static constexpr std::array<std::pair<Triggers, std::string_view>, 6> Values{{
        {Triggers::LevelUp, "LevelUp"},
        {Triggers::XP, "XP"},
        {Triggers::Rooms, "Rooms"},
        {Triggers::Treatments, "Treatments"},
        {Triggers::Pins, "Pins"},
        {Triggers::Logins, "Logins"},
    }};
};
