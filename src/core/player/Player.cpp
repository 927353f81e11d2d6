/*
 * Keeps the player's record consistent while balances, levels and flags change, and carries it to
 * and from the save store as JSON. Add writes the new balance, lets LevelUp turn experience into
 * levels, then raises the events; the constructor's handler on Changed calls Save. The setters
 * defined here reach the same handler through RaiseChanged. Load has to run first, because Save
 * writes nothing until isLoaded is set. Level thresholds come from the prototype tables through
 * two cached definitions, current and next, which Progress and LevelUp share.
 */
#include "core/player/Player.h"

#include "core/player/GameUtility.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/LevelDefinition.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "engine/io/Prefs.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace QueloHospitalMobile::Core {

using Prototype::LevelDefinition;
using Prototype::Prototypes;
using Prototype::PrototypesExtension;

namespace {

constexpr const char* kSaveKey = "Player";
constexpr const char* kUnlockedDoctorFeatures = "UnlockedDoctorFeatures";

}  // namespace

void Player::Record::Describe(Engine::JsonFields<Record>& f) {
    f.Field("time", &Record::time)
        .Field("name", &Record::name)
        .Field("xp", &Record::xp)
        .Field("id", &Record::id)
        .Field("userId", &Record::userId)
        .Field("uId", &Record::uId)
        .Field("level", &Record::level)
        .Field("softCurrency", &Record::softCurrency)
        .Field("hardCurrency", &Record::hardCurrency)
        .Field("books", &Record::books)
        .Field("inventoryLevel", &Record::inventoryLevel)
        .Field("purchasedNoAds", &Record::purchasedNoAds)
        .Field("unlockedNewContent", &Record::unlockedNewContent)
        .Field("unlockedObservation", &Record::unlockedObservation)
        .Field("transferCooldown", &Record::transferCooldown);
}

Player::Player(bool serializationBlocker) {
    (void)serializationBlocker;
    Create();
    // Added after Create, so building a profile triggers no save. The handler holds this object's
    // address, which stays valid because a Player cannot be copied or moved.
    saveOnChange = Changed.Add([this](Player&) { Save(); });
}

Player::~Player() = default;

void Player::Create() {
    record.level = std::max(1, record.level);
    record.inventoryLevel = 1;
    dateTime = Engine::Clock::UtcNow();
    record.time = TimeText(dateTime);
    Engine::Prefs::SetInt("TutorialsEnabled", 1);
    if (record.id == 0) {
        record.id = GameUtility::Random(10000000, std::numeric_limits<std::int32_t>::max());
    }
    // Id also stores the device id in record.uId. When that id has more than eight characters, its
    // first eight replace the number chosen above: 1234567890 gives 12345678. Eight characters fit
    // std::stoi, the whole id might not.
    const std::string idText = std::to_string(Id());
    if (idText.size() > 8) {
        record.id = std::stoi(idText.substr(0, 8));
    }
    if (record.userId == 0) {
        record.userId = GameUtility::LocalTicks();
    }
    record.unlockedNewContent = false;
    record.unlockedObservation = false;
    record.purchasedNoAds = false;
    isSaved = false;
}

int Player::Get(Currencies currency) const {
    switch (currency) {
        case Currencies::Experience:
            return record.xp;
        case Currencies::HardCurrency:
            return record.hardCurrency;
        case Currencies::SoftCurrency:
            return record.softCurrency;
        case Currencies::Books:
            return record.books;
        default:
            Engine::Log::Error("[Player.Get : Invalid currency! " +
                               std::string(EnumName(currency)) + "]");
            return -1;
    }
}

void Player::Add(Currencies currency, int amount) {
    // Summed in 64 bits so that 2147483647 + 1 is seen as too large instead of wrapping. Both
    // range checks come before the first write, so a refused amount leaves the balance as it was.
    const std::int64_t result = static_cast<std::int64_t>(Get(currency)) + amount;
    if (result < 0) {
        throw std::invalid_argument("Unable to add " + std::to_string(amount) + " to " +
                                    std::string(EnumName(currency)));
    }
    if (result > std::numeric_limits<std::int32_t>::max()) {
        throw PlayerException("Unable to add " + std::to_string(amount) + " to " +
                              std::string(EnumName(currency)) + ": the balance would overflow");
    }
    const auto value = static_cast<std::int32_t>(result);
    switch (currency) {
        case Currencies::Experience:
            record.xp = value;
            // Runs before the currency events and Changed, so their handlers already see the new
            // level.
            LevelUp();
            break;
        case Currencies::HardCurrency:
            record.hardCurrency = value;
            break;
        case Currencies::SoftCurrency:
            record.softCurrency = value;
            break;
        case Currencies::Books: {
            record.books = value;
            auto* store = SaveHandler::Module();
            // The flag lives in the save store, not in the record. Only a gain of books sets it,
            // and it is set before the event, so a later gain does not raise the event again.
            if (amount > 0 && store != nullptr &&
                !store->Get<bool>(kUnlockedDoctorFeatures, false)) {
                store->Set<bool>(kUnlockedDoctorFeatures, true);
                UnlockedDoctorFeatures.Raise(*this);
            }
            break;
        }
        default:
            break;
    }
    // The amount keeps its sign: spending 30 sends -30. A zero amount raises neither event but
    // still raises Changed.
    if (amount < 0) {
        SpentCurrency.Raise(currency, static_cast<float>(amount));
    } else if (amount > 0) {
        RecievedCurrency.Raise(currency, static_cast<float>(amount));
    }
    Changed.Raise(*this);
    // Cleared after the handlers have run: Save may just have set it, and would skip the next
    // change if it stayed true.
    isSaved = false;
}

const LevelDefinition* Player::CurrentDefinition() {
    if (!current || current->Level() != record.level) {
        current = PrototypesExtension::GetLevel(Prototypes::Instance(), record.level);
    }
    return current.get();
}

const LevelDefinition* Player::NextDefinition() {
    if (!next || next->Level() != record.level + 1) {
        next = PrototypesExtension::GetLevel(Prototypes::Instance(), record.level + 1);
    }
    return next.get();
}

int Player::RequiredXp() {
    if (PrototypesExtension::IsMaximumLevel(Prototypes::Instance(), record.level)) {
        return 0;
    }
    // Below the maximum level this call also fills next, which LevelUp relies on when it moves
    // next into current.
    const LevelDefinition* definition = NextDefinition();
    return definition != nullptr ? definition->Xp() : 0;
}

float Player::Progress() {
    if (PrototypesExtension::IsMaximumLevel(Prototypes::Instance(), record.level)) {
        return 1.0f;
    }
    const LevelDefinition* now = CurrentDefinition();
    const LevelDefinition* after = NextDefinition();
    if (now == nullptr || after == nullptr || after->Xp() == now->Xp()) {
        return 0.0f;
    }
    // With thresholds 100 and 300, 150 experience gives 50 / 200 = 0.25. Doubles keep the
    // subtraction from overflowing.
    return static_cast<float>(std::abs(static_cast<double>(record.xp) - now->Xp()) /
                              std::abs(static_cast<double>(after->Xp()) - now->Xp()));
}

void Player::LevelUp() {
    if (record.level >= kMaxLevel) {
        return;
    }
    int required = RequiredXp();
    // A table that ends before the cap stops levelling at its last level (RequiredXp is 0).
    if (required <= 0 || record.xp < required) {
        return;
    }
    // One gain can cross several levels. With thresholds 100, 250 and 500 for levels 2, 3 and 4,
    // 300 experience takes level 1 to 3 and stops there. LeveledUp is then raised once for the
    // whole climb.
    while (record.xp >= required && required > 0) {
        ++record.level;
        // next was loaded for the old level + 1, which is now the current level; RequiredXp below
        // then loads the one after.
        current = next;
        if (record.level >= kMaxLevel) {
            break;
        }
        required = RequiredXp();
    }
    LeveledUp.Raise(*this);
}

int Player::GetRequiredXP(int level) {
    auto definition = PrototypesExtension::GetLevel(Prototypes::Instance(), level);
    return definition ? definition->Xp() : 0;
}

void Player::ForceLevelUp(int levels) {
    // Adds the distance to the target threshold and one more: at 120 experience with a threshold
    // of 500, 381 is added and the total is 501. Going through Add lets LevelUp and the events run
    // as for an ordinary gain.
    Add(Currencies::Experience, GetRequiredXP(record.level + levels) - record.xp + 1);
}

void Player::ForceLevelUpTo(int level) {
    Add(Currencies::Experience, GetRequiredXP(level) - record.xp + 1);
}

void Player::SetInventoryLevel(int value) {
    if (value <= record.inventoryLevel) {
        return;
    }
    record.inventoryLevel = value;
    RaiseChanged();
}

bool Player::InventoryIsAtMaximumLevel() const {
    auto upgrade = PrototypesExtension::GetInventoryUpgradeForLevel(Prototypes::Instance(),
                                                                    record.inventoryLevel + 1);
    if (!upgrade) {
        return true;
    }
    // A next tier exists but counts as out of reach until the player's level unlocks it: with an
    // unlock level of 10, this gives true at level 8 and false at level 10.
    return record.level < upgrade->UnlockLevel();
}

bool Player::InventoryIsAlmostFull() const {
    auto upgrade = PrototypesExtension::GetInventoryUpgradeForLevel(Prototypes::Instance(),
                                                                    record.inventoryLevel);
    if (!upgrade) {
        return false;
    }
    const float warning = Prototype::Constants::Instance().Get("InventoryCapacityWarning");
    // With a capacity of 50 and a warning of 5, this is true from 45 medicines on.
    return static_cast<float>(upgrade->Capacity()) - warning <=
           static_cast<float>(CollectedMedicines ? CollectedMedicines() : 0);
}

std::int64_t Player::Id() {
    std::string text = Engine::Prefs::HasKey("SetUID") ? Engine::Prefs::GetString("SetUID") : "";
    if (text.empty()) {
        text = std::to_string(GameUtility::GenerateUserId());
        Engine::Prefs::SetString("SetUID", text);
        Engine::Prefs::Save();
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number in range: "123abc" stops at the a and is replaced.
    if (error != std::errc() || end != text.data() + text.size()) {
        // A damaged preference would otherwise stick for ever: make a new id.
        Engine::Log::Warning(
            "[Player.Id : the saved device id is not a number; a new one is made]");
        value = GameUtility::GenerateUserId();
        Engine::Prefs::SetString("SetUID", std::to_string(value));
        Engine::Prefs::Save();
    }
    record.uId = value;
    return value;
}

void Player::SetName(std::string value) {
    record.name = std::move(value);
    RaiseChanged();
}

void Player::SetPurchasedNoAds(bool value) {
    record.purchasedNoAds = value;
    RaiseChanged();
}

void Player::SetUnlockedNewContent(bool value) {
    record.unlockedNewContent = value;
    RaiseChanged();
}

void Player::SetUnlockedObservation(bool value) {
    record.unlockedObservation = value;
    RaiseChanged();
}

Engine::UtcTime Player::TransferCooldown() {
    if (record.transferCooldown.empty()) {
        // A first read sets the cooldown to the present moment, so there is nothing to wait for.
        // It changes the record without raising Changed, so the text is stored with the next save.
        record.transferCooldown = TimeText(Engine::Clock::UtcNow());
    }
    return ParseTime(record.transferCooldown).value_or(Engine::Clock::UtcNow());
}

void Player::SetTransferCooldown(Engine::UtcTime value) {
    record.transferCooldown = TimeText(value);
    RaiseChanged();
}

double Player::TransferCooldownRemaining() {
    const auto remaining = TransferCooldown() - Engine::Clock::UtcNow();
    return std::chrono::duration<double>(remaining).count();
}

void Player::FireChanged() {
    RaiseChanged();
}

void Player::FireUnlockedDoctorFeatures() {
    UnlockedDoctorFeatures.Raise(*this);
}

void Player::RaiseChanged() {
    Changed.Raise(*this);
    isSaved = false;
}

void Player::Save() {
    if (!isLoaded || isSaved) {
        return;
    }
    auto* store = SaveHandler::Module();
    if (store == nullptr) {
        return;
    }
    store->Set<std::string>(kSaveKey, Engine::JsonSerializer::ToJson(record));
    isSaved = true;
}

void Player::Load() {
    if (isLoaded) {
        return;
    }
    auto* store = SaveHandler::Module();
    std::string text = store != nullptr ? store->Get<std::string>(kSaveKey, std::string()) : "";
    if (text.empty()) {
        // With nothing stored, a freshly made profile supplies the text. Its isLoaded stays false,
        // so it cannot write to the store itself.
        Player scratch(true);
        text = Engine::JsonSerializer::ToJson(scratch.record);
    }
    try {
        Engine::JsonSerializer::FromJsonOverwrite(text, record, kSaveKey);
    } catch (const std::exception& e) {
        // A damaged record must not stop the game: the profile keeps its fresh values.
        Engine::Log::Error(std::string("[Player.Load : the saved profile is unreadable] ") +
                           e.what());
    }
    // dateTime is not serialized; it follows the stored text, or keeps the creation time when that
    // text does not parse.
    if (auto parsed = ParseTime(record.time)) {
        dateTime = *parsed;
    }
    current.reset();
    next.reset();
    // Set last, because it opens Save: a change raised before this point cannot replace the stored
    // record.
    isLoaded = true;
}

std::string Player::TimeText(Engine::UtcTime time) {
    return Engine::UtcText(time);
}

std::optional<Engine::UtcTime> Player::ParseTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // Six fields are the minimum; tail takes a closing Z if there is one. The widths are upper
    // limits, so 2024-5-7T1:02:03 is read too.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) <
        6) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month(mo),
                                          std::chrono::day(d)};
    // The calendar check refuses dates such as 30 February. Second 60 passes and carries over:
    // 12:30:60 becomes 12:31:00.
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) {
        return std::nullopt;
    }
    return std::chrono::sys_days{ymd} + std::chrono::hours{h} + std::chrono::minutes{mi} +
           std::chrono::seconds{s};
}

}  // namespace QueloHospitalMobile::Core
