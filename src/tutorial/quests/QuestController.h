#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "tutorial/quests/QuestData.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quests {

/// The three daily quests of the player, in slot order, saved under "QuestInformation" with the
/// local day they were made on and the day they are replaced on. Progress enters only through
/// `Check`; the quests are chosen again at the first check of a new local day (the relay's
/// `Unload` and `Refresh`).
class QuestController final : public QueloHospitalMobile::Core::ILoadable,
                              public QueloHospitalMobile::Core::ISaveable {
public:
    static constexpr const char* kKey = "QuestInformation";
    /// Where a saved text that could not be read is kept before the new quests replace it.
    static constexpr const char* kUnreadableKey = "QuestInformation.unreadable";
    static constexpr const char* kPowerPinsKey = "DailyPowerPins";
    static constexpr const char* kBookQuestId = "dailyquest_dynamicquest_0_default";

    struct QuestEventArgs {
        std::vector<std::shared_ptr<QuestData>> Quests;
    };
    using QuestCallback = Engine::Event<QuestController&, const QuestEventArgs&>;
    QuestCallback RefreshedAfterLoad;
    QuestCallback Refreshed;

    /// What the quests ask of the game, set when the game joins them; unset, the player's level
    /// and books come from the running game's profile and no room counts as buildable.
    struct Services {
        static inline std::function<bool()> CanBuildRoom;
    };

    static QuestController& Instance();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Once: reads the saved quests (see the class comment); new quests when there are none,
    /// when the text cannot be read (logged, the text kept under `kUnreadableKey`) and when the
    /// day to replace them has come.
    void Load() override;
    [[nodiscard]] bool IsSaved() const override { return isSaved; }
    void SetIsSaved(bool value) { isSaved = value; }
    /// Writes the quests when loaded and changed since the last write.
    void Save() override;

    /// Loads when needed, counts the condition for every quest in slot order, then saves.
    void Check(std::string_view condition, int amount);
    /// The quests in slot order; new ones are made first when there are none.
    [[nodiscard]] std::vector<std::shared_ptr<QuestData>> GetQuests();
    void Unload() { isLoaded = false; }
    /// New quests for a new day (after `Unload`): `lastReset` today, `nextReset` tomorrow.
    void Refresh();

    /// Midnight of the local day the quests are replaced on.
    [[nodiscard]] std::chrono::local_days NextReset() const { return nextReset; }
    [[nodiscard]] std::chrono::local_days LastReset() const { return lastReset; }
    /// Today (local) is on or after `NextReset`.
    [[nodiscard]] bool NeedsRefresh() const;

    /// The saved form of the quests and the two days.
    [[nodiscard]] std::string ToText() const;
    /// Reads a saved form in place of the current state; throws Json::JsonException naming the
    /// member that is wrong (the state is then unchanged). A day that cannot be read becomes the
    /// earliest day, so its quests are replaced.
    void ReadText(std::string_view text);

    /// The local day of today.
    [[nodiscard]] static std::chrono::local_days Today();
    /// A day as the save writes it ("2026-12-29"); the reader takes only this form.
    [[nodiscard]] static std::string DayText(std::chrono::local_days day);
    [[nodiscard]] static std::optional<std::chrono::local_days> ParseDay(std::string_view text);

    /// The generated goals of the book quest for a player of that level holding that many books.
    [[nodiscard]] static std::vector<QuestGoalData> BookQuestGoals(int level, int books,
                                                                   bool canBuildRoom);

    /// Forgets everything (teardown and tests).
    void Clear();
    /// Test hook: holds these quests in place of the day's.
    void ReplaceQuestsForTests(const std::vector<std::shared_ptr<QuestData>>& quests);

private:
    void RefreshQuests();
    void ChooseQuests();
    void PayOpenCompletionRewards();
    void ListenToChanges();

    QuestContainer container;
    std::chrono::local_days lastReset{};
    std::chrono::local_days nextReset{};
    bool isLoaded = false;
    bool isSaved = false;
    Engine::Connection changed;
    Engine::Connection completed;
};

}  // namespace Quests
