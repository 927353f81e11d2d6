#pragma once

#include "core/prototypes/BasePrototype.h"

#include <string>

namespace QueloHospitalMobile::Prototype {

/// A named tuning number of the constants table; the key is matched exactly.
class Constant : public BasePrototype {
public:
    static constexpr RecordKind kKind = RecordKind::Constant;
    Constant() : BasePrototype(kKind) {}
    Constant(std::string key, float value)
        : BasePrototype(kKind), key(std::move(key)), value(value) {}

    [[nodiscard]] const std::string& Key() const { return key; }
    [[nodiscard]] float Value() const { return value; }

    [[nodiscard]] const char* ClassName() const override { return "Constant"; }
    void Read(const RecordReader& reader) override;

private:
    std::string key;
    float value = 0.0f;
};

}  // namespace QueloHospitalMobile::Prototype
