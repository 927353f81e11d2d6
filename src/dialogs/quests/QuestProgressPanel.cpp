/*
 * Feeds three quest events into one queue and shows the entries one at a time, each filling in the
 * panel before it slides into view. OnUpdate drives it all: it takes a new entry only when current
 * is empty, so current is both what is on show and what holds the queue back. Payment, the display
 * time and the bar's movement wait while a slide runs. The timer and the flags for display and
 * reward belong to the entry on show, and SetupForQuestEvent sets them afresh for the next one.
 */
#include "dialogs/quests/QuestProgressPanel.h"

#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/Easings.h"
#include "foundation/StringExtension.h"
#include "tutorial/quests/QuestController.h"
#include "tutorial/quests/QuestData.h"
#include "ui/EffectFactory.h"
#include "ui/EffectLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

// Without a sound manager the panel still works, just silently.
void Play(::SoundManager::Sounds sound) {
    if (auto* sounds = ::SoundManager::TryInstance()) {
        sounds->InvokeSound(sound);
    }
}

// Straight-line mix of two positions: t = 0 gives from, t = 1 gives to, and y from -80 to 80 at t
// = 0.25 gives -40. The easing is applied to t by the caller.
Engine::Vector2 Between(Engine::Vector2 from, Engine::Vector2 to, float t) {
    return Engine::Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

}  // namespace

// The slide.

void QuestProgressPanel::MoveInAndOut::ILikeToMoveItIn() {
    // Starting at 0 makes the next Tick measure from the beginning of this slide, whatever ran
    // before. At most one of the two flags is set at a time, and Tick relies on that when it
    // treats "not moveIn" as moving out.
    timer = 0.0f;
    moveIn = true;
    moveOut = false;
    Play(::SoundManager::Sounds::QuestPanelIn);
}

void QuestProgressPanel::MoveInAndOut::ILikeToMoveItOut() {
    timer = 0.0f;
    moveIn = false;
    moveOut = true;
    Play(::SoundManager::Sounds::QuestPanelOut);
}

void QuestProgressPanel::MoveInAndOut::Tick(float deltaTime) {
    if (!moveIn && !moveOut) {
        return;
    }
    // The timer is raised only after the position is worked out, so t starts at 0 and stays below
    // 1 here. With ticks of 0.2 s, t is 0, 0.4 and 0.8; the third tick then brings the timer to
    // 0.6 and ends the slide.
    const float t = timer / duration;
    if (moveIn) {
        current =
            Between(movedOutPosition, movedInPosition, Easings::EaseIn(t, EasingTypes::Cubic));
    } else {
        current =
            Between(movedInPosition, movedOutPosition, Easings::EaseOut(t, EasingTypes::Cubic));
    }
    timer += deltaTime;
    // The timer rarely lands exactly on duration, so the last tick replaces the eased position
    // with the exact end place. Clearing the flags turns IsMoving false, which lets OnUpdate go on
    // to the payment and the display time.
    if (timer >= duration) {
        current = moveIn ? movedInPosition : movedOutPosition;
        moveIn = false;
        moveOut = false;
    }
}

// The panel.

void QuestProgressPanel::OnCreate() {
    UIItem::OnCreate();
    using Modes = QuestColors::Modes;
    // Builds one handler per event. The mode is copied into the inner lambda, because the
    // parameter is gone by the time an event arrives.
    auto enqueue = [this](Modes mode) {
        return [this, mode](Quests::QuestData& quest, Quests::QuestGoalData& goal) {
            // The entry shares ownership of the quest, since the goal is only a plain pointer to
            // one of that quest's goals and may wait in the queue long after the event.
            EnqueueCall(CallEntry{mode, quest.shared_from_this(), &goal});
        };
    };
    Listen(Quests::QuestData::Changed, enqueue(Modes::Changed));
    Listen(Quests::QuestData::GoalCompleted, enqueue(Modes::GoalCompleted));
    Listen(Quests::QuestData::QuestCompleted, enqueue(Modes::QuestCompleted));
    // The slide's position starts at the hidden place, so the panel is out of view before the
    // first report.
    Place();
    running = false;
}

void QuestProgressPanel::Place() {
    if (auto* rect = RectTransform()) {
        rect->SetAnchoredPosition(move.Current());
    }
}

// Only the waiting entry's mode is tested, so a completion also removes the waiting progress of
// its own goal. The new entry goes to the back: with progress of A and then B waiting, new
// progress of A leaves B, A. The entry on show is no longer in the queue and is not touched. No
// amount is stored; it is read from the goal when the entry is shown.
void QuestProgressPanel::EnqueueCall(CallEntry entry) {
    // A newer progress of a goal replaces the one waiting; completions always stay.
    std::erase_if(queue, [&](const CallEntry& waiting) {
        return waiting.Mode == QuestColors::Modes::Changed && waiting.Quest == entry.Quest &&
               waiting.Goal == entry.Goal;
    });
    queue.push_back(std::move(entry));
    running = true;
}

void QuestProgressPanel::OnUpdate() {
    if (!running) {
        return;
    }
    const float deltaTime = Engine::Time::DeltaTime();
    if (!slider) {
        slider = Engine::Ref<Engine::Slider>(Below<Engine::Slider>(*this, "slider_Statusbar"));
    }
    // Setup starts the slide in, so the IsMoving branch below already runs in this same update.
    if (!queue.empty() && current.Empty()) {
        current = std::move(queue.front());
        queue.pop_front();
        SetupForQuestEvent(*current.Quest, *current.Goal, current.Mode);
    }
    if (move.IsMoving()) {
        move.Tick(deltaTime);
        Place();
        return;
    }
    // Reached on the first update after the slide in. This must come before the display time
    // check, which empties current, because PayReward reads the entry from there. The flag is
    // cleared whatever the outcome, so a failed payment is not tried again.
    if (generateRewards) {
        PayReward();
        generateRewards = false;
    }
    timer += deltaTime;
    // The timer has not advanced during the slide, so the full display time counts from the
    // panel's arrival. wasDisplayed keeps the slide out from starting again every 3 seconds while
    // no new entry comes.
    if (timer >= displayDuration && !wasDisplayed) {
        timer = 0.0f;
        wasDisplayed = true;
        move.ILikeToMoveItOut();
        current = CallEntry{};
    }
    auto* bar = slider.Get();
    if (bar != nullptr && bar->GetSceneObject().ActiveInHierarchy()) {
        const float value = bar->Value();
        // The exact comparison can succeed because the snap below copies desiredSliderValue
        // instead of merely getting near it.
        if (value != desiredSliderValue) {
            // Each update covers 5% of what is left, which alone would never quite arrive; the
            // threshold of a tenth of the first gap ends it. From 0.4 to 0.6 the threshold is
            // 0.02, reached after about 45 updates.
            float next = value + (desiredSliderValue - value) * 0.05f;
            if (std::fabs(desiredSliderValue - next) < minSliderValue) {
                next = desiredSliderValue;
            }
            bar->SetValueWithoutNotify(next);
        } else if (auto* effect = sliderEffect.Get()) {
            Engine::Destroy(effect);
            sliderEffect = {};
        }
    }
}

void QuestProgressPanel::PayReward() {
    if (!current.Quest || current.Goal == nullptr) {
        return;
    }
    Price* reward = nullptr;
    int amount = 0;
    std::string type;
    if (current.Mode == QuestColors::Modes::GoalCompleted) {
        // The goal is the quest's: its reward is paid through the quest that holds it.
        auto& goals = current.Quest->Goals();
        // The entry's goal is const, so its changeable reward is reached by finding the same
        // address among the quest's goals. Without a match reward stays null and nothing is paid.
        for (std::size_t i = 0; i < goals.size(); ++i) {
            if (&goals[i] == current.Goal) {
                reward = &current.Quest->GetGoal(static_cast<int>(i)).Reward();
            }
        }
        amount = current.Goal->Prototype().RewardAmount();
        type = current.Goal->Prototype().RewardType();
    } else if (current.Mode == QuestColors::Modes::QuestCompleted) {
        reward = &current.Quest->Reward();
        amount = current.Quest->Prototype().RewardAmount();
        type = current.Quest->Prototype().RewardType();
    }
    if (reward == nullptr) {
        return;
    }
    // Read before Collect, so that it tells the state before this payment. A reward collected
    // earlier gets no second flight to the counters.
    const bool alreadyPaid = reward->Collected();
    try {
        reward->Collect(1.0f);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("QuestProgressPanel: reward not paid (") + e.what() + ")");
        return;
    }
    if (current.Mode == QuestColors::Modes::QuestCompleted) {
        Quests::QuestController::Instance().SetIsSaved(false);
    }
    if (alreadyPaid) {
        return;
    }
    // The flight is only for show: by now the reward is collected, so a failure here is a warning
    // and undoes nothing.
    if (auto* layer = EffectLayer::Instance()) {
        try {
            layer->Generate(amount, std::string(EnumName(StringExtension::ToCurrency(type))),
                            RectTransform());
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("QuestProgressPanel: no reward flight (") + e.what() +
                                 ")");
        }
    }
}

void QuestProgressPanel::SetupForQuestEvent(Quests::QuestData& quest,
                                            const Quests::QuestGoalData& goal,
                                            QuestColors::Modes mode) {
    const Engine::Color colour = QuestColors::Of(mode);
    SetBackground(mode);
    SetCheckMark(mode != QuestColors::Modes::Changed);
    SetDescription(mode,
                   mode == QuestColors::Modes::QuestCompleted ? std::string("quest_Completed")
                                                              : "questGoal_" + goal.Condition(),
                   colour);
    SetQuestIcon(goal.Condition());
    SetProgress(mode, goal.Amount(), goal.RequiredAmount());
    ShowReward(mode == QuestColors::Modes::QuestCompleted, quest.Prototype().RewardType());
    // Plain progress pays nothing; for both completions the payment is left to OnUpdate once the
    // slide has ended.
    generateRewards = mode != QuestColors::Modes::Changed;
    EnableMoveIn();
}

void QuestProgressPanel::SetBackground(QuestColors::Modes mode) {
    if (auto* image = Below<Engine::Image>(*this, "img_Background")) {
        image->SetSprite(SpriteResources::Instance().GetSlotBackground(
            mode == QuestColors::Modes::Changed ? Tints::LightBlue : Tints::Yellow));
    }
}

void QuestProgressPanel::SetCheckMark(bool enabled) {
    if (auto* image = Below<Engine::Image>(*this, "img_CheckMark")) {
        image->GetSceneObject().SetActive(enabled);
    }
}

void QuestProgressPanel::SetDescription(QuestColors::Modes /*mode*/, std::string_view key,
                                        Engine::Color colour) {
    QuestColors::ShowDescription(*this, key, colour);
}

void QuestProgressPanel::SetQuestIcon(std::string_view condition) {
    if (auto* image = Below<Engine::Image>(*this, "img_Condition")) {
        try {
            image->SetSprite(SpriteResources::Instance().GetQuestIcon(condition));
        } catch (const std::out_of_range&) {
            // Clears the picture when there is no icon for the condition, so the previous entry's
            // icon does not remain. Other exceptions pass through.
            image->SetSprite(nullptr);
        }
    }
}

void QuestProgressPanel::SetProgress(QuestColors::Modes mode, int amount, int max) {
    auto* bar = slider ? slider.Get() : Below<Engine::Slider>(*this, "slider_Statusbar");
    if (bar == nullptr) {
        return;
    }
    slider = Engine::Ref<Engine::Slider>(bar);
    const bool shown = mode != QuestColors::Modes::QuestCompleted;
    bar->GetSceneObject().SetActive(shown);
    // A finished quest shows no bar. The target and the effect keep their old values, and OnUpdate
    // leaves them alone while the bar is inactive.
    if (!shown) {
        return;
    }
    bar->SetHandleRect(nullptr);
    const float required = static_cast<float>(max);
    auto fraction = [&](int value) {
        // A goal that requires 0 or less counts as full, which also avoids the division. Amounts
        // above the requirement are held at 1.
        return required > 0.0f ? std::clamp(static_cast<float>(value) / required, 0.0f, 1.0f)
                               : 1.0f;
    };
    // The bar starts one unit back so that the step just made is seen to fill: 3 of 5 starts at
    // 0.4 and heads for 0.6. At 0 both ends are 0 and nothing moves.
    bar->SetValueWithoutNotify(fraction(std::max(0, amount - 1)));
    desiredSliderValue = fraction(amount);
    minSliderValue = std::fabs(desiredSliderValue - bar->Value()) * 0.1f;
    // An effect still held from an earlier entry is used again, so there is at most one on the
    // bar.
    if (!sliderEffect) {
        if (auto* rect = bar->GetSceneObject().GetComponent<Engine::RectTransform>()) {
            sliderEffect = Engine::Ref<Engine::SceneObject>(
                EffectFactory::Create(EffectFactory::Types::Progressbar, rect));
        }
    }
    if (auto* fill = Below<Engine::Image>(*this, "img_SliderFill")) {
        fill->SetSprite(SpriteResources::Instance().GetFillBarFill(
            mode == QuestColors::Modes::Changed ? Tints::Green : Tints::Yellow));
    }
    if (auto* text = Below<Engine::Text>(*this, "txt_Progress")) {
        text->SetText(std::to_string(amount) + " / " + std::to_string(max));
    }
}

void QuestProgressPanel::ShowReward(bool enabled, std::string_view rewardType) {
    auto* panel = Below<Engine::Transform>(*this, "panel_Reward");
    if (panel != nullptr) {
        panel->GetSceneObject().SetActive(enabled);
    }
    if (!enabled) {
        return;
    }
    if (auto* image = Below<Engine::Image>(*this, "img_Reward")) {
        try {
            image->SetSprite(
                SpriteResources::Instance().Get(EnumName(StringExtension::ToCurrency(rewardType))));
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("QuestProgressPanel: no reward picture (") + e.what() +
                                 ")");
        }
    }
}

void QuestProgressPanel::EnableMoveIn() {
    timer = 0.0f;
    wasDisplayed = false;
    move.ILikeToMoveItIn();
}

}  // namespace QueloHospitalMobile::UI
