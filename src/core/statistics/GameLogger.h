#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonFields.h"
#include "foundation/Currencies.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class Achievement;
}

namespace QueloHospitalMobile::Core {

/// The statistics book of the save game: one counter per event key (keys compared and stored in
/// lower case), saved under "Log" at every change, and the achievements over those counters.
/// Collected achievements are the saved flags "collected_" + id.
class GameLogger {
public:
    GameLogger() = delete;

    /// One counter.
    class LogEntry {
    public:
        LogEntry() = default;
        explicit LogEntry(std::string key) : key(std::move(key)) {}

        [[nodiscard]] const std::string& Key() const { return key; }
        [[nodiscard]] float Amount() const { return amount; }
        void SetAmount(float value) { amount = value; }
        void Add(float value) { amount += value; }
        /// key + " := " + amount.
        [[nodiscard]] std::string ToString() const;

        static void Describe(Engine::JsonFields<LogEntry>& f);

    private:
        std::string key;
        float amount = 0.0f;
    };

    /// The counters in order of first use.
    class LogBook {
    public:
        using LogBookCallback = Engine::Event<LogBook&>;

        LogBook() = default;
        LogBook(const LogBook&) = delete;
        LogBook& operator=(const LogBook&) = delete;

        [[nodiscard]] const std::vector<LogEntry>& Entries() const { return _entries; }
        /// Adds to the counter of `key` (made on first use), then raises Changed.
        void Increment(std::string_view key, float amount);
        /// The counter of `key`; 0 when it has none.
        [[nodiscard]] float Get(std::string_view key) const;
        /// Makes an empty counter for `key` unless there is one (raises Changed when it does).
        void AddEntry(std::string_view key);
        /// Every entry's text, one a line.
        [[nodiscard]] std::string ToString() const;

        LogBookCallback Changed;

        static void Describe(Engine::JsonFields<LogBook>& f);

    private:
        [[nodiscard]] const LogEntry* Find(std::string_view key) const;
        std::vector<LogEntry> _entries;
    };

    /// What counting needs of the quest records the quest events pass.
    struct QuestProgress {
        std::string questId;
        bool questCompleted = false;
        std::string goalId;
    };
    /// What counting a medicine needs of its record: its id and the amount it carries.
    struct MedicineCount {
        std::string medicineId;
        float amount = 0.0f;
    };

    using GameLoggerCallback = Engine::Event<>;
    static inline GameLoggerCallback Logged;
    static inline GameLoggerCallback AchievementCanBeCollected;

    /// One subsystem's events counted in the book: it subscribes its handlers into the list.
    using Source = std::function<void(std::vector<Engine::Connection>&)>;
    /// Adds the counting of a subsystem's events (its wiring does, when it joins the game);
    /// `Initialize` subscribes every source in the order they were added, then the profile's.
    static void AddSource(Source source);

    /// The book, read from the save store on first use.
    [[nodiscard]] static LogBook& Book();
    /// Starts counting the subsystems' and the profile's events, counts "login" once per run,
    /// then checks achievements after every count. Once per run.
    static void Initialize();

    static void Log(std::string_view key);
    /// Counts 1 without a medicine or for "medicineUsed", else the medicine's amount; with a
    /// medicine also under key + "_" + its id.
    static void Log(std::string_view key, const MedicineCount* medicine);
    /// Counts the key and "questGoal_" + goal id, and "quest_" + quest id for a completed quest.
    static void Log(std::string_view key, const QuestProgress& quest);
    /// Counts key + "_" + the currency's name in lower case by `amount`.
    static void Log(std::string_view key, Currencies currency, float amount);

    [[nodiscard]] static float Get(std::string_view condition);

    /// Per condition, the first tier not collected yet, or its last tier when all are.
    [[nodiscard]] static std::vector<std::shared_ptr<Prototype::Achievement>>
    GetCurrentlyActiveAchievements();
    [[nodiscard]] static bool CollectedAchievement(const Prototype::Achievement& achievement);
    /// Pays its reward (the fraction dropped), then marks it collected, so a payment that fails
    /// leaves it collectable; then announces the next ready tier. An achievement already
    /// collected pays nothing. The counter is the caller's to check.
    static void CollectAchievement(const Prototype::Achievement& achievement);
    /// Raises AchievementCanBeCollected once when any current tier is ready.
    static void CheckAchievements();
    [[nodiscard]] static bool IsAchievementCollectable();

    /// Forgets the book, the run's login and every subscription (a new run in tests).
    static void Reset();
};

}  // namespace QueloHospitalMobile::Core
