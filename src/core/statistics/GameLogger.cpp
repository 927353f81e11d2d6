/*
 * Counts game events in one saved book and tells listeners when an achievement's reward can be
 * collected. An event handler calls a Log overload, which increments counters in the book; the
 * book raises Changed, which saves it, and then Logged runs the achievement check. All state sits
 * in one State object reached through Current. Sources must be added before Initialize, which
 * subscribes them once, and Reset returns everything to the start.
 */
#include "core/statistics/GameLogger.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/prototypes/Achievement.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <charconv>
#include <cmath>
#include <exception>

namespace QueloHospitalMobile::Core {

namespace {

constexpr const char* kSaveKey = "Log";

// Folds only the ASCII letters A to Z and leaves other bytes alone, whatever the locale: "levelUp"
// becomes "levelup".
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Folds both sides as Lower does but without building strings, so "levelUp" finds the stored
// "levelup". The length test keeps b[i] in range.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The book and what the run has done with it; all of it lives for the whole run.
struct State {
    std::unique_ptr<GameLogger::LogBook> log;
    bool loggedIn = false;
    bool loaded = false;
    bool initialized = false;
    bool collecting = false;  // an achievement's reward is being paid
    Engine::Connection saving;
    Engine::Connection checking;
    std::vector<Engine::Connection> listening;
    std::vector<GameLogger::Source> sources;
};

// Built on first call, so code that runs during static initialisation can already add sources.
State& Current() {
    static State state;
    return state;
}

const Engine::JoinReset joined(&GameLogger::Reset);

// Unlike counter keys, the id keeps its case here; changing this format would make collected
// rewards payable again.
std::string CollectedKey(const Prototype::Achievement& achievement) {
    return "collected_" + achievement.Id();
}

}  // namespace

void GameLogger::LogEntry::Describe(Engine::JsonFields<LogEntry>& f) {
    f.Field("key", &LogEntry::key).Field("amount", &LogEntry::amount);
}

std::string GameLogger::LogEntry::ToString() const {
    char buffer[32];
    // to_chars writes no terminating zero, so the text is cut at `end`; an amount of 3 on key
    // "login" gives "login := 3". On an error the number is left out.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return key + " := " + std::string(buffer, error == std::errc() ? end : buffer);
}

void GameLogger::LogBook::Describe(Engine::JsonFields<LogBook>& f) {
    f.Field("_entries", &LogBook::_entries);
}

// A linear search. The pointer aims into the vector, so it holds only until the next entry is
// added.
const GameLogger::LogEntry* GameLogger::LogBook::Find(std::string_view key) const {
    for (const LogEntry& entry : _entries) {
        if (SameKey(entry.Key(), key)) {
            return &entry;
        }
    }
    return nullptr;
}

void GameLogger::LogBook::Increment(std::string_view key, float amount) {
    // The cast is allowed because this method is not const, so the entries themselves are not
    // const either.
    auto* entry = const_cast<LogEntry*>(Find(key));
    if (entry == nullptr) {
        entry = &_entries.emplace_back(Lower(key));
    }
    entry->Add(amount);
    // Raised after the addition, so the handler that saves the book writes the new amount.
    Changed.Raise(*this);
}

float GameLogger::LogBook::Get(std::string_view key) const {
    const LogEntry* entry = Find(key);
    return entry != nullptr ? entry->Amount() : 0.0f;
}

void GameLogger::LogBook::AddEntry(std::string_view key) {
    if (Find(key) != nullptr) {
        return;
    }
    _entries.emplace_back(Lower(key));
    Changed.Raise(*this);
}

std::string GameLogger::LogBook::ToString() const {
    std::string text;
    for (const LogEntry& entry : _entries) {
        text += entry.ToString();
        text += '\n';
    }
    return text;
}

GameLogger::LogBook& GameLogger::Book() {
    State& state = Current();
    if (state.log) {
        return *state.log;
    }
    // The book exists before the load, so a failed read still leaves one to count in.
    state.log = std::make_unique<LogBook>();
    auto* store = SaveHandler::Module();
    if (!state.loaded && store != nullptr) {
        const std::string text = store->Get<std::string>(kSaveKey, std::string());
        if (!text.empty()) {
            try {
                Engine::JsonSerializer::FromJsonOverwrite(text, *state.log, kSaveKey);
            } catch (const std::exception& e) {
                // A damaged book must not stop the game: counting starts again from nothing.
                Engine::Log::Error(std::string("[GameLogger.Book : the saved statistics are "
                                               "unreadable] ") +
                                   e.what());
            }
        }
        state.loaded = true;
    }
    // Connected after the load, so only later changes are written back. The store is looked up at
    // each change; without one the count stays in memory.
    state.saving = state.log->Changed.Add([](LogBook& book) {
        if (auto* s = SaveHandler::Module()) {
            s->Set<std::string>(kSaveKey, Engine::JsonSerializer::ToJson(book));
        }
    });
    return *state.log;
}

void GameLogger::Initialize() {
    State& state = Current();
    if (state.initialized) {
        return;
    }
    // Set before the sources run, so a source that reaches Initialize again returns at once
    // instead of subscribing everything twice.
    state.initialized = true;
    // Sources added after this loop are not subscribed in this run.
    for (const Source& source : state.sources) {
        source(state.listening);
    }
    // Without a game the profile's events go uncounted, but the login below is still logged.
    if (auto* controller = Game::Current()) {
        Player& player = controller->Player();
        state.listening.push_back(player.LeveledUp.Add([](Player&) { Log("levelUp"); }));
        state.listening.push_back(player.RecievedCurrency.Add(
            [](Currencies currency, float amount) { Log("currencyGet", currency, amount); }));
        state.listening.push_back(player.SpentCurrency.Add(
            [](Currencies currency, float amount) { Log("currencyUse", currency, amount); }));
    }
    if (!state.loggedIn) {
        state.loggedIn = true;
        Log("login");
    }
    // Only now, so the login count itself checks nothing.
    state.checking = Logged.Add([] { CheckAchievements(); });
}

void GameLogger::AddSource(Source source) {
    Current().sources.push_back(std::move(source));
}

void GameLogger::Log(std::string_view key) {
    Book().Increment(key, 1.0f);
    // Raised after the increment, so the achievement check reads the new total.
    Logged.Raise();
}

void GameLogger::Log(std::string_view key, const MedicineCount* medicine) {
    // With an amount of 5, "medicineProduced" grows by 5 while "medicineUsed" grows by 1; the same
    // number goes to the per-medicine counter. This comparison is case-sensitive, unlike the
    // book's keys.
    const float amount = (medicine == nullptr || key == "medicineUsed") ? 1.0f : medicine->amount;
    Book().Increment(key, amount);
    if (medicine != nullptr) {
        Book().Increment(std::string(key) + "_" + medicine->medicineId, amount);
    }
    Logged.Raise();
}

// Finishing quest "q1" through goal "g2" adds 1 to the given key, to "questGoal_g2" and to
// "quest_q1", then raises Logged once for all three.
void GameLogger::Log(std::string_view key, const QuestProgress& quest) {
    Book().Increment(key, 1.0f);
    Book().Increment("questGoal_" + quest.goalId, 1.0f);
    if (quest.questCompleted) {
        Book().Increment("quest_" + quest.questId, 1.0f);
    }
    Logged.Raise();
}

// Only the combined key is counted, with no total across currencies: 50 of a currency named Coins
// under "currencyGet" adds 50 to "currencyget_coins".
void GameLogger::Log(std::string_view key, Currencies currency, float amount) {
    Book().Increment(std::string(key) + "_" + Lower(EnumName(currency)), amount);
    Logged.Raise();
}

float GameLogger::Get(std::string_view condition) {
    return Book().Get(condition);
}

std::vector<std::shared_ptr<Prototype::Achievement>> GameLogger::GetCurrentlyActiveAchievements() {
    using Prototype::PrototypesExtension;
    const auto& prototypes = Prototype::Prototypes::Instance();
    std::vector<std::shared_ptr<Prototype::Achievement>> current;
    for (const std::string& condition : PrototypesExtension::GetAchievementConditions(prototypes)) {
        const auto& tiers = PrototypesExtension::GetAchievementsForCondition(prototypes, condition);
        if (tiers.empty()) {
            continue;
        }
        std::shared_ptr<Prototype::Achievement> chosen;
        for (const auto& tier : tiers) {
            // The first uncollected tier wins, so the order of the list decides which one is
            // offered.
            if (!CollectedAchievement(*tier)) {
                chosen = tier;
                break;
            }
        }
        // With every tier collected the last one still stands for the condition;
        // IsAchievementCollectable then skips it because it is collected.
        current.push_back(chosen ? chosen : tiers.back());
    }
    return current;
}

bool GameLogger::CollectedAchievement(const Prototype::Achievement& achievement) {
    auto* store = SaveHandler::Module();
    // Without a save store nothing counts as collected.
    return store != nullptr && store->Get<bool>(CollectedKey(achievement), false);
}

void GameLogger::CollectAchievement(const Prototype::Achievement& achievement) {
    auto* controller = Game::Current();
    // Checked before anything changes, so the exception leaves neither a payment nor a mark.
    if (controller == nullptr) {
        throw std::logic_error(
            "Achievements pay into the game's player profile, and there is "
            "no game");
    }
    if (CollectedAchievement(achievement)) {
        return;  // a reward pays once
    }
    State& state = Current();
    const ::Price& reward = achievement.Reward();
    {
        // The payment is counted, and counting checks the achievements: while this one is not
        // marked yet it would be announced again. Check once it is marked instead.
        state.collecting = true;
        // The destructor clears the flag even when the payment throws; otherwise CheckAchievements
        // would stay silent until Reset.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{state.collecting};
        // Truncation goes toward zero, so a reward of 12.9 pays 12.
        controller->Player().Add(reward.Currency(),
                                 static_cast<int>(std::trunc(static_cast<double>(reward.Value()))));
    }
    if (auto* store = SaveHandler::Module()) {
        store->Set<bool>(CollectedKey(achievement), true);
    }
    // Before Initialize no check follows a count, so none is made here either.
    if (state.initialized) {
        CheckAchievements();
    }
}

bool GameLogger::IsAchievementCollectable() {
    for (const auto& achievement : GetCurrentlyActiveAchievements()) {
        // Reaching the amount exactly is enough: with a goal of 10, a count of 9 is not ready and
        // 10 is.
        if (!CollectedAchievement(*achievement) &&
            Get(achievement->Condition()) >= static_cast<float>(achievement->Amount())) {
            return true;
        }
    }
    return false;
}

void GameLogger::CheckAchievements() {
    // CollectAchievement runs this check itself once the payment is marked.
    if (Current().collecting) {
        return;
    }
    if (IsAchievementCollectable()) {
        AchievementCanBeCollected.Raise();
    }
}

// Saving is disconnected before the book is destroyed, and the stored text is left alone, so the
// next Book call reads it again. The sources go too and must be added again before the next
// Initialize.
void GameLogger::Reset() {
    State& state = Current();
    state.listening.clear();
    state.checking.Disconnect();
    state.saving.Disconnect();
    state.log.reset();
    state.loggedIn = false;
    state.loaded = false;
    state.initialized = false;
    state.collecting = false;
    state.sources.clear();
}

}  // namespace QueloHospitalMobile::Core
