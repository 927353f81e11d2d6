#pragma once

#include "dialogs/quests/QuestItem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Slider.h"
#include "ui/base/UIItem.h"

#include <deque>
#include <memory>

namespace Quests {
class QuestData;
class QuestGoalData;
}  // namespace Quests

namespace QueloHospitalMobile::UI {

/// The HUD's quest panel: whenever a goal progresses, a goal is done or a quest is done it slides
/// in from below, shows the goal and its bar for 3 seconds and slides out; the next report waits
/// in a queue (a newer progress of the same goal replaces a waiting one). A goal done pays the
/// goal's reward, a quest done the quest's, once the panel showing it has slid in, with the
/// reward flying from the panel to the HUD's counters.
class QuestProgressPanel final : public UIItem {
public:
    static constexpr float displayDuration = 3.0f;
    static constexpr const char* statusPattern = "{0} / {1}";

    /// One report: the mode and the quest and goal it is about.
    struct CallEntry {
        QuestColors::Modes Mode = QuestColors::Modes::Changed;
        std::shared_ptr<Quests::QuestData> Quest;
        const Quests::QuestGoalData* Goal = nullptr;

        /// Same mode, same quest object, same goal object.
        friend bool operator==(const CallEntry& a, const CallEntry& b) {
            return a.Mode == b.Mode && a.Quest == b.Quest && a.Goal == b.Goal;
        }
        [[nodiscard]] bool Empty() const { return !Quest && Goal == nullptr; }
    };

    /// The slide between the hidden and the shown place (anchored positions), 0.5 s each way.
    class MoveInAndOut {
    public:
        static constexpr Engine::Vector2 movedInPosition{0.0f, 80.0f};
        static constexpr Engine::Vector2 movedOutPosition{0.0f, -80.0f};
        static constexpr float duration = 0.5f;

        void ILikeToMoveItIn();
        void ILikeToMoveItOut();
        void Tick(float deltaTime);
        [[nodiscard]] Engine::Vector2 Current() const { return current; }
        [[nodiscard]] bool IsMoving() const { return moveIn || moveOut; }

    private:
        bool moveIn = false;
        bool moveOut = false;
        float timer = 0.0f;
        Engine::Vector2 current = movedOutPosition;
    };

    void EnqueueCall(CallEntry entry);
    void SetupForQuestEvent(Quests::QuestData& quest, const Quests::QuestGoalData& goal,
                            QuestColors::Modes mode);

    [[nodiscard]] const std::deque<CallEntry>& Queue() const { return queue; }
    [[nodiscard]] const CallEntry& Shown() const { return current; }
    [[nodiscard]] const MoveInAndOut& Move() const { return move; }
    [[nodiscard]] bool IsRunning() const { return running; }
    [[nodiscard]] float DesiredSliderValue() const { return desiredSliderValue; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void SetBackground(QuestColors::Modes mode);
    void SetCheckMark(bool enabled);
    void SetDescription(QuestColors::Modes mode, std::string_view key, Engine::Color colour);
    void SetQuestIcon(std::string_view condition);
    void SetProgress(QuestColors::Modes mode, int amount, int max);
    void ShowReward(bool enabled, std::string_view rewardType);
    void EnableMoveIn();
    void PayReward();
    void Place();

    std::deque<CallEntry> queue;
    CallEntry current;
    float timer = 0.0f;
    bool wasDisplayed = false;
    bool generateRewards = false;
    bool running = false;
    MoveInAndOut move;
    Engine::Ref<Engine::Slider> slider;
    float desiredSliderValue = 0.0f;
    float minSliderValue = 0.0f;
    Engine::Ref<Engine::SceneObject> sliderEffect;
};

}  // namespace QueloHospitalMobile::UI
