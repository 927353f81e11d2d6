#include "dialogs/quests/QuestItem.h"

#include "core/language/LanguageRefresher.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/StringExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "tutorial/Quests.h"
#include "ui/EffectFactory.h"

namespace QueloHospitalMobile::UI {

namespace {

template <class T>
T* Below(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<T>(&root, name);
}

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
            break;
    }
    return Tints::LightBlue;
}

}  // namespace

const std::map<QuestColors::Modes, Engine::Color>& QuestColors::Colors() {
    static const std::map<Modes, Engine::Color> colours{
        {Modes::Changed, Engine::Color(0.149f, 0.188f, 0.267f, 1.0f)},
        {Modes::GoalCompleted, Engine::Color(0.55f, 0.35f, 0.0f, 1.0f)},
        {Modes::QuestCompleted, Engine::Color(0.45f, 0.45f, 0.45f, 1.0f)},
    };
    return colours;
}

void QuestItem::OnCreate() {
    UIItem::OnCreate();
    if (Clickable() && GetSceneObject().GetComponent<Engine::Button>() == nullptr) {
        GetSceneObject().AddComponent<Engine::Button>();
    }
    star = Below<Engine::Transform>(*this, "img_Star");
    if (auto* shown = star.Get()) {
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
        shown->SetLocalScale(Engine::Vector3::Lerp(scale, starScale, 0.1f));
    }
}

void QuestItem::PopStar() {
    auto* shown = star.Get();
    if (shown == nullptr) {
        return;
    }
    if (auto* rect = shown->GetSceneObject().GetComponent<Engine::RectTransform>()) {
        (void)EffectFactory::Create(EffectFactory::Types::Star, rect);
    }
    shown->SetLocalScale(Engine::Vector3(2.5f, 2.5f, 2.5f));
}

void QuestItem::SetBackground(QuestColors::Modes mode) {
    auto* background = Below<Engine::Image>(*this, "img_Background");
    if (background == nullptr) {
        background = GetSceneObject().GetComponent<Engine::Image>();
    }
    if (background != nullptr) {
        background->SetSprite(SpriteResources::Instance().GetSlotBackground(BackgroundOf(mode)));
    }
}

void QuestItem::SetName(std::string_view name) {
    GetSceneObject().SetName(
        Joined("panel_Quest_", StringExtension::FromUnderscoreToCamelCase(name)));
}

void QuestItem::SetDescription(std::string_view key, Engine::Color colour) {
    auto* text = Below<Engine::Text>(*this, "txt_Description");
    if (text == nullptr) {
        return;
    }
    text->SetColor(colour);
    auto& object = text->GetSceneObject();
    auto* refresher = object.GetComponent<Language::LanguageRefresher>();
    if (refresher == nullptr) {
        refresher = &object.AddComponent<Language::LanguageRefresher>();
    }
    refresher->SetLanguageId(Joined("questGoal_", key));
}

void QuestItem::SetReward(std::string_view icon, int amount, Engine::Color colour) {
    if (auto* text = Below<Engine::Text>(*this, "txt_Reward")) {
        text->SetColor(colour);
        text->SetText(std::to_string(amount));
    }
    if (auto* image = Below<Engine::Image>(*this, "img_Reward");
        image != nullptr && !icon.empty()) {
        image->SetSprite(SpriteResources::Instance().Get(icon));
    }
}

void QuestItem::SetQuestIcon(std::string_view icon) {
    if (auto* image = Below<Engine::Image>(*this, "img_Condition")) {
        try {
            image->SetSprite(SpriteResources::Instance().GetQuestIcon(icon));
        } catch (const std::out_of_range&) {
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
        bar->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f);
        if (auto* fill = Below<Engine::Image>(*bar, "img_Fill")) {
            fill->SetSprite(SpriteResources::Instance().GetFillBarFill(
                mode == QuestColors::Modes::Changed ? Tints::Green : Tints::Yellow));
        }
    }
    if (auto* text = Below<Engine::Text>(*this, "txt_QuestStatus")) {
        std::string status = std::to_string(current);
        status += " / ";
        status += std::to_string(max);
        text->SetText(std::move(status));
    }
}

void QuestItem::SetCurrentStep() {
    if (data != nullptr) {
        SetStep(data->Step);
    }
}

// The overlay of a goal done.

void AnimatedQuestItem::Setup(const Quests::QuestData& quest, const Quests::QuestGoalData& goal,
                              int multiplier) {
    lifetimeMultiplier += multiplier;
    data = &quest;
    const auto mode =
        quest.IsCompleted ? QuestColors::Modes::GoalCompleted : QuestColors::Modes::Changed;
    const Engine::Color colour = QuestColors::Colors().at(mode);
    SetName(quest.Prototype.Id);
    SetDescription(goal.Prototype.condition, colour);
    SetReward(goal.Prototype.rewardType, goal.Prototype.rewardAmount, colour);
    SetQuestIcon(goal.Prototype.condition);
    SetStep(quest.Step);
    (void)EffectFactory::Create(EffectFactory::Types::Sparkle, RectTransform());
}

void AnimatedQuestItem::OnUpdate() {
    QuestItem::OnUpdate();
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
    auto* row = parent != nullptr ? parent->GetComponent<QuestItem>() : nullptr;
    if (row == nullptr) {
        return;
    }
    row->PopStar();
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
    SetDescription("PowerPin", QuestColors::Colors().at(mode));
    const int step = pins / 10;
    SetStep(step);
    SetProgress(mode, pins - 10 * step, 10);
}

}  // namespace QueloHospitalMobile::UI
