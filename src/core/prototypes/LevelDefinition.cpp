/*
 * Turns a level's row into typed rewards. Read first fills four raw lists, two of texts and two of
 * amounts, and ConvertRewards then pairs them by index into currency and item rewards and empties
 * them. Any malformed entry surfaces as an exception that names the level.
 */
#include "core/prototypes/LevelDefinition.h"

#include "core/exceptions/PrototypesException.h"
#include "core/prototypes/RecordReader.h"
#include "core/prototypes/TextCase.h"
#include "foundation/StringExtension.h"

#include <charconv>
#include <exception>

namespace QueloHospitalMobile::Prototype {

namespace {

bool IsNullEntry(const std::string& text) {
    return ToLowerAscii(text) == "null";
}

// Counts the entries other than "null", in any letter case: {"a:1", "NULL"} gives 1.
std::size_t CountReal(const std::vector<std::string>& texts) {
    std::size_t n = 0;
    for (const auto& text : texts) {
        n += IsNullEntry(text) ? 0 : 1;
    }
    return n;
}

}  // namespace

LevelDefinition::CurrencyReward::CurrencyReward(const std::string& currencyText, int value)
    : currency(StringExtension::ToCurrency(currencyText)), value(value) {}

std::string LevelDefinition::CurrencyReward::ToString() const {
    return std::string(EnumName(currency)) + "(" + std::to_string(value) + ")";
}

LevelDefinition::ItemReward::ItemReward(const std::string& itemText, int amount) : amount(amount) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at colons and drops empty pieces, so "abc:2" and ":abc::2" both give "abc" and "2".
    // When the text ends in a colon, start equals the size, no piece is added and the search for
    // another colon ends the loop.
    while (start <= itemText.size()) {
        const std::size_t colon = itemText.find(':', start);
        const std::size_t end = colon == std::string::npos ? itemText.size() : colon;
        if (end > start) {
            parts.push_back(itemText.substr(start, end - start));
        }
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    // Both an id and a quality are required; pieces after the second are ignored.
    if (parts.size() < 2) {
        throw Exception::PrototypesException("Unable to parse quality in " + itemText);
    }
    id = parts[0];
    const std::string& q = parts[1];
    const auto [end, error] = std::from_chars(q.data(), q.data() + q.size(), quality);
    // The end check demands that the whole piece is a number: "2x" parses as 2 but stops before
    // the x and is rejected, as is a value too large for int.
    if (error != std::errc{} || end != q.data() + q.size()) {
        throw Exception::PrototypesException("Unable to parse quality in " + itemText);
    }
}

std::string LevelDefinition::ItemReward::ToString() const {
    return "Item(Id = " + id + ", Quality = " + std::to_string(quality) +
           ", Amount = " + std::to_string(amount) + ")";
}

// Gives level 1 without reading a row: its experience total is 0 and both reward lists are empty.
LevelDefinition::LevelDefinition(int level) : BasePrototype(kKind), level(level) {
    if (level != 1) {
        throw Exception::PrototypesException("Only level 1 is allowed!");
    }
}

void LevelDefinition::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("level", level);
    reader.Field("xPtotal", xPtotal);
    reader.Field("currency", currencyTexts);
    reader.Field("currencyAmount", currencyAmount);
    reader.Field("items", itemTexts);
    reader.Field("itemAmount", itemAmount);
    // Has to come last, since it needs all four lists and uses the level number in its messages.
    ConvertRewards();
}

void LevelDefinition::ConvertRewards() {
    const std::string levelText = std::to_string(level);
    // Sizes are compared with "null" entries included, so each "null" needs an amount as well.
    // Equal sizes also keep the indexing of the amounts below within bounds.
    if (currencyTexts.size() != currencyAmount.size()) {
        throw Exception::PrototypesException("Invalid item currency count! Level = " + levelText);
    }
    if (itemTexts.size() != itemAmount.size()) {
        throw Exception::PrototypesException("Invalid item reward count! Level = " + levelText);
    }
    try {
        // Rewards are taken by position: "null" entries only count at the end of the lists.
        const std::size_t n = CountReal(currencyTexts);
        // Cleared first so that reading the same object again replaces its rewards instead of
        // adding to them.
        currencies.clear();
        for (std::size_t i = 0; i < n; ++i) {
            currencies.emplace_back(currencyTexts[i], currencyAmount[i]);
        }
        // With {"abc:2", "null"} and amounts {3, 0}, m is 1 and only abc is taken. With the "null"
        // in front, m is still 1 but index 0 is the "null", which has no quality and fails the
        // level.
        const std::size_t m = CountReal(itemTexts);
        items.clear();
        for (std::size_t i = 0; i < m; ++i) {
            items.emplace_back(itemTexts[i], itemAmount[i]);
        }
    } catch (const std::exception& e) {
        // Rewraps the error with the level number, which the reward constructors do not know.
        throw Exception::PrototypesException("Error by Level " + levelText + "! Source:\n" +
                                             e.what());
    }
    currencyTexts = {};
    currencyAmount = {};
    itemTexts = {};
    itemAmount = {};
}

}  // namespace QueloHospitalMobile::Prototype
