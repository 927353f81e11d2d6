/*
 * Keeps the player's daily quests: two found by player level and one assembled from goals that
 * reward books. Load restores them from saved JSON, or chooses new ones when the text is empty,
 * unreadable or past its reset day, and then subscribes to the quest events. Progress enters
 * through Check, which hands it to the quests; their change events mark the state unsaved and
 * write it out. The days lastReset and nextReset steer the renewal, while isLoaded and isSaved
 * decide whether Save does anything.
 */
#include "tutorial/quests/QuestController.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>

namespace Quests {

namespace Prototype = QueloHospitalMobile::Prototype;
using Engine::JsonException;
using Engine::JsonValue;

namespace {

// Conditions that open at a player level; -1 never opens.
const std::map<std::string, int, std::less<>>& QuestGoalUnlockLevels() {
    // The level is inclusive: at player level 8, DoctorsTrain (7) is open while diseaseObserved
    // (10) is still closed. A condition without an entry has no level limit.
    static const std::map<std::string, int, std::less<>> levels{
        {"DoctorsTrain", 7}, {"diseaseObserved", 10}, {"diseaseDiagnosed", -1}};
    return levels;
}

// A pick of its own for the book goals, seeded with the millisecond of the current UTC time (as
// the game's daily picks are), so that making the day's quests does not move the game's shared
// random sequence on.
std::size_t PickIndex(std::size_t count) {
    // Only the part below one second becomes the seed, so there are 1000 possible seeds, and two
    // calls in the same millisecond with the same count return the same index.
    const auto now = Engine::Clock::UtcNow().time_since_epoch();
    const auto millisecond = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    std::mt19937 generator(millisecond);
    // Needs a count of at least 1, since 0 - 1 would wrap to the largest std::size_t.
    // BookQuestGoals leaves its loop on an empty candidate list before it gets here.
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    return pick(generator);
}

int PlayerLevel() {
    auto* game = QueloHospitalMobile::Game::Current();
    // Without a game the player counts as level 1, which still lets quests be chosen.
    return game != nullptr ? game->Player().Level() : 1;
}

int PlayerBooks() {
    auto* game = QueloHospitalMobile::Game::Current();
    // No game means no books, and that makes BookQuestGoals shut out DoctorsTrain.
    return game != nullptr ? game->Player().Get(Currencies::Books) : 0;
}

Orvane::Modules::SaveLoad::SaveLoadModule* Store() {
    return SaveHandler::Module();
}

// Reading the saved form: each member checked, failures naming the member's path.

const JsonValue& Member(const JsonValue& object, const char* name, const std::string& path) {
    // The result refers into the object passed in, so that object has to outlive it; ReadText
    // keeps the parsed document alive until it returns.
    const auto it = object.find(name);
    if (it == object.end()) {
        throw JsonException(path + "." + name + ": missing");
    }
    return *it;
}

// Compares kinds loosely for numbers only. The parser stores a non-negative whole number as
// unsigned, so an exact comparison with number_integer would reject a plain 3; and a float member
// may be written without a fraction, so 5 is accepted where 5.0 is meant.
const JsonValue& Typed(const JsonValue& object, const char* name, const std::string& path,
                       JsonValue::value_t type) {
    const JsonValue& value = Member(object, name, path);
    const bool fits =
        type == JsonValue::value_t::number_integer
            ? value.is_number_integer()
            : (type == JsonValue::value_t::number_float ? value.is_number() : value.type() == type);
    if (!fits) {
        const char* expected = type == JsonValue::value_t::object    ? "an object"
                               : type == JsonValue::value_t::array   ? "an array"
                               : type == JsonValue::value_t::string  ? "a string"
                               : type == JsonValue::value_t::boolean ? "a boolean"
                                                                     : "a number";
        throw JsonException(path + "." + name + ": expected " + expected + ", found " +
                            Engine::Json::TypeName(value));
    }
    return value;
}

int IntMember(const JsonValue& object, const char* name, const std::string& path) {
    const JsonValue& value = Typed(object, name, path, JsonValue::value_t::number_integer);
    // Unsigned values are tested in their own type first, because a huge one could turn negative
    // when read as a signed 64-bit number and slip past the upper bound. With a 32-bit int,
    // 3000000000 ends here as out of range.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            throw JsonException(path + "." + name + ": out of range");
        }
        return static_cast<int>(number);
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw JsonException(path + "." + name + ": out of range");
    }
    return static_cast<int>(number);
}

Price ReadReward(const JsonValue& object, const std::string& path) {
    if (!object.is_object()) {
        throw JsonException(path + ": expected an object, found " + Engine::Json::TypeName(object));
    }
    const double value =
        Typed(object, "value", path, JsonValue::value_t::number_float).get<double>();
    // Bounds the value before it is narrowed to float below; a magnitude of exactly 1.0e9 still
    // passes.
    if (!std::isfinite(value) || std::fabs(value) > 1.0e9) {
        throw JsonException(path + ".value: out of range");
    }
    const int currency = IntMember(object, "currency", path);
    // Checked before the cast, so that an unknown number from the save never becomes a Currencies
    // value. Euro is the highest one accepted, so a currency added after it needs this bound
    // moved.
    if (currency < 0 || currency > static_cast<int>(Currencies::Euro)) {
        throw JsonException(path + ".currency: " + std::to_string(currency) + " names no currency");
    }
    const bool inverted = Typed(object, "inverted", path, JsonValue::value_t::boolean).get<bool>();
    const bool collected =
        Typed(object, "collected", path, JsonValue::value_t::boolean).get<bool>();
    if (!inverted) {
        throw JsonException(path + ".inverted: a quest reward is a credit");
    }
    // The collected flag travels with the reward, which lets PayOpenCompletionRewards skip what
    // was already paid before the save.
    return Price::Restored(static_cast<Currencies>(currency), static_cast<float>(value), inverted,
                           collected);
}

// Counterpart of ReadReward: the four names and their types must stay in step with it. The
// currency is stored as its number, so renumbering the enum would change the meaning of existing
// saves.
JsonValue WriteReward(const Price& reward) {
    JsonValue json = JsonValue::object();
    json["value"] = Engine::Json::FromFloat(reward.Value());
    json["currency"] = static_cast<int>(reward.Currency());
    json["inverted"] = reward.IsInverted();
    json["collected"] = reward.Collected();
    return json;
}

std::chrono::local_days ReadDay(const JsonValue& object, const char* name,
                                const std::string& path) {
    const JsonValue& value = Typed(object, name, path, JsonValue::value_t::string);
    // A string that is no valid day is tolerated, while a missing member or one of another type
    // still throws out of Typed and rejects the whole save. The earliest day is long past, so an
    // unreadable lastReset makes Load take its after-reset branch, and an unreadable nextReset
    // makes NeedsRefresh true there.
    if (auto day = QuestController::ParseDay(value.get<std::string>())) {
        return *day;
    }
    Engine::Log::Warning(std::string("[QuestController : unreadable day ") + name + " \"" +
                         value.get<std::string>() + "\", taken as the earliest day]");
    return std::chrono::local_days{};
}

}  // namespace

QuestController& QuestController::Instance() {
    static Engine::Single<QuestController> instance;
    return instance.Get();
}

// Registered during static initialisation; the callback puts the class-wide state of QuestData
// back on a reset, so listeners of one game do not carry over to the next.
const Engine::JoinReset joinedQuestEvents([] { QuestData::ResetClassState(); });

// Cuts the local time down to its calendar day, so quests change over at local midnight and not at
// midnight UTC.
std::chrono::local_days QuestController::Today() {
    return std::chrono::floor<std::chrono::days>(Engine::Clock::LocalNow());
}

// Zero-padded to the fixed width ParseDay insists on: the fifth of March 2024 becomes
// "2024-03-05".
std::string QuestController::DayText(std::chrono::local_days day) {
    const std::chrono::year_month_day date{day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<std::chrono::local_days> QuestController::ParseDay(std::string_view text) {
    // With the length and both dashes settled first, the digit positions read below are all inside
    // the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // Builds the number digit by digit, giving -1 at the first character that is no digit: "03"
    // goes 0, then 0 * 10 + 3 = 3. A real result is never negative, so -1 is free to mean failure.
    auto digits = [&](std::size_t from, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return -1;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int y = digits(0, 4);
    const int m = digits(5, 2);
    const int d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{y},
                                           std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    // Catches well-formed text that names no calendar day, such as "2023-02-30".
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::local_days{date};
}

// The reset day itself already counts as due.
bool QuestController::NeedsRefresh() const {
    return Today() >= nextReset;
}

void QuestController::Load() {
    if (isLoaded) {
        return;
    }
    // A missing store is treated like an empty save, which leads to new quests.
    const std::string text = Store() ? Store()->Get<std::string>(kKey, std::string()) : "";
    const auto today = Today();
    if (text.empty()) {
        container.Clear();
        lastReset = today;
        // Only a placeholder, as the day after today is set further down on every path.
        nextReset = std::chrono::local_days{};
    } else {
        try {
            // ReadText changes the members only after the whole text has been accepted, so a
            // failure leaves nothing half restored.
            ReadText(text);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[QuestController : unreadable quests (") + e.what() +
                                 "); kept under " + kUnreadableKey + ", new quests chosen]");
            if (Store()) {
                // Keeps the rejected text under a second key, because the next Save overwrites the
                // main one.
                Store()->Set<std::string>(kUnreadableKey, text);
            }
            container.Clear();
            // Sends the flow past the after-reset branch; the empty container then triggers the
            // choice of new quests below.
            lastReset = today;
        }
    }
    if (lastReset < today) {
        Engine::Log::Info("[QuestController : Loaded after a reset!]");
        // Raised before anything is replaced, so listeners still receive the quests of the earlier
        // day.
        RefreshedAfterLoad.Raise(*this, QuestEventArgs{container.All()});
        if (NeedsRefresh()) {
            RefreshQuests();
            lastReset = today;
        }
    } else {
        PayOpenCompletionRewards();
    }
    nextReset = today + std::chrono::days{1};
    // Covers first start, an unreadable save and a save with an empty quest list. It has to run
    // before isLoaded is set, since RefreshQuests does nothing once that flag is true.
    if (container.Count() == 0) {
        RefreshQuests();
    }
    ListenToChanges();
    isLoaded = true;
    // Left unsaved so that the new reset day, and any newly chosen quests, reach the store with
    // the next Save.
    isSaved = false;
}

// Makes up for rewards still open in the save, for a quest completed but not collected. Load calls
// it only when the saved quests do not come from an earlier day. The try block sits inside the
// loop so that one failing payment does not keep the remaining quests from theirs.
void QuestController::PayOpenCompletionRewards() {
    for (const auto& quest : container.All()) {
        if (quest->IsCompleted() && !quest->Reward().Collected()) {
            try {
                quest->Reward().Collect(1.0f);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("[QuestController : completion reward of ") +
                                   quest->PrototypeId() + " not paid (" + e.what() + ")]");
            }
        }
    }
}

void QuestController::ListenToChanges() {
    // Load and Refresh both come through here; a second subscription would run the handler twice
    // per event.
    if (changed.Connected()) {
        return;
    }
    auto handler = [this](QuestData&, QuestGoalData&) {
        // Cleared first because Save returns at once while the state counts as saved. A change
        // therefore reaches the store immediately, provided loading has finished.
        isSaved = false;
        Save();
    };
    changed = QuestData::Changed.Add(handler);
    completed = QuestData::QuestCompleted.Add(handler);
}

void QuestController::Save() {
    if (!isLoaded || isSaved) {
        return;
    }
    if (auto* store = Store()) {
        store->Set<std::string>(kKey, ToText());
        // Set only after a write, so without a store the state stays unsaved and a later call
        // tries again.
        isSaved = true;
    }
}

void QuestController::Check(std::string_view condition, int amount) {
    // Progress may be reported before anything has loaded the quests; counting it first would lose
    // it when Load replaces the container.
    if (!isLoaded) {
        Load();
    }
    // A copy: a listener may replace the quests.
    const auto quests = container.All();
    for (const auto& quest : quests) {
        quest->Check(condition, amount);
    }
    // Writes what the change handler has not written yet, for instance the unsaved state Load
    // leaves behind, and does nothing otherwise.
    Save();
}

std::vector<std::shared_ptr<QuestData>> QuestController::GetQuests() {
    // May choose quests without a preceding Load; the result is then not saved, as Save needs
    // isLoaded.
    if (container.Count() == 0) {
        ChooseQuests();
    }
    return container.All();
}

void QuestController::Refresh() {
    RefreshQuests();
    const auto today = Today();
    lastReset = today;
    nextReset = today + std::chrono::days{1};
    isSaved = false;
    ListenToChanges();
    isLoaded = true;
    Refreshed.Raise(*this, QuestEventArgs{container.All()});
}

// Chooses only while isLoaded is false. Load depends on this by setting the flag as its last step
// but one.
void QuestController::RefreshQuests() {
    if (isLoaded) {
        return;
    }
    ChooseQuests();
}

void QuestController::ChooseQuests() {
    // Emptied first, as the quests of the day are appended one by one: slot 0, slot 1, then the
    // book quest if there is one.
    container.Clear();
    isSaved = false;
    const auto& prototypes = Prototype::Prototypes::Instance();
    const int level = PlayerLevel();
    for (int slot = 0; slot < 2; ++slot) {
        const auto record =
            Prototype::PrototypesExtension::FindQuestForSlot(prototypes, level, slot);
        std::vector<QuestGoalData> goals;
        for (const auto& goal : record->Goals()) {
            if (goal) {
                goals.emplace_back(goal);
            }
        }
        container.Add(std::make_shared<QuestData>(record, std::move(goals)));
    }
    // With no service installed, building counts as impossible and goals with the condition
    // roomBuild are left out.
    const bool canBuild = Services::CanBuildRoom ? Services::CanBuildRoom() : false;
    auto bookGoals = BookQuestGoals(level, PlayerBooks(), canBuild);
    const auto book = prototypes.Get<Prototype::Quest>(kBookQuestId);
    // Either failure costs only the book quest; the two slot quests are already in the container
    // and stay.
    if (!book) {
        Engine::Log::Error(std::string("[QuestController : no quest record ") + kBookQuestId +
                           ", no book quest today]");
    } else if (bookGoals.empty()) {
        Engine::Log::Error("[QuestController : no book goals to choose from, no book quest today]");
    } else {
        container.Add(std::make_shared<QuestData>(book, std::move(bookGoals)));
    }
    if (Store()) {
        // The stored count starts over at 0 with every new choice of quests.
        Store()->Set<int>(kPowerPinsKey, 0);
    }
}

// Fills a budget of books with randomly picked small goals and puts the DoctorsHire goal, if there
// is one, at the end. With a budget constant of 12 and a closing goal of 5, 7 books are left: a
// pick worth 4 leaves 3, and a pick worth 3 completes it. The sum can fall short when no candidate
// fits, but never exceeds the budget.
std::vector<QuestGoalData> QuestController::BookQuestGoals(int level, int books,
                                                           bool canBuildRoom) {
    std::vector<std::string> forbidden;
    for (const auto& [condition, unlock] : QuestGoalUnlockLevels()) {
        if (unlock == -1 || unlock > level) {
            forbidden.push_back(condition);
        }
    }
    if (books < 1) {
        // May repeat an entry from the level check, which does no harm: a forbidden condition is
        // not picked, so the loop never lifts it.
        forbidden.emplace_back("DoctorsTrain");
    }
    if (!canBuildRoom) {
        forbidden.emplace_back("roomBuild");
    }
    auto isForbidden = [&](const std::string& condition) {
        return std::find(forbidden.begin(), forbidden.end(), condition) != forbidden.end();
    };

    std::vector<std::shared_ptr<const Prototype::QuestGoal>> small;
    std::vector<std::shared_ptr<const Prototype::QuestGoal>> closing;
    for (const auto& goal : Prototype::Prototypes::Instance().QuestGoals()) {
        if (goal->RewardType() != "Books") {
            continue;
        }
        // Goals worth less than 5 books can fill the budget, those worth exactly 5 can close the
        // quest, and larger ones are not used.
        if (goal->RewardAmount() < 5) {
            small.push_back(goal);
        } else if (goal->RewardAmount() == 5) {
            closing.push_back(goal);
        }
    }
    std::vector<QuestGoalData> goals;
    // With no goal of exactly 5 books the result is empty, even if small goals exist, and
    // ChooseQuests then leaves out the book quest.
    if (closing.empty()) {
        return goals;
    }
    int budget = static_cast<int>(Prototype::Constants::Instance().Get("DailyQuestBookReward"));
    std::shared_ptr<const Prototype::QuestGoal> last;
    for (const auto& goal : closing) {
        if (goal->Condition() == "DoctorsHire") {
            last = goal;
            // Reserved before the picking starts, so that the small goals leave room for the
            // closing one. Without a DoctorsHire goal the whole budget goes to small goals and
            // nothing is appended.
            budget -= goal->RewardAmount();
            break;
        }
    }
    int sum = 0;
    std::string previous;
    while (sum < budget && !small.empty()) {
        const int difference = budget - sum;
        std::vector<std::shared_ptr<const Prototype::QuestGoal>> candidates;
        for (const auto& goal : small) {
            // Leaving out goals larger than the remainder is what keeps the sum within the budget.
            if (goal->RewardAmount() <= difference && !isForbidden(goal->Condition())) {
                candidates.push_back(goal);
            }
        }
        if (candidates.empty()) {
            break;
        }
        const auto picked = candidates[PickIndex(candidates.size())];
        goals.emplace_back(picked);
        // Lifts the ban on the condition picked one round earlier, while the current pick is
        // banned below. Neighbouring goals thus differ in condition, yet one may return after a
        // gap: A, B, A is possible, A, A is not. In the first round previous is empty and nothing
        // is lifted.
        if (const auto it = std::find(forbidden.begin(), forbidden.end(), previous);
            it != forbidden.end()) {
            forbidden.erase(it);
        }
        sum += picked->RewardAmount();
        forbidden.push_back(picked->Condition());
        previous = picked->Condition();
        // Each goal record is used at most once, which also guarantees that the loop ends, even
        // with rewards of 0.
        std::erase(small, picked);
    }
    if (last) {
        goals.emplace_back(last);
    }
    return goals;
}

// Writes the layout ReadText expects, so member names and nesting have to change in both together.
// Quests and goals are stored by record id, plus the state that differs per player.
std::string QuestController::ToText() const {
    JsonValue quests = JsonValue::array();
    for (const auto& quest : container.All()) {
        JsonValue goals = JsonValue::array();
        for (const auto& goal : quest->Goals()) {
            JsonValue g = JsonValue::object();
            g["prototypeId"] = goal.PrototypeId();
            g["currentAmount"] = goal.Amount();
            g["reward"] = WriteReward(goal.Reward());
            goals.push_back(std::move(g));
        }
        JsonValue q = JsonValue::object();
        q["prototypeId"] = quest->PrototypeId();
        q["completed"] = quest->IsCompleted();
        q["currentIndex"] = quest->Step();
        q["reward"] = WriteReward(quest->Reward());
        q["goals"] = std::move(goals);
        quests.push_back(std::move(q));
    }
    JsonValue json = JsonValue::object();
    json["container"] = JsonValue::object();
    json["container"]["quests"] = std::move(quests);
    json["lastReset"] = DayText(lastReset);
    json["nextReset"] = DayText(nextReset);
    return Engine::Json::Dump(json);
}

void QuestController::ReadText(std::string_view text) {
    const auto& prototypes = Prototype::Prototypes::Instance();
    const JsonValue json = Engine::Json::Parse(text, kKey);
    if (!json.is_object()) {
        throw JsonException(std::string("expected an object, found ") +
                            Engine::Json::TypeName(json));
    }
    const JsonValue& box = Typed(json, "container", "", JsonValue::value_t::object);
    const JsonValue& list = Typed(box, "quests", ".container", JsonValue::value_t::array);
    // Collected apart from the live container, so an exception anywhere in the loop leaves the
    // current quests untouched.
    QuestContainer read;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = ".container.quests[" + std::to_string(i) + "]";
        const JsonValue& entry = list[i];
        if (!entry.is_object()) {
            throw JsonException(path + ": expected an object, found " +
                                Engine::Json::TypeName(entry));
        }
        const auto id =
            Typed(entry, "prototypeId", path, JsonValue::value_t::string).get<std::string>();
        const auto record = prototypes.Get<Prototype::Quest>(id);
        // An id whose record no longer exists rejects the whole save, not just this quest; Load
        // then keeps the text and chooses anew.
        if (!record) {
            throw JsonException(path + ".prototypeId: no quest \"" + id + "\"");
        }
        const JsonValue& goalList = Typed(entry, "goals", path, JsonValue::value_t::array);
        if (goalList.empty()) {
            throw JsonException(path + ".goals: a quest needs at least one goal");
        }
        std::vector<QuestGoalData> goals;
        for (std::size_t g = 0; g < goalList.size(); ++g) {
            const std::string goalPath = path + ".goals[" + std::to_string(g) + "]";
            const JsonValue& goalEntry = goalList[g];
            if (!goalEntry.is_object()) {
                throw JsonException(goalPath + ": expected an object, found " +
                                    Engine::Json::TypeName(goalEntry));
            }
            const auto goalId =
                Typed(goalEntry, "prototypeId", goalPath, JsonValue::value_t::string)
                    .get<std::string>();
            const auto goalRecord = prototypes.Get<Prototype::QuestGoal>(goalId);
            if (!goalRecord) {
                throw JsonException(goalPath + ".prototypeId: no quest goal \"" + goalId + "\"");
            }
            QuestGoalData goal(goalRecord);
            goal.Restore(IntMember(goalEntry, "currentAmount", goalPath),
                         ReadReward(Member(goalEntry, "reward", goalPath), goalPath + ".reward"));
            goals.push_back(std::move(goal));
        }
        auto quest = std::make_shared<QuestData>(record, std::move(goals));
        const int index = IntMember(entry, "currentIndex", path);
        // Since the goal list is not empty, index 0 is always valid; with three goals, 0 to 2 pass
        // and 3 is rejected.
        if (index < 0 || static_cast<std::size_t>(index) >= quest->Goals().size()) {
            throw JsonException(path + ".currentIndex: " + std::to_string(index) +
                                " names no goal");
        }
        quest->Restore(Typed(entry, "completed", path, JsonValue::value_t::boolean).get<bool>(),
                       index, ReadReward(Member(entry, "reward", path), path + ".reward"));
        read.Add(std::move(quest));
    }
    // Both days are read before the first member is assigned, because a missing day still throws.
    const auto last = ReadDay(json, "lastReset", "");
    const auto next = ReadDay(json, "nextReset", "");
    container = std::move(read);
    lastReset = last;
    nextReset = next;
}

// Swaps the quests only; the reset days, the flags and the subscriptions stay as they are.
void QuestController::ReplaceQuestsForTests(const std::vector<std::shared_ptr<QuestData>>& quests) {
    container.Clear();
    for (const auto& quest : quests) {
        container.Add(quest);
    }
}

void QuestController::Clear() {
    container.Clear();
    lastReset = {};
    nextReset = {};
    // Lets the next Load read the store again. The stored text itself is not touched here.
    isLoaded = false;
    isSaved = false;
    // Disconnected so that quest events no longer reach this object, and so that ListenToChanges
    // subscribes afresh.
    changed.Disconnect();
    completed.Disconnect();
}

}  // namespace Quests
