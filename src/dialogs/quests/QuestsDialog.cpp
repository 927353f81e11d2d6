/*
 * Builds the dialog's rows when it opens and keeps a list, shared by the whole program, of goals
 * finished while nobody was looking. InitializeCustom finds the two required parts and connects
 * the listeners, StackQuest collects finished goals, and SetItems turns them into overlays and
 * takes them off the list. SetItems only adds rows, so the old ones must go first: OnDisable
 * clears them for the next opening, and StackQuest does so before rebuilding an open dialog.
 */
#include "dialogs/quests/QuestsDialog.h"

#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/quests/QuestItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "tutorial/quests/QuestController.h"
#include "tutorial/quests/QuestData.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace QueloHospitalMobile::UI {

namespace {

// The goals done that no open dialog has shown yet; kept for the whole run.
QuestsDialog::StackedGoals& StackedAnimations() {
    // Created on the first call, so it is ready even when used during static initialisation. Its
    // shared pointers keep the quests alive while their goals wait.
    static QuestsDialog::StackedGoals stacked;
    return stacked;
}

const Engine::JoinReset joinedResetList([] { StackedAnimations().clear(); });

// The rows stand one below the other from the top of "panel_QuestParts".
constexpr float kRowGap = 20.0f;

}  // namespace

const QuestsDialog::StackedGoals& QuestsDialog::Stacked() {
    return StackedAnimations();
}

void QuestsDialog::InitializeCustom() {
    questParts = Engine::Ref<Engine::Transform>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(this,
                                                                               "panel_QuestParts"));
    rotationTime =
        Engine::Ref<Engine::Text>(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
            this, "txt_RotationTime"));
    // Both checks come before the listeners are connected, so a dialog lacking either part throws
    // without having subscribed to anything.
    if (!questParts) {
        throw Exception::UIException("Unable to find panel_QuestParts! " + GetSceneObject().Name());
    }
    if (!rotationTime) {
        throw Exception::UIException("Unable to find txt_RotationTime! " + GetSceneObject().Name());
    }
    auto stack = [this](Quests::QuestData& quest, Quests::QuestGoalData& goal) {
        StackQuest(quest, goal);
    };
    Listen(Quests::QuestData::GoalCompleted, stack);
    Listen(Quests::QuestData::QuestCompleted, stack);
    Listen(Opened, [this](Dialog& dialog) { OnOpen(dialog); });
}

void QuestsDialog::OnOpen(Dialog& dialog) {
    // Opened reports other dialogs too; only this one's opening should make rows.
    if (&dialog != this) {
        return;
    }
    afterTick = Game::AfterTick.Add([this](float time) { OnTick(time); });
    tutorialAfterTick = Game::TutorialAfterTick.Add([this](float time) { OnTick(time); });
    // Zero makes the first tick refresh the text at once.
    refreshTimer = 0.0f;
    SetRemainingTime(RemainingSeconds());
    SetItems(Quests::QuestController::Instance().GetQuests());
}

void QuestsDialog::OnDisable() {
    ClearItems();
    // Both handlers capture this, so they are cut off when the dialog is disabled and connected
    // anew by the next OnOpen.
    afterTick.Disconnect();
    tutorialAfterTick.Disconnect();
    Dialog::OnDisable();
}

long long QuestsDialog::RemainingSeconds() {
    // Both times are local, so their difference needs no time zone. Half seconds go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. The result is negative once the reset time has
    // passed.
    const auto next = std::chrono::local_time<std::chrono::milliseconds>(
        Quests::QuestController::Instance().NextReset());
    const auto left = std::chrono::duration<double>(next - Engine::Clock::LocalNow()).count();
    return static_cast<long long>(NumberExtension::RoundHalfToEven(left));
}

void QuestsDialog::SetRemainingTime(long long seconds) {
    if (auto* text = rotationTime.Get()) {
        text->SetText(NumberExtension::ToGameTime(static_cast<std::int64_t>(seconds)));
    }
}

void QuestsDialog::OnTick(float time) {
    refreshTimer -= time;
    if (refreshTimer <= 0.0f) {
        SetRemainingTime(RemainingSeconds());
        // Adding 1 instead of setting it keeps the overshoot, so refreshes average one per second:
        // with ticks of 0.3 the timer goes to -0.3, then 0.7, 0.4, 0.1, -0.2 and 0.8. The text
        // itself is computed from the clock each time, so it gathers no error.
        refreshTimer += 1.0f;
    }
}

void QuestsDialog::ClearItems() {
    auto* parent = questParts.Get();
    if (parent == nullptr) {
        return;
    }
    // Going from the last child down keeps the remaining indexes valid even if a child leaves the
    // list as it is destroyed. Overlays are children of their rows and go with them.
    for (std::size_t i = parent->ChildCount(); i > 0; --i) {
        Engine::Destroy(&parent->GetChild(i - 1).GetSceneObject());
    }
}

template <class Row>
Row* QuestsDialog::MakeRow(const char* path, Engine::Transform& parent) {
    // Gives null when the template is not valid or lacks the wanted component. In the second case
    // the object already made is destroyed, so no stray object stays in the list.
    const Engine::Template prefab = PrefabResources::Instance().Get(path);
    if (!prefab.Valid()) {
        return nullptr;
    }
    Engine::SceneObject& made = Engine::Instantiate(prefab, &parent.GetSceneObject());
    auto* row = made.GetComponent<Row>();
    if (row == nullptr) {
        Engine::Log::Warning(std::string("QuestsDialog: ") + path + " has no row component");
        Engine::Destroy(&made);
    }
    return row;
}

void QuestsDialog::SetItems(const std::vector<std::shared_ptr<Quests::QuestData>>& quests) {
    auto* parent = questParts.Get();
    if (parent == nullptr) {
        return;
    }
    if (quests.empty()) {
        Engine::Log::Error("Error during quests form controller...");
    }
    auto& stacked = StackedAnimations();
    float top = 0.0f;
    auto place = [&](QuestItem& row) {
        if (auto* rect = row.RectTransform()) {
            rect->SetAnchoredPosition(Engine::Vector2(0.0f, -top));
            // The next row starts below this one: heights of 100 put the rows at 0, -120 and -240.
            // A row without a rect takes up no space.
            top += rect->SizeDelta().y + kRowGap;
        }
    };
    // The overlay is made as a child of the row it covers. The counter is its place in that row's
    // sequence, starting at 0.
    auto overlay = [&](QuestItem& row, Quests::QuestData& quest, const Quests::QuestGoalData& goal,
                       int counter) {
        auto* animated = MakeRow<AnimatedQuestItem>(AnimatedQuestItem::kTemplate,
                                                    row.GetSceneObject().GetTransform());
        if (animated != nullptr) {
            animated->Setup(quest, goal, counter);
        }
    };
    QuestItem* last = nullptr;
    for (const auto& quest : quests) {
        auto* row = MakeRow<QuestItem>(QuestItem::kTemplate, *parent);
        if (row == nullptr) {
            continue;
        }
        place(*row);
        row->Setup(*quest, quest->Current());
        last = row;
        // Quests are matched by object, not by content, so an equal quest in a new object counts
        // as a different one.
        const auto it = std::find_if(stacked.begin(), stacked.end(),
                                     [&](const auto& entry) { return entry.first == quest; });
        if (it == stacked.end()) {
            continue;
        }
        int counter = 0;
        for (const auto* goal : it->second) {
            overlay(*row, *quest, *goal, counter);
            // Only a row with stacked goals is set back, for example to 2 when Step() is 3; the
            // others keep what Setup gave them.
            row->SetStep(quest->Step() - 1);
            ++counter;
        }
        // What was handed to the overlays leaves the list, so the next opening does not replay it.
        // Entries whose row could not be made stay and reach the last row below.
        stacked.erase(it);
    }
    // Goals of quests no longer listed (yesterday's, after a reset) go over the last row.
    if (last != nullptr && last->Quest() != nullptr) {
        int counter = 0;
        for (const auto& [quest, goals] : stacked) {
            for (const auto* goal : goals) {
                overlay(*last, *quest, *goal, counter);
                ++counter;
            }
        }
        // Without a single quest row this is skipped, and the goals wait for the next time rows
        // are made.
        stacked.clear();
    }
    if (auto* pins = MakeRow<PowerPinQuestItem>(PowerPinQuestItem::kTemplate, *parent)) {
        place(*pins);
        pins->Setup();
    }
}

void QuestsDialog::StackQuest(Quests::QuestData& quest, const Quests::QuestGoalData& goal) {
    auto& stacked = StackedAnimations();
    const auto held = quest.shared_from_this();
    auto it = std::find_if(stacked.begin(), stacked.end(),
                           [&](const auto& entry) { return entry.first == held; });
    if (it == stacked.end()) {
        stacked.emplace_back(held, std::vector<const Quests::QuestGoalData*>{});
        // Found again after the insertion, because growing the vector may invalidate the earlier
        // iterator.
        it = std::prev(stacked.end());
    }
    it->second.push_back(&goal);
    // When closed, the goal simply waits for OnOpen. When open, SetItems uses up the list at once,
    // and overlays still on the old rows are removed with them.
    if (IsOpen()) {
        ClearItems();
        SetItems(Quests::QuestController::Instance().GetQuests());
    }
}

}  // namespace QueloHospitalMobile::UI
