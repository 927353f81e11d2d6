#pragma once

#include "core/price/Price.h"
#include "core/prototypes/BasePrototype.h"
#include "core/prototypes/OfferReward.h"
#include "engine/time/Clock.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Prototype {

/// A shop offer; a dynamic one runs for a while from its start.
class Offer : public BasePrototype {
public:
    enum class Types {
        SoftCurrencyShop = 0,
        HardCurrencyShop = 1,
        BookShop = 2,
        MedicineShop = 3,
        Paymentitem = 4,
        Starterpacket = 5,
        Event = 6,
        Booster = 7,
    };
    /// The type texts of the table, by value; matched exactly.
    static constexpr std::array<std::string_view, 8> kTypeTexts = {
        "SC_Shop",     "HC_Shop",     "Book_Shop",  "MedShop",
        "paymentitem", "starterpack", "event_desc", "booster"};

    class OfferException : public std::runtime_error {
    public:
        explicit OfferException(const std::string& message) : std::runtime_error(message) {}
    };

    static constexpr RecordKind kKind = RecordKind::Offer;
    Offer() : BasePrototype(kKind) {}

    [[nodiscard]] bool IsDynamic() const { return isDynamic; }
    [[nodiscard]] float Duration() const { return duration; }
    /// Discount as a fraction; 0 is none.
    [[nodiscard]] float Sale() const { return sale; }
    [[nodiscard]] bool HasStartEvent() const;
    [[nodiscard]] const std::string& StartEvent() const;
    /// Now for an offer started by an event, the smallest date for "null", otherwise the
    /// table's date, read in an invariant form (ISO 8601, or month/day/year).
    [[nodiscard]] Engine::UtcTime StartDateTime() const;
    [[nodiscard]] ::Currencies Currency() const;
    [[nodiscard]] const ::Price& Price() const;
    [[nodiscard]] const std::vector<std::shared_ptr<OfferReward>>& Rewards() const;
    [[nodiscard]] Types Shop() const;

    /// The smallest date an offer can start at.
    static constexpr Engine::UtcTime kSmallestDate{
        std::chrono::sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch()};

    [[nodiscard]] const char* ClassName() const override { return "Offer"; }
    void Read(const RecordReader& reader) override;

private:
    bool isDynamic = false;
    std::string start;
    float duration = 0.0f;
    float price = 0.0f;
    std::string currency;
    std::vector<std::string> rewardIds;
    float sale = 0.0f;
    mutable std::optional<::Price> cachedPrice;                                // built once
    mutable std::optional<std::vector<std::shared_ptr<OfferReward>>> rewards;  // resolved once
};

/// Reads "2026-12-24", "2026-12-24T18:30:00Z", "2026-12-24 18:30" or "12/24/2026 18:30:00" as
/// UTC; nothing when the text is none of these.
[[nodiscard]] std::optional<Engine::UtcTime> ParseInvariantDateTime(std::string_view text);

/// Whether a saved date names the device's local date of today. The daily login writes the
/// local date of its last collection, at midnight; its time of day and which of the date forms
/// it uses do not matter. Empty or unreadable text is no date, so not today.
[[nodiscard]] bool IsLocalToday(std::string_view saved);

}  // namespace QueloHospitalMobile::Prototype
