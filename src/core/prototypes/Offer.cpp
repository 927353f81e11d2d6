/*
 * Interprets the raw texts of a shop offer: start date, currency, shop type and reward ids. Read
 * only stores the fields; the getters convert them when asked, so a bad text fails at the getter
 * and not while the table loads. Price and Rewards keep their first result in the offer. Rewards
 * looks its ids up in the Prototypes store, which must therefore be filled before the first call.
 */
#include "core/prototypes/Offer.h"

#include "core/prototypes/Prototypes.h"
#include "core/prototypes/RecordReader.h"
#include "core/prototypes/TextCase.h"
#include "engine/time/Clock.h"
#include "foundation/EnumExtension.h"

#include <cctype>

namespace QueloHospitalMobile::Prototype {

namespace {

// Reads exactly `digits` digits at pos.
bool Digits(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
    // On failure pos stays where it was, but out may already hold part of the number.
    if (pos + digits > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// "HH:MM[:SS[.fraction]]" at pos; the fraction is dropped.
bool TimeOfDay(std::string_view text, std::size_t& pos, int& h, int& m, int& s) {
    if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, m)) {
        return false;
    }
    s = 0;
    if (Expect(text, pos, ':')) {
        if (!Digits(text, pos, 2, s)) {
            return false;
        }
        if (Expect(text, pos, '.')) {
            std::size_t digits = 0;
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                ++pos;
                ++digits;
            }
            if (digits == 0) {
                return false;
            }
        }
    }
    // Ranges are checked once all parts are read, so 23:59:59 passes while 24:00 and a leap second
    // of 60 are refused.
    return h < 24 && m < 60 && s < 60;
}

}  // namespace

std::optional<Engine::UtcTime> ParseInvariantDateTime(std::string_view text) {
    using namespace std::chrono;
    // The cast to unsigned char is required because std::isspace is undefined for negative char
    // values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The fifth character tells the forms apart: '-' in "2026-12-24", but '2' in "12/24/2026". The
    // length test comes first so that text[4] exists.
    const bool iso = text.size() >= 10 && text[4] == '-';
    if (iso) {
        if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
            !Expect(text, pos, '-') || !Digits(text, pos, 2, d)) {
            return std::nullopt;
        }
    } else {
        if (!Digits(text, pos, 2, mo) || !Expect(text, pos, '/') || !Digits(text, pos, 2, d) ||
            !Expect(text, pos, '/') || !Digits(text, pos, 4, y)) {
            return std::nullopt;
        }
    }
    // A date alone means midnight. Anything after it must be 'T' or a space and then a full time,
    // so "2026-12-24T" is refused.
    if (pos < text.size()) {
        if (!(Expect(text, pos, 'T') || Expect(text, pos, ' ')) ||
            !TimeOfDay(text, pos, h, mi, s)) {
            return std::nullopt;
        }
        if (iso) {
            Expect(text, pos, 'Z');
        }
    }
    // Leftover characters refuse the whole text, for example an offset such as "+02:00" or a 'Z'
    // after the month/day/year form.
    if (pos != text.size()) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    // ok() catches days that do not exist, such as 30 February; year 0 is valid to chrono, so it
    // needs its own test.
    if (y < 1 || !date.ok()) {
        return std::nullopt;
    }
    return Engine::UtcTime{sys_days{date}} + hours{h} + minutes{mi} + seconds{s};
}

bool IsLocalToday(std::string_view saved) {
    const auto date = ParseInvariantDateTime(saved);
    if (!date) {
        return false;
    }
    // Both times are cut to whole days since the epoch and compared as plain counts, which also
    // drops the time of day.
    const auto savedDay = std::chrono::floor<std::chrono::days>(*date).time_since_epoch();
    const auto today =
        std::chrono::floor<std::chrono::days>(Engine::Clock::LocalNow()).time_since_epoch();
    return savedDay == today;
}

bool Offer::HasStartEvent() const {
    return isDynamic && ToLowerAscii(start) != "null";
}

const std::string& Offer::StartEvent() const {
    if (!HasStartEvent()) {
        throw OfferException("Offer has no start event! " + Id());
    }
    return start;
}

Engine::UtcTime Offer::StartDateTime() const {
    // This test must precede the parsing, because a dynamic offer's start text is taken as an
    // event name. A "null" start fails the test even when the offer is dynamic and falls to the
    // next case.
    if (HasStartEvent()) {
        return Engine::Clock::UtcNow();
    }
    if (ToLowerAscii(start) == "null") {
        return kSmallestDate;
    }
    if (const auto date = ParseInvariantDateTime(start)) {
        return *date;
    }
    throw OfferException("Unable to read the start date of offer " + Id() + ": " + start);
}

::Currencies Offer::Currency() const {
    if (currency == "HC") {
        return Currencies::HardCurrency;
    }
    if (currency == "SC") {
        return Currencies::SoftCurrency;
    }
    if (currency == "books" || currency == "Books") {
        return Currencies::Books;
    }
    return EnumExtension::FindEnumValue<Currencies>(typeid(Currencies), currency, false);
}

const ::Price& Offer::Price() const {
    // Currency() runs before anything is stored, so an unreadable currency throws again on the
    // next call.
    if (!cachedPrice) {
        cachedPrice.emplace(Currency(), price);
    }
    return *cachedPrice;
}

const std::vector<std::shared_ptr<OfferReward>>& Offer::Rewards() const {
    if (!rewards) {
        std::vector<std::shared_ptr<OfferReward>> resolved;
        resolved.reserve(rewardIds.size());
        for (const auto& id : rewardIds) {
            // Get compares with lower-case ids, hence the conversion. An id without a record gives
            // a null entry, so the result keeps the length and order of rewardIds.
            resolved.push_back(Prototypes::Instance().Get<OfferReward>(ToLowerAscii(id)));
        }
        rewards = std::move(resolved);
    }
    return *rewards;
}

Offer::Types Offer::Shop() const {
    for (std::size_t i = 0; i < kTypeTexts.size(); ++i) {
        if (kTypeTexts[i] == Type()) {
            // The position in kTypeTexts is the enum value: "MedShop" stands at index 3, which is
            // MedicineShop. Both lists must keep the same order.
            return static_cast<Types>(i);
        }
    }
    throw OfferException("No enum found for Type " + Type() + " in Offer.Types");
}

void Offer::Read(const RecordReader& reader) {
    BasePrototype::Read(reader);
    reader.Field("isDynamic", isDynamic);
    reader.Field("start", start);
    reader.Field("duration", duration);
    reader.Field("price", price);
    reader.Field("currency", currency);
    // The column fills rewardIds; the member called rewards is the resolved list that Rewards()
    // builds.
    reader.Field("rewards", rewardIds);
    reader.Field("sale", sale);
}

}  // namespace QueloHospitalMobile::Prototype
