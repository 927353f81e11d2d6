#pragma once

#include "core/prototypes/BasePrototype.h"
#include "foundation/Currencies.h"

#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {

/// One player level: the total experience it needs and what reaching it pays.
class LevelDefinition : public BasePrototype {
public:
    class CurrencyReward {
    public:
        CurrencyReward(const std::string& currencyText, int value);
        [[nodiscard]] ::Currencies Currency() const { return currency; }
        [[nodiscard]] int Value() const { return value; }
        [[nodiscard]] std::string ToString() const;

    private:
        ::Currencies currency;
        int value;
    };

    class ItemReward {
    public:
        /// From "medicineId:quality" and a number of units.
        ItemReward(const std::string& itemText, int amount);
        [[nodiscard]] const std::string& Id() const { return id; }
        [[nodiscard]] int Quality() const { return quality; }
        [[nodiscard]] int Amount() const { return amount; }
        [[nodiscard]] std::string ToString() const;

    private:
        std::string id;
        int quality = 0;
        int amount = 0;
    };

    static constexpr RecordKind kKind = RecordKind::LevelDefinition;
    LevelDefinition() : BasePrototype(kKind) {}
    /// The level that exists without a table; any level but 1 fails.
    explicit LevelDefinition(int level);

    [[nodiscard]] int Level() const { return level; }
    [[nodiscard]] int Xp() const { return xPtotal; }
    [[nodiscard]] const std::vector<ItemReward>& Items() const { return items; }
    [[nodiscard]] const std::vector<CurrencyReward>& Currencies() const { return currencies; }

    [[nodiscard]] const char* ClassName() const override { return "LevelDefinition"; }
    /// Reads the record and converts its reward lists; a bad list fails the whole table.
    void Read(const RecordReader& reader) override;

private:
    void ConvertRewards();

    int level = 0;
    int xPtotal = 0;
    // The raw lists as written in the table; dropped once converted.
    std::vector<std::string> currencyTexts;
    std::vector<int> currencyAmount;
    std::vector<std::string> itemTexts;
    std::vector<int> itemAmount;
    std::vector<ItemReward> items;
    std::vector<CurrencyReward> currencies;
};

}  // namespace QueloHospitalMobile::Prototype
