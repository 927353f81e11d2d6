/*
 * Fills and animates the rows of the quests dialog. QuestItem::Setup derives a display mode from
 * the goal and the quest, passes it through the setters, and runs again whenever the quest raises
 * Refresh. The setters look their widgets up by name on each call and skip those that are absent.
 * An AnimatedQuestItem counts its own updates, destroys itself and, on the way out, pops the star
 * of the QuestItem on its parent object. PowerPinQuestItem uses the same setters without a quest,
 * so its data stays null.
 */
#include "dialogs/quests/QuestItem.h"

#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "core/prototypes/QuestGoal.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/StringExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "tutorial/quests/QuestData.h"
#include "tutorial/quests/relay/QuestNavigation.h"
#include "ui/Dialog.h"
#include "ui/EffectFactory.h"

namespace QueloHospitalMobile::UI {

namespace {

std::string Joined(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}

Tints BackgroundOf(QuestColors::Modes mode) {
    switch (mode) {
        case QuestColors::Modes::GoalCompleted:
            return Tints::Yellow;
        case QuestColors::Modes::QuestCompleted:
            return Tints::Grey;
        case QuestColors::Modes::Changed:
            // Leaves the switch for the light blue below, which also serves any value outside the
            // enum.
            break;
    }
    return Tints::LightBlue;
}

}  // namespace

// Built once, on first use. Of reads it with at(), which throws for a missing key, so a new mode
// needs an entry here.
const std::map<QuestColors::Modes, Engine::Color>& QuestColors::Colors() {
    // Dark enough to read at 4.5 : 1 on every slot background a row or the panel shows.
    static const std::map<Modes, Engine::Color> colours{
        {Modes::Changed, Engine::Color(0x17 / 255.0f, 0x5F / 255.0f, 0x63 / 255.0f, 1.0f)},
        {Modes::GoalCompleted, Engine::Color(0x8F / 255.0f, 0x47 / 255.0f, 0x00 / 255.0f, 1.0f)},
        {Modes::QuestCompleted, Engine::Color(0x8F / 255.0f, 0x47 / 255.0f, 0x00 / 255.0f, 1.0f)},
    };
    return colours;
}

void QuestItem::OnCreate() {
    UIItem::OnCreate();
    // A row that answers false gets no listener and leaves the button reference unset, so
    // SetButtonEnabled then affects just its image.
    if (Clickable()) {
        auto* own = GetSceneObject().GetComponent<Engine::Button>();
        if (own == nullptr) {
            own = &GetSceneObject().AddComponent<Engine::Button>();
        }
        own->onClick.AddListener(*this, [this] { OnClick(); });
        button = Engine::Ref<Engine::Button>(own);
    }
    star = Below<Engine::Transform>(*this, "img_Star");
    if (auto* shown = star.Get()) {
        // The star's own size has to be read before the first PopStar, because OnUpdate eases back
        // to this value.
        starScale = shown->LocalScale();
    }
}

void QuestItem::OnUpdate() {
    auto* shown = star.Get();
    if (shown == nullptr) {
        return;
    }
    const Engine::Vector3 scale = shown->LocalScale();
    if (scale != starScale) {
        // Covers a tenth of the remaining distance per update, so the speed follows the frame
        // rate. From 2.5 towards 1 the scale goes 2.5, 2.35, 2.215 and so on.
        shown->SetLocalScale(Engine::Vector3::Lerp(scale, starScale, 0.1f));
    }
}

void QuestItem::PopStar() {
    auto* shown = star.Get();
    if (shown == nullptr) {
        return;
    }
    // The effect is placed by a RectTransform; without one the star still grows.
    if (auto* rect = shown->GetSceneObject().GetComponent<Engine::RectTransform>()) {
        (void)EffectFactory::Create(EffectFactory::Types::Star, rect);
    }
    // An absolute scale, not a multiple of starScale, so popping again before the star has settled
    // does not add up.
    shown->SetLocalScale(Engine::Vector3(2.5f, 2.5f, 2.5f));
}

void QuestItem::Setup(Quests::QuestData& quest, Quests::QuestGoalData& goal) {
    // Refresh calls Setup again, so without this check every progress would add one more listener.
    // The row's data and subscription stay with the first quest it was given, which must be owned
    // by a shared_ptr for shared_from_this to work.
    if (!data) {
        data = quest.shared_from_this();
        Listen(quest.Refresh,
               [this](Quests::QuestData& q, Quests::QuestGoalData& g) { Setup(q, g); });
    }
    QuestColors::Modes mode = QuestColors::Modes::Changed;
    // A ready goal is tested first and wins even when the quest is completed too.
    if (goal.IsReady()) {
        mode = QuestColors::Modes::GoalCompleted;
    } else if (quest.IsCompleted()) {
        mode = QuestColors::Modes::QuestCompleted;
    }
    const Engine::Color colour = QuestColors::Of(mode);
    SetBackground(mode);
    SetName(quest.PrototypeId());
    SetDescription(goal.Condition(), colour);
    // The cast drops the fraction: a reward of 25.8 is shown as 25.
    SetReward(goal.Prototype().RewardType(), static_cast<int>(goal.Reward().Value()), colour);
    SetQuestIcon(goal.Condition());
    SetStep(quest.Step());
    SetProgress(mode, goal.Amount(), goal.RequiredAmount());
    // Has to follow the setters above, since it replaces the background, description and status
    // text they have just written.
    if (quest.IsCompleted()) {
        SetQuestCompleted();
    }
    SetButtonEnabled(!goal.IsReady());
}

void QuestItem::SetBackground(QuestColors::Modes mode) {
    auto* background = GetSceneObject().GetComponent<Engine::Image>();
    // An image on the row's own object takes precedence over the named child.
    if (background == nullptr) {
        background = Below<Engine::Image>(*this, "img_Background");
    }
    if (background != nullptr) {
        background->SetSprite(SpriteResources::Instance().GetSlotBackground(BackgroundOf(mode)));
    }
}

void QuestItem::SetName(std::string_view name) {
    GetSceneObject().SetName(
        Joined("panel_Quest_", StringExtension::FromUnderscoreToCamelCase(name)));
}

void QuestColors::ShowDescription(const Engine::Component& row, std::string_view key,
                                  Engine::Color colour) {
    auto* text = Below<Engine::Text>(row, "txt_Description");
    if (text == nullptr) {
        return;
    }
    text->SetColor(colour);
    auto& object = text->GetSceneObject();
    auto* refresher = object.GetComponent<Language::LanguageRefresher>();
    if (refresher == nullptr) {
        refresher = &object.AddComponent<Language::LanguageRefresher>();
    }
    refresher->SetLanguageId(key);
}

void QuestItem::SetDescription(std::string_view condition, Engine::Color colour) {
    QuestColors::ShowDescription(*this, Joined("questGoal_", condition), colour);
}

void QuestItem::SetReward(std::string_view rewardType, int amount, Engine::Color colour) {
    if (auto* text = Below<Engine::Text>(*this, "txt_Reward")) {
        text->SetColor(colour);
        text->SetText(std::to_string(amount));
    }
    auto* image = Below<Engine::Image>(*this, "img_Reward");
    // With no reward type the amount is still written, and the picture stays as it was.
    if (image == nullptr || rewardType.empty()) {
        return;
    }
    // A currency name or sprite that cannot be resolved costs the row its new picture and logs a
    // warning; the exception does not stop the rest of Setup.
    try {
        const Currencies currency = StringExtension::ToCurrency(rewardType);
        image->SetSprite(SpriteResources::Instance().Get(EnumName(currency)));
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("QuestItem: no reward picture (") + e.what() + ")");
    }
}

void QuestItem::SetQuestIcon(std::string_view condition) {
    if (auto* image = Below<Engine::Image>(*this, "img_Condition")) {
        try {
            image->SetSprite(SpriteResources::Instance().GetQuestIcon(condition));
        } catch (const std::out_of_range&) {
            // Cleared so that the icon of an earlier condition does not stay on the row. Other
            // exception types pass on to the caller.
            image->SetSprite(nullptr);
        }
    }
}

void QuestItem::SetStep(int step) {
    if (auto* text = Below<Engine::Text>(*this, "txt_Step")) {
        text->SetText(std::to_string(step));
    }
}

void QuestItem::SetProgress(QuestColors::Modes mode, int current, int max) {
    if (auto* bar = GetSceneObject().GetComponentInChildren<Engine::Slider>(true)) {
        // The casts avoid integer division, which would make 3 of 10 come out as 0 instead of 0.3.
        // A maximum of 0 or less shows a full bar rather than dividing by zero.
        bar->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f);
    }
    if (auto* fill = Below<Engine::Image>(*this, "img_SliderFill")) {
        fill->SetSprite(SpriteResources::Instance().GetFillBarFill(
            mode == QuestColors::Modes::Changed ? Tints::Green : Tints::Yellow));
    }
    if (auto* text = Below<Engine::Text>(*this, "txt_QuestStatus")) {
        std::string status = std::to_string(current);
        status += " / ";
        status += std::to_string(max);
        text->SetText(std::move(status));
    }
}

void QuestItem::SetQuestCompleted() {
    // The texts use the Changed colour although the background is that of QuestCompleted.
    const Engine::Color colour = QuestColors::Of(QuestColors::Modes::Changed);
    SetBackground(QuestColors::Modes::QuestCompleted);
    QuestColors::ShowDescription(*this, "quest_Completed", colour);
    if (auto* reward = Below<Engine::Text>(*this, "txt_Reward")) {
        reward->GetSceneObject().SetActive(false);
    }
    if (auto* bar = GetSceneObject().GetComponentInChildren<Engine::Slider>(true)) {
        bar->GetSceneObject().SetActive(false);
    }
    if (auto* image = Below<Engine::Image>(*this, "img_Reward")) {
        image->GetSceneObject().SetActive(false);
    }
    if (auto* status = Below<Engine::Text>(*this, "txt_QuestStatus")) {
        status->SetColor(colour);
        // Reuses the label that held "current / max". This text is fetched once per call, while
        // the description gets a refresher.
        status->SetText(Language::LanguageLoader::Instance().GetTranslation("quest_NewAt"));
        if (auto* rect = status->GetSceneObject().GetComponent<Engine::RectTransform>()) {
            // The offset is set, not added to, so repeated refreshes leave the label in the same
            // place.
            rect->SetOffsetMax(Engine::Vector2(40.0f, 0.0f));
        }
    }
}

void QuestItem::SetButtonEnabled(bool enabled) {
    if (auto* own = button.Get()) {
        own->SetInteractable(enabled);
    }
    // The image stops taking raycasts as well, so a disabled row does not catch the tap itself.
    if (auto* image = GetSceneObject().GetComponent<Engine::Image>()) {
        image->SetRaycastTarget(enabled);
    }
}

void QuestItem::SetCurrentStep() {
    if (data) {
        SetStep(data->Step());
    }
}

void QuestItem::OnClick() {
    if (!data) {
        return;
    }
    // The goal is read from the quest at the moment of the tap, not remembered from the last
    // Setup. Closing comes last, and nothing of the row is used after it.
    Quests::QuestNavigation::NavigateTo(data->Current().Condition());
    if (auto* dialog = ComponentExtensions::GetComponentInPredecessors<Dialog>(this)) {
        dialog->Close();
    }
}

// The overlay of a goal done.

void AnimatedQuestItem::Setup(Quests::QuestData& quest, const Quests::QuestGoalData& goal,
                              int counter) {
    // Counter 0 gives 1 × 60 updates and counter 2 gives 3 × 60 = 180, which staggers overlays
    // made together.
    lifetimeMultiplier = 1 + counter;
    // Set directly, without listening to Refresh, so the overlay keeps showing the goal it was
    // made for.
    data = quest.shared_from_this();
    const auto mode =
        quest.IsCompleted() ? QuestColors::Modes::GoalCompleted : QuestColors::Modes::Changed;
    const Engine::Color colour = QuestColors::Of(mode);
    SetName(quest.PrototypeId());
    SetDescription(goal.Condition(), colour);
    SetReward(goal.Prototype().RewardType(), static_cast<int>(goal.Reward().Value()), colour);
    SetQuestIcon(goal.Condition());
    SetStep(quest.Step());
    SetProgress(mode, goal.Amount(), goal.RequiredAmount());
    (void)EffectFactory::Create(EffectFactory::Types::Sparkle, RectTransform());
}

void AnimatedQuestItem::OnUpdate() {
    QuestItem::OnUpdate();
    // Makes sure destruction is requested once, even if further updates arrive before the object
    // is gone.
    if (ending) {
        return;
    }
    ++lifetime;
    if (lifetime >= lifetimeMultiplier * lifetimeMax) {
        ending = true;
        Engine::Destroy(&GetSceneObject());
    }
}

void AnimatedQuestItem::OnDestroy() {
    QuestItem::OnDestroy();
    auto* parent = GetSceneObject().Parent();
    // Just the direct parent is looked at, so an overlay has to be attached to the row's own
    // object for the star to pop.
    auto* row = parent != nullptr ? parent->GetComponent<QuestItem>() : nullptr;
    if (row == nullptr) {
        return;
    }
    row->PopStar();
    // Reads the quest's step as it is now, which may be later than the one the overlay showed.
    row->SetCurrentStep();
}

// The power-pin row.

void PowerPinQuestItem::Setup() {
    int pins = 0;
    if (auto* store = SaveHandler::Module()) {
        pins = store->Get<int>("DailyPowerPins", 0);
    }
    const auto mode = QuestColors::Modes::Changed;
    SetBackground(mode);
    SetName("PowerPin");
    SetDescription("PowerPin", QuestColors::Of(mode));
    // Whole tens become the step and the remainder fills the bar: 37 pins give step 3 and "7 /
    // 10", 40 give step 4 and "0 / 10".
    const int step = pins / 10;
    SetStep(step);
    SetProgress(mode, pins - 10 * step, 10);
}

}  // namespace QueloHospitalMobile::UI
