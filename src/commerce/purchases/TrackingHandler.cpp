/*
 * Turns purchases, hard-currency spending and room swaps into analytics events. Each tracking
 * method builds its own parameters and passes them to Send, which adds the player's id and level,
 * forwards the event to the current analytics service and logs it while the static switch is on.
 * Room swaps are also remembered in the handler, with a running count.
 */
#include "commerce/purchases/TrackingHandler.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/EnumTraits.h"
#include "platform/IAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

namespace QueloHospitalMobile::Core {

namespace {

// Gives the reset list a callback that turns the static log switch back on.
const Engine::JoinReset joined([] { TrackingHandler::log = true; });

const char* Name(TrackingHandler::Events event) {
    switch (event) {
        case TrackingHandler::Events::Purchased:
            return "Purchased";
        case TrackingHandler::Events::PurchasedSale:
            return "PurchasedSale";
        case TrackingHandler::Events::SpendHardCurrency:
            return "SpendHardCurrency";
        case TrackingHandler::Events::SwappedRoom:
            return "SwappedRoom";
    }
    return "";
}

// The last branch assumes a double, and std::get throws for anything else, so a new alternative in
// Value needs its own branch here. The default stream format keeps six significant digits:
// 1234567.0 reads 1.23457e+06, in the log line only.
std::string Text(const Platform::IAnalytics::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*whole);
    }
    std::ostringstream out;
    out << std::get<double>(value);
    return out.str();
}

/// Sends the event with the player's user id and level appended, and logs it.
void Send(TrackingHandler::Events event, Platform::IAnalytics::Parameters parameters) {
    // With no game running the event still goes out, with 0 for both id and level.
    std::int64_t userId = 0;
    std::int64_t level = 0;
    if (auto* game = Game::Current()) {
        userId = game->Player().UserId();
        level = game->Player().Level();
    }
    // Collected before the id and level are appended, because the log line adds those two itself
    // and would otherwise show them twice.
    std::string own;
    for (const auto& [name, value] : parameters) {
        own += Text(value) + ", ";
    }
    parameters.emplace_back("UserId", userId);
    parameters.emplace_back("UserLevel", level);
    Platform::IAnalytics::Current().CustomEvent(Name(event), parameters);
    if (TrackingHandler::log) {
        Engine::Log::Info(std::string("[TrackingHandler.Track(") + Name(event) + " : " + own +
                          std::to_string(userId) + ", " + std::to_string(level) + ")]");
    }
}

}  // namespace

TrackingHandler& TrackingHandler::Instance() {
    static Engine::Single<TrackingHandler> instance;
    return instance.Get();
}

void TrackingHandler::Track(const std::string& package) {
    std::string lower = package;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    // "Starter_SALE" has 12 characters, is compared from position 8 and counts as a sale; the
    // event still carries the package id in its original case.
    const bool sale = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, "sale") == 0;
    Send(sale ? Events::PurchasedSale : Events::Purchased, {{"PackageId", package}});
}

void TrackingHandler::Track(const std::string& action, float value) {
    Send(Events::SpendHardCurrency, {{"Action", action}, {"Value", static_cast<double>(value)}});
}

// The remembered swap keeps the amount as given while the event reports one less: an amount of 5
// is stored as 5 and sent as TotalAmount 4.
void TrackingHandler::TrackSwappedRoom(int value, Currencies currency, int amount) {
    lastSwappedRoom = SwappedRoom{value, currency, amount};
    ++swappedRooms;
    Send(Events::SwappedRoom, {{"Value", static_cast<std::int64_t>(value)},
                               {"Currency", std::string(EnumName(currency))},
                               {"TotalAmount", static_cast<std::int64_t>(amount - 1)}});
}

}  // namespace QueloHospitalMobile::Core
