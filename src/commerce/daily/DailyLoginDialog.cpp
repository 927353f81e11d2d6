/*
 * Shows nine daily rewards in a grid, pays the one on offer and saves the collection. Each opening
 * destroys the old tiles, asks OfferedDay which day is due and builds new ones; SetupItem leaves
 * that day in currentDay and its price in current. The collect click works from these two fields,
 * so the build has to come first. With a price it pays currency, without one it creates a doctor.
 * It then writes the date and day that OfferedDay reads next time, and CloseSoon ends the dialog.
 */
#include "commerce/daily/DailyLoginDialog.h"

#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "core/game/Game.h"
#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/GameUtility.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/EnumTraits.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "ui/EffectFactory.h"
#include "ui/EffectLayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

using Days = std::chrono::days;

/// From one tile's centre to the next one's, across and down.
const Engine::Vector2 kTileStep(300.0f, 310.0f);

/// The device's local date of today, as days since the epoch.
Days Today() {
    // Flooring the local clock makes the day change at local midnight: 23:59 and 00:01 two minutes
    // later are different days.
    return std::chrono::floor<Days>(Engine::Clock::LocalNow()).time_since_epoch();
}

/// Today's midnight in the invariant text form the calendar saves ("2026-01-01T00:00:00").
std::string TodayText() {
    // The local day count goes through sys_days just for the calendar arithmetic; no zone
    // conversion takes place.
    const std::chrono::year_month_day date{std::chrono::sys_days{Today()}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

Engine::SceneObject* ObjectBelow(Engine::SceneObject& root, std::string_view name) {
    // A name that is not found gives null, and the helpers below then do nothing for that part.
    auto* transform = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        &root.GetTransform(), name);
    return transform != nullptr ? &transform->GetSceneObject() : nullptr;
}

template <class T>
T* Below(Engine::SceneObject& root, std::string_view name) {
    auto* object = ObjectBelow(root, name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void Show(Engine::SceneObject& root, std::string_view name, bool shown) {
    if (auto* object = ObjectBelow(root, name)) {
        object->SetActive(shown);
    }
}

void SetPlain(Engine::SceneObject& root, std::string_view name, const std::string& value) {
    if (auto* object = ObjectBelow(root, name)) {
        Language::ShowPlainText(*object, value);
    }
}

Sprites SpriteOf(Currencies currency) {
    switch (currency) {
        case Currencies::Books:
            return Sprites::Books;
        case Currencies::HardCurrency:
            return Sprites::HardCurrency;
        default:
            return Sprites::SoftCurrency;
    }
}

}  // namespace

int DailyLoginDialog::OfferedDay() {
    auto* store = SaveHandler::Module();
    const std::string saved =
        store != nullptr ? store->Get<std::string>(kDateKey, std::string()) : std::string();
    // Today stands for "no saved date": today plus one is not today, so the test below fails and
    // the calendar starts at day 1.
    Days reference = Today();
    if (!saved.empty()) {
        const auto date = Prototype::ParseInvariantDateTime(saved);
        // A date that does not read is no previous collection.
        reference = date ? std::chrono::floor<Days>(*date).time_since_epoch() : Days{0};
    }
    // A collection made yesterday continues the run: saved on the 4th and opened on the 5th, 4 + 1
    // matches; opened on the 6th it does not, and day 1 is offered.
    if (reference + Days{1} != Today()) {
        return 1;
    }
    const int last = store != nullptr ? store->Get<int>(kDayKey, 1) : 1;
    // A saved 4 offers 5; a saved 9 gives 10, past the last day, and wraps to 1. The lower bound
    // catches a negative saved number.
    const int next = last + 1;
    return next > days || next < 1 ? 1 : next;
}

void DailyLoginDialog::InitializeCustom() {
    if (auto* items = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            this, "panel_Items")) {
        container = &items->GetSceneObject();
    }
    collect =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Collect");
    if (auto* button = collect.Get()) {
        button->onClick.AddListener(*this, [this] { OnClickedCollected(); });
    }
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        if (&dialog == this) {
            OnOpened();
        }
    });
}

void DailyLoginDialog::OnOpened() {
    if (auto* items = container.Get()) {
        // The children are listed before the first is destroyed, so the walk by index does not run
        // over a list that changes.
        std::vector<Engine::SceneObject*> tiles;
        for (std::size_t i = 0; i < items->ChildCount(); ++i) {
            tiles.push_back(&items->GetChild(i));
        }
        for (auto* tile : tiles) {
            tile->SetActive(false);
            Engine::Destroy(tile);
        }
    }
    // OnClickedCollected takes an empty price as the doctor's day, so the price of an earlier
    // opening must not remain when day 9 is offered.
    current.reset();
    const int offered = OfferedDay();
    for (int day = 1; day <= days; ++day) {
        SetupItem(day, offered);
    }
    if (auto* button = collect.Get()) {
        button->SetInteractable(true);
    }
}

void DailyLoginDialog::SetupItem(int day, int offered) {
    currentDay = offered;
    auto* items = container.Get();
    auto& templates = PrefabResources::Instance();
    const auto prefab = templates.Get(day == days ? kDoctorTemplate : kRegularTemplate);
    if (items == nullptr || !prefab.Valid()) {
        Engine::Log::Warning("[DailyLoginDialog: no tile template or no panel_Items]");
        return;
    }
    auto& tile = Engine::Instantiate(prefab, items);
    tile.SetParent(items, false);
    tile.SetName("item_Day" + std::to_string(day));
    // Three rows of three, the first day at the top left.
    if (auto* rect = tile.GetComponent<Engine::RectTransform>()) {
        // Both count from 0 and are shifted by one below, which puts the middle tile at the
        // origin: day 6 has column 2 and row 1, so x = 300 and y = 0; day 1 gets x = -300 and y =
        // 310.
        const int column = (day - 1) % 3;
        const int row = (day - 1) / 3;
        rect->SetAnchoredPosition(Engine::Vector2(static_cast<float>(column - 1) * kTileStep.x,
                                                  static_cast<float>(1 - row) * kTileStep.y));
    }
    if (day == days) {
        if (offered == days) {
            current.reset();
        }
    } else {
        // With day 4 offered, days 1 to 3 show img_Collected, day 4 shows neither mark, and days 5
        // to 9 show img_Next further down.
        Show(tile, "img_Collected", day < offered);
        const auto reward = Prototype::PrototypesExtension::GetDailyLoginRewardForDay(
            Prototype::Prototypes::Instance(), day);
        if (reward != nullptr) {
            if (auto* icon = Below<Engine::Image>(tile, "img_Icon")) {
                auto sprite = SpriteResources::Instance().Get(SpriteOf(reward->Currency()));
                if (sprite != nullptr) {
                    if (auto* fitter =
                            icon->GetSceneObject().GetComponent<Engine::AspectRatioFitter>();
                        fitter != nullptr && sprite->GetRect().height > 0.0f) {
                        // Width over height, 2.0 for a 200 by 100 sprite; the height test above
                        // prevents a division by zero. The ratio is read before the sprite is
                        // moved into the icon.
                        fitter->aspectRatio = sprite->GetRect().width / sprite->GetRect().height;
                        fitter->SetDirty();
                    }
                    icon->SetSprite(std::move(sprite));
                }
            }
            SetPlain(tile, "txt_Amount", std::to_string(reward->Value()));
            if (day == offered) {
                current = ::Price(reward->Currency(), static_cast<float>(reward->Value()), true);
            }
        }
    }
    Show(tile, "img_Next", offered < day);
    SetPlain(
        tile, "txt_Ribbon",
        Language::LanguageLoader::Instance().GetTranslation("txt_Day") + " " + std::to_string(day));
}

void DailyLoginDialog::OnClickedCollected() {
    // One collection an opening: the button is off until the next opening builds the calendar.
    if (auto* button = collect.Get(); button == nullptr || !button->Interactable() || !IsOpen()) {
        return;
    }
    auto* source = collect.Get() != nullptr
                       ? collect->GetSceneObject().GetComponent<Engine::RectTransform>()
                       : nullptr;
    if (current) {
        if (!current->Collected()) {
            current->Collect(1.0f);
            if (auto* layer = EffectLayer::Instance(); layer != nullptr && source != nullptr) {
                // The price is already collected here, so a failure in the icons is caught;
                // otherwise it would leave the method before the day is saved. A value of 50 asks
                // for 20 icons, a value of 5 for 5.
                try {
                    layer->Generate(std::min(20, static_cast<int>(current->Value())),
                                    std::string(EnumName(current->Currency())), source);
                } catch (const std::exception& e) {
                    Engine::Log::Warning(std::string("Reward icons: ") + e.what());
                }
            }
        }
    } else {
        const int skin = GameUtility::Random(21, 23);
        auto data = NonPlayerCharacter::NPCFactory::CreateDoctorData(
            NPCGenders::Female, "FemaleDoc_" + std::to_string(skin), false);
        auto& characters = NonPlayerCharacter::NPCController::Instance();
        if (auto* doctor = characters.CreateDoctor(data)) {
            auto* towers = Hospital::HospitalController::Instance();
            // Without an active tower the doctor is still created, just not attached to a lobby,
            // and the day is saved all the same.
            if (auto* tower = towers != nullptr ? towers->Active() : nullptr) {
                doctor->AttachToRoom(tower->Lobby());
            }
        }
        if (source != nullptr) {
            (void)EffectFactory::Create(EffectFactory::Types::Star, source);
        }
    }
    // OfferedDay needs both values: the date tells whether the run goes on, the day where it
    // stands. Day 4 collected on 2026-01-05 saves that midnight and 4, so an opening on the 6th
    // offers day 5.
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>(kDateKey, TodayText());
        store->Set<int>(kDayKey, currentDay);
        store->Save("DailyLogin");
    }
    StartRoutine(CloseSoon());
}

Engine::Routine DailyLoginDialog::CloseSoon() {
    // OnClickedCollected tests Interactable, so with the button off a further click during the
    // wait pays nothing.
    if (auto* button = collect.Get()) {
        button->SetInteractable(false);
    }
    co_await Engine::WaitForSecondsRealtime{1.0f};
    Close();
}

}  // namespace QueloHospitalMobile::UI
