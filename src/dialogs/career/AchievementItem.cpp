/*
 * Fills one achievement row, lets the player collect its reward and moves the row on to the next
 * tier. Setup compares the current amount with the tier's requirement and the saved collected
 * flag, then shows either the progress bar or the collect button with its sparkle and wiggle. A
 * click books the tier, plays the effects and calls Refresh, which finds the active tier with the
 * same condition and runs Setup again. Meanwhile the update eases the level star back from the
 * size the click gave it.
 */
#include "dialogs/career/AchievementItem.h"

#include "core/language/LanguageRefresher.h"
#include "core/prototypes/Achievement.h"
#include "core/resources/SpriteResources.h"
#include "core/statistics/GameLogger.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/EnumTraits.h"
#include "foundation/NumberExtension.h"
#include "ui/EffectFactory.h"
#include "ui/EffectLayer.h"

#include <cmath>

namespace QueloHospitalMobile::UI {

namespace {

// Texts are optional in the row: a name that is not found is skipped without a warning.
void SetText(const Engine::Component& root, std::string_view name, std::string value) {
    if (auto* text = Below<Engine::Text>(root, name)) {
        text->SetText(std::move(value));
    }
}

// Sets a language id instead of a finished text. The refresher is added when the object has a text
// but no refresher; an object with neither is left alone.
void SetKey(const Engine::Component& root, std::string_view name, std::string key) {
    auto* object = ObjectBelow(root, name);
    if (object == nullptr) {
        return;
    }
    auto* refresher = object->GetComponent<Language::LanguageRefresher>();
    if (refresher == nullptr && object->GetComponent<Engine::Text>() != nullptr) {
        refresher = &object->AddComponent<Language::LanguageRefresher>();
    }
    if (refresher != nullptr) {
        refresher->SetLanguageId(key);
    }
}

// Two string views cannot be added directly, so the first is copied into a string. In nested calls
// the inner result lives until the whole expression ends, long enough for the outer call to read
// it.
std::string Joined(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}

}  // namespace

void AchievementItem::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = Below<Engine::Button>(*this, "btn_Collect")) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
    star = Below<Engine::Transform>(*this, "panel_Level");
    if (auto* level = star.Get()) {
        // The scale from the layout is kept as the resting size. It has to be read here, before a
        // click enlarges the star, or the star would settle at the wrong size.
        starScale = level->LocalScale();
    }
}

// Rewrites the whole row for one tier and may run many times on the same row. Whatever an earlier
// tier showed or hid is therefore set again, and the effects are started only if none is held.
void AchievementItem::Setup(std::shared_ptr<Prototype::Achievement> achievement,
                            float currentAmount) {
    prototype = std::move(achievement);
    // With no achievement the row keeps its last look, but OnClick and Refresh do nothing from
    // then on.
    if (prototype == nullptr) {
        return;
    }
    const auto& record = *prototype;
    hasBeenCollected = Core::GameLogger::CollectedAchievement(record);
    isCompleted = currentAmount >= static_cast<float>(record.Amount());
    auto& sprites = SpriteResources::Instance();
    if (auto* icon = Below<Engine::Image>(*this, "img_AchievementIcon")) {
        const auto sprite = sprites.GetCareerIcon(record.Condition());
        icon->SetSprite(sprite);
        // Without a sprite there is no native size to take, so the layout's size stays.
        if (sprite != nullptr) {
            icon->SetNativeSize();
        }
    }
    SetText(*this, "txt_Level", std::to_string(record.Tier()));
    SetKey(*this, "txt_Header", Joined("achievementName_", record.Condition()));
    SetKey(*this, "txt_Description", Joined("achievementDescription_", record.Condition()));

    // One reward: the first slot shows it, the second is hidden.
    for (int n = 1; n <= 2; ++n) {
        const std::string slot = std::to_string(n);
        // For slot 1 the names come out as "panel_Reward1", "txt_Reward1Amount" and
        // "img_Reward1Icon".
        auto* panel = ObjectBelow(*this, Joined("panel_Reward", slot));
        if (panel == nullptr) {
            continue;
        }
        panel->SetActive(n == 1);
        if (n != 1) {
            continue;
        }
        const ::Price& reward = record.Reward();
        SetText(*panel->GetComponent<Engine::Transform>(),
                Joined(Joined("txt_Reward", slot), "Amount"),
                NumberExtension::ToCurrency(reward.Value()));
        if (auto* icon = Below<Engine::Image>(*panel->GetComponent<Engine::Transform>(),
                                              Joined(Joined("img_Reward", slot), "Icon"))) {
            icon->SetSprite(sprites.Get(EnumName(reward.Currency())));
        }
    }

    // Follows completion, not collectability: a finished last tier that has been paid stays yellow
    // although its button is gone.
    if (auto* background = Below<Engine::Image>(*this, "img_Background")) {
        background->SetSprite(
            sprites.GetSlotBackground(isCompleted ? Tints::Yellow : Tints::LightBlue));
    }
    // Button and bar exclude each other; the bar also returns for a tier that is complete and
    // already collected.
    const bool collectable = CanBeCollected();
    if (auto* collect = ObjectBelow(*this, "btn_Collect")) {
        collect->SetActive(collectable);
    }
    if (auto* bar = ObjectBelow(*this, "slider_Progressbar")) {
        bar->SetActive(!collectable);
    }
    if (!collectable) {
        // A count of 0 or less is reached at once: its bar is full.
        const float required = static_cast<float>(record.Amount());
        // For example, 3 of a required 4 fills the bar to 0.75.
        const float value = required > 0.0f ? currentAmount / required : 1.0f;
        if (auto* slider = Below<Engine::Slider>(*this, "slider_Progressbar")) {
            slider->SetValue(value);
        }
        std::string progress = NumberExtension::GeneralFormat(currentAmount);
        progress += '/';
        progress += NumberExtension::GeneralFormat(required);
        SetText(*this, "txt_Progess", std::move(progress));
        return;
    }
    // A row set up again while still collectable keeps its sparkle and does not stack a second
    // one.
    if (effect.Get() == nullptr) {
        effect = EffectFactory::Create(EffectFactory::Types::Sparkle, RectTransform());
    }
    if (!wiggleRoutine) {
        if (auto* button = Below<Engine::Transform>(*this, "btn_Collect")) {
            wiggleRoutine = StartRoutine(EffectFactory::WiggleWiggleWiggle(
                Engine::Ref<Engine::Transform>(button), [] { return true; }));
        }
    }
}

// Books the reward first and shows it afterwards, so a missing effect layer, star or button costs
// only the display. Refresh comes last because it may replace the prototype that the steps before
// it read.
void AchievementItem::OnClick() {
    if (prototype == nullptr) {
        return;
    }
    // The saved flag decides: a tier paid through another row (or a second tap) pays nothing.
    hasBeenCollected = Core::GameLogger::CollectedAchievement(*prototype);
    if (!CanBeCollected()) {
        return;
    }
    Core::GameLogger::CollectAchievement(*prototype);
    hasBeenCollected = true;
    // To be used only before Refresh, which can release the tier this reward belongs to.
    const ::Price& reward = prototype->Reward();
    if (auto* layer = EffectLayer::Instance()) {
        auto* button = Below<Engine::RectTransform>(*this, "btn_Collect");
        // Pieces are whole, so a reward value of 2.9 would send 2.
        layer->Generate(static_cast<int>(std::trunc(reward.Value())),
                        std::string(EnumName(reward.Currency())), button);
    }
    if (auto* level = Below<Engine::RectTransform>(*this, "txt_Level")) {
        (void)EffectFactory::Create(EffectFactory::Types::Star, level);
    }
    if (auto* level = star.Get()) {
        // Enlarged in one step; OnUpdate then shrinks it frame by frame to the layout's scale.
        level->SetLocalScale(Engine::Vector3(2.5f, 2.5f, 2.5f));
    }
    if (auto* sparkle = effect.Get()) {
        Engine::Destroy(sparkle);
        effect.Reset();
    }
    if (wiggleRoutine) {
        StopRoutine(wiggleRoutine);
    }
    if (auto* button = Below<Engine::Transform>(*this, "btn_Collect")) {
        // The wiggle can be stopped in mid-swing, which would leave the button tilted.
        button->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    Refresh();
}

// Looks the row's achievement up again by its condition, which its tiers share, and sets the row
// up with the first match. Without a match the row stays as it is.
void AchievementItem::Refresh() {
    if (prototype == nullptr) {
        return;
    }
    const std::string condition = prototype->Condition();
    for (const auto& current : Core::GameLogger::GetCurrentlyActiveAchievements()) {
        if (current != nullptr && current->Condition() == condition) {
            Setup(current, Core::GameLogger::Get(condition));
            return;
        }
    }
}

void AchievementItem::OnUpdate() {
    auto* level = star.Get();
    if (level == nullptr) {
        return;
    }
    const Engine::Vector3 scale = level->LocalScale();
    // Nothing is written while the star is at rest.
    if (scale != starScale) {
        // Covers a tenth of the remaining distance at each update. From 2.5 towards 1 the scale
        // goes to 2.35, then 2.215, quick at first and slower near the end.
        level->SetLocalScale(Engine::Vector3::Lerp(scale, starScale, 0.1f));
    }
}

}  // namespace QueloHospitalMobile::UI
