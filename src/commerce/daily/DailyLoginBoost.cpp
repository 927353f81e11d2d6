#include "commerce/daily/DailyLoginBoost.h"

#include "commerce/BoosterController.h"
#include "core/prototypes/Offer.h"
#include "core/resources/SpriteResources.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "tutorial/Controller.h"
#include "tutorial/Tutorials.h"
#include "ui/DialogContainer.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <random>

namespace QueloHospitalMobile::UI {

namespace {

/// The unlock test ran in this run (the first button made does it).
bool isInitialized = false;
bool wasUnlocked = false;
/// The saved game (with the tutorials played) has been read in this run.
bool gameLoaded = false;
const Engine::JoinReset joined([] {
    isInitialized = false;
    wasUnlocked = false;
    gameLoaded = false;
});

using Days = std::chrono::days;

Days Today() {
    return std::chrono::floor<Days>(Engine::Clock::LocalNow()).time_since_epoch();
}

/// The earliest moment a missing date reads as.
Engine::UtcTime Earliest() {
    using namespace std::chrono;
    return Engine::UtcTime{sys_days{year{1} / January / 1}};
}

/// A saved moment; the earliest one for none or a text that does not read.
Engine::UtcTime Saved(const char* key) {
    auto* store = SaveHandler::Module();
    const std::string text = store != nullptr ? store->Get<std::string>(key) : std::string();
    return Prototype::ParseInvariantDateTime(text).value_or(Earliest());
}

Days DateOf(Engine::UtcTime time) {
    return std::chrono::floor<Days>(time).time_since_epoch();
}

}  // namespace

Boosters::Boosts DailyLoginBoostButton::SavedKind() {
    auto* store = SaveHandler::Module();
    const std::string name = store != nullptr ? store->Get<std::string>(kTypeKey) : std::string();
    return Boosters::BoostFromName(name, true).value_or(Boosters::Boosts::AutoPin);
}

std::string DailyLoginBoostButton::LocalNowText() {
    using namespace std::chrono;
    const auto now = floor<seconds>(Engine::Clock::LocalNow());
    const auto day = floor<days>(now);
    const year_month_day date{sys_days{day.time_since_epoch()}};
    const hh_mm_ss time{now - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

void DailyLoginBoostButton::OnGameLoaded() {
    gameLoaded = true;
    GameLoaded.Raise();
}

void DailyLoginBoostButton::OnCreate() {
    UIItem::OnCreate();
    // The HUD is made with the scene, before the saved game is read: the button waits for it.
    if (gameLoaded) {
        Setup();
        return;
    }
    GetSceneObject().SetActive(false);
    Listen(GameLoaded, [this] { Setup(); });
}

void DailyLoginBoostButton::Setup() {
    if (isSetUp) {
        return;
    }
    isSetUp = true;
    if (!isInitialized) {
        const auto& tutorial = Tutorial::Controller::Instance();
        if (tutorial.HasPlayed(Tutorial::Tutorials::Booster)) {
            // Today's local midnight against the saved unlock moment.
            wasUnlocked = Engine::UtcTime{Today()} >= Saved(kUnlockKey);
        }
        isInitialized = true;
        isActive = wasUnlocked;
    }
    GetSceneObject().SetActive(isActive);
    if (!isActive) {
        return;
    }
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
    for (const char* name : {"img_BoostActive", "img_BoostIcon"}) {
        if (auto* image = Below<Engine::Image>(*this, name)) {
            images.emplace_back(image);
        }
    }
    text = Below<Engine::Text>(*this, "panel_Timer");
    Listen(Dialog::Closed, [this](Dialog&) { Check(); });
    Check();
}

void DailyLoginBoostButton::Check() {
    auto* store = SaveHandler::Module();
    isAvailable = Today() != DateOf(Saved(kCollectedKey));
    if (isAvailable && store != nullptr && Today() != DateOf(Saved(kCreatedKey))) {
        static constexpr std::array<Boosters::Boosts, 4> kinds{
            Boosters::Boosts::Time, Boosters::Boosts::AutoPin, Boosters::Boosts::PowerPin,
            Boosters::Boosts::Money};
        std::mt19937 generator(static_cast<std::mt19937::result_type>(
            Engine::Clock::UtcNow().time_since_epoch().count()));
        std::uniform_int_distribution<std::size_t> pick(0, kinds.size() - 1);
        store->Set<std::string>(kTypeKey, std::string(Boosters::BoostName(kinds[pick(generator)])));
        store->Set<std::string>(kCreatedKey, LocalNowText());
    }
    if (auto* inactive = Below<Engine::Animator>(*this, "img_BoostInactive")) {
        inactive->SetEnabled(isAvailable);
    }
    if (auto* label = text.Get()) {
        label->SetEnabled(!isAvailable);
    }
    for (auto& image : images) {
        if (auto* shown = image.Get()) {
            shown->SetFillAmount(isAvailable ? 1.0f : 0.0f);
        }
    }
    if (GetSceneObject().ActiveSelf() != isAvailable) {
        GetSceneObject().SetActive(isAvailable);
    }
}

void DailyLoginBoostButton::OnClick() {
    if (!isAvailable || DialogContainer::Instance().IsDialogOpen()) {
        return;
    }
    if (auto* dialog = DialogContainer::Instance().Get<DailyLoginBoostDialog>()) {
        dialog->Open();
    }
}

void DailyLoginBoostDialog::InitializeCustom() {
    if (auto* collect = Below<Engine::Button>(*this, "btn_Collect")) {
        collect->onClick.AddListener(*this, [this] { OnCollected(); });
    }
    // The icon is set at each opening: the dialog is made with the scene, before the saved game
    // is read and before the day's kind is drawn.
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        if (&dialog == this) {
            ShowIcon();
        }
    });
}

void DailyLoginBoostDialog::ShowIcon() {
    auto* icon = Below<Engine::Image>(*this, "img_BoostIcon");
    if (icon == nullptr) {
        return;
    }
    if (auto sprite =
            SpriteResources::Instance().GetBoostIcon(DailyLoginBoostButton::SavedKind())) {
        icon->SetSprite(std::move(sprite));
        icon->SetNativeSize();
    }
}

void DailyLoginBoostDialog::OnCollected() {
    if (!IsOpen()) {
        return;
    }
    const auto kind = DailyLoginBoostButton::SavedKind();
    // The collection is recorded before the booster is added, whose save writes both: a game
    // stopped in between cannot grant the day's booster twice.
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>(DailyLoginBoostButton::kCollectedKey,
                                DailyLoginBoostButton::LocalNowText());
    }
    Boosters::BoosterController::Instance().Add(Boosters::BoosterData(kind));
    Close();
}

}  // namespace QueloHospitalMobile::UI
