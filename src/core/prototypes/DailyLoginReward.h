#pragma once

#include "core/prototypes/BasePrototype.h"
#include "foundation/Currencies.h"

#include <string>

namespace QueloHospitalMobile::Prototype {

/// The reward of one day of the login calendar.
class DailyLoginReward : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::DailyLoginReward;
    DailyLoginReward() : BasePrototype(kKind) {}

    [[nodiscard]] int Day() const { return day; }
    /// "hardcurrency" and "books" (any case) are theirs; every other text is soft currency.
    [[nodiscard]] ::Currencies Currency() const;
    [[nodiscard]] int Value() const { return value; }

    [[nodiscard]] const char* ClassName() const override { return "DailyLoginReward"; }
    void Read(const RecordReader& reader) override;

private:
    int day = 0;
    std::string currency;
    int value = 0;
};

}  // namespace QueloHospitalMobile::Prototype
