#pragma once

#include "core/price/Price.h"
#include "core/prototypes/BasePrototype.h"

#include <optional>
#include <string>

namespace QueloHospitalMobile::Prototype {

/// A process record of the static data (the timed processes take their durations from the
/// constants instead).
class Process : public BasePrototype, public IPrice {
public:
    static constexpr RecordKind kKind = RecordKind::Process;
    Process() : BasePrototype(kKind) {}

    [[nodiscard]] int Value() const { return value; }
    [[nodiscard]] const ::Price& Price() const override;
    [[nodiscard]] const std::string& Currency() const { return currency; }
    [[nodiscard]] int Duration() const { return duration; }

    [[nodiscard]] const char* ClassName() const override { return "Process"; }
    void Read(const RecordReader& reader) override;

private:
    int value = 0;
    int price = 0;
    std::string currency;
    int duration = 0;
    mutable std::optional<::Price> cachedPrice;  // built on first use
};

}  // namespace QueloHospitalMobile::Prototype
