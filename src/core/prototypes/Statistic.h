#pragma once

#include "core/prototypes/BasePrototype.h"
#include "foundation/EnumTraits.h"

#include <array>
#include <string>
#include <string_view>

namespace QueloHospitalMobile::Prototype {

/// A statistics counter of the career book, shown to the player or kept internal.
class Statistic : public BasePrototype {
public:
    enum class Visibilities { Internal = 0, External = 1 };

    static constexpr RecordKind kKind = RecordKind::Statistic;
    Statistic() : BasePrototype(kKind) {}

    /// Converted on every read; an unknown name fails.
    [[nodiscard]] Visibilities Visibility() const;

    [[nodiscard]] const char* ClassName() const override { return "Statistic"; }
    void Read(const RecordReader& reader) override;

private:
    std::string visibility;
};

}  // namespace QueloHospitalMobile::Prototype

template <>
struct EnumTraits<QueloHospitalMobile::Prototype::Statistic::Visibilities> {
    using Visibilities = QueloHospitalMobile::Prototype::Statistic::Visibilities;
    static constexpr std::string_view FullName =
        "QueloHospitalMobile.Prototype.Statistic+Visibilities";
    static constexpr std::array<std::pair<Visibilities, std::string_view>, 2> Values{{
        {Visibilities::Internal, "Internal"},
        {Visibilities::External, "External"},
    }};
};
