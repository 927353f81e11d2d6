/*
 * Holds the static data of one medicine as a typed record. Values start empty or zero, are filled
 * by Read and are afterwards reached through const getters.
 */
#pragma once

#include "core/prototypes/BasePrototype.h"

#include <string>

namespace QueloHospitalMobile::Prototype {

/// A medicine used by one treatment room and produced by one pharmacy room.
class Medicine : public BasePrototype {
public:
    // Prototypes::Get compares this tag with a record's Kind() before it casts, so it must be the
    // value passed to the base constructor.
    static constexpr RecordKind kKind = RecordKind::Medicine;
    Medicine() : BasePrototype(kKind) {}

    [[nodiscard]] const std::string& Room() const { return room; }
    [[nodiscard]] const std::string& ProductionRoom() const { return productionRoom; }
    [[nodiscard]] int BaseProductionTime() const { return baseProductionTime; }
    [[nodiscard]] int ProductionPriceModifier() const { return productionPriceModifier; }

    [[nodiscard]] const char* ClassName() const override { return "Medicine"; }
    void Read(const RecordReader& reader) override;

protected:
    [[nodiscard]] const char* NamePrefix() const override { return "med_"; }

private:
    std::string room;
    std::string productionRoom;
    int baseProductionTime = 0;
    int productionPriceModifier = 0;
};

}  // namespace QueloHospitalMobile::Prototype
