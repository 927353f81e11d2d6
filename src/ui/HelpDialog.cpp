/*
 * Drives the help button, the foldable help dialog it opens and the experience box. The button
 * waits for the tower to be built, then for level-ups until an observation room exists or can be
 * built, and stays visible from then on. The dialog makes its panels from prefabs before it wires
 * their buttons, and unfolding goes through FoldIn first, so one body at most is open. Texts that
 * need game constants are filled when the dialog opens, while the experience box refreshes on
 * player changes and at its opening.
 */
#include "ui/HelpDialog.h"

#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "ui/UiSounds.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

constexpr std::string_view kContents[] = {"SpecialTreatment", "Observation"};
constexpr std::string_view kCloneSuffix = "(Clone)";

Engine::SceneObject* Named(const Engine::SceneObject& root, std::string_view name) {
    auto* found = ComponentExtensions::FirstBelow<Engine::Transform>(root, &name);
    return found != nullptr ? &found->GetSceneObject() : nullptr;
}

void SetShown(const Engine::SceneObject& root, std::string_view name, bool shown) {
    if (auto* object = Named(root, name)) {
        object->SetActive(shown);
    }
}

Engine::SceneObject* MakePanel(std::string_view path, Engine::Transform& parent) {
    auto prefab = PrefabResources::Instance().Get(path);
    if (!prefab.Valid()) {
        return nullptr;
    }
    auto& object = Engine::Instantiate(prefab, &parent.GetSceneObject());
    std::string name = object.Name();
    // Panels are looked up later by exact name, so the copy's suffix must go:
    // "panel_Observation(Clone)" has 24 characters, the suffix 7, and the first 17 remain.
    if (name.ends_with(kCloneSuffix)) {
        name.resize(name.size() - kCloneSuffix.size());
        object.SetName(name);
    }
    return &object;
}

// Shows the translation of the key the text holds, filled with `values`.
void FillText(const Engine::SceneObject& panel, std::string_view name,
              std::vector<std::string> values) {
    auto* text = Named(panel, name);
    auto* label = text != nullptr ? text->GetComponent<Engine::Text>() : nullptr;
    if (label == nullptr) {
        return;
    }
    auto* refresher = text->GetComponent<Language::LanguageRefresher>();
    if (refresher == nullptr) {
        refresher = &text->AddComponent<Language::LanguageRefresher>();
    }
    // On the first call the label itself holds the key. Once translated it no longer does, so
    // later calls take the key from the refresher, which lets a half-finished fill be repeated.
    const std::string key =
        refresher->LanguageId().empty() ? label->GetText() : refresher->LanguageId();
    refresher->SetLanguageId(key, std::move(values));
}

// Rounds to the nearest whole number, halves away from zero: 24.6 gives 25 and 2.5 gives 3.
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

// The help button.

void HelpButton::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClicked(); });
    }
    // isVisible is still false here, so the button hides until the tower's state has been checked.
    GetSceneObject().SetActive(isVisible);
    auto* controller = Hospital::HospitalController::Instance();
    const auto* tower = controller != nullptr ? controller->Active() : nullptr;
    if (tower != nullptr && tower->IsLoaded()) {
        OnIsInitialized();  // made after the tower stands: its build event is past
    } else if (controller != nullptr) {
        built = controller->BuildedHospital.Add([this] { OnIsInitialized(); });
    }
}

// A standing observation room settles it. Without one, the prototypes decide from the count and
// the player's level; with no tower data the count is 0, and with no game the level is 1.
bool HelpButton::GetVisibility() {
    auto* controller = Hospital::HospitalController::Instance();
    const auto* tower = controller != nullptr ? controller->Active() : nullptr;
    const auto* data = tower != nullptr ? tower->Data() : nullptr;
    const int count = data != nullptr ? data->Count("observation") : 0;
    if (count > 0) {
        return true;
    }
    // Buildable: an observation room is unlocked at the player's level beyond those standing.
    auto* game = Game::Current();
    const int level = game != nullptr ? game->Player().Level() : 1;
    return Prototype::PrototypesExtension::GetIsCurrentlyBuildableForLevel(
        Prototype::Prototypes::Instance(), "observation", count, level);
}

void HelpButton::Show() {
    GetSceneObject().SetActive(isVisible);
}

void HelpButton::OnIsInitialized() {
    isVisible = GetVisibility();
    Show();
    // Level-ups matter only while the button is hidden. Once shown it is not hidden again, so no
    // subscription is needed.
    if (!isVisible) {
        if (auto* game = Game::Current()) {
            levelUps = game->Player().LeveledUp.Add([this](Core::Player&) { OnPlayerLeveledUp(); });
        }
    }
    built.Disconnect();
}

void HelpButton::OnPlayerLeveledUp() {
    isVisible = GetVisibility();
    // The first level that allows the room ends the subscription; until then each level-up asks
    // again.
    if (isVisible) {
        levelUps.Disconnect();
    }
    Show();
}

void HelpButton::OnClicked() {
    if (!isVisible) {
        return;
    }
    auto* dialog = DialogContainer::Instance().Get<HelpDialog>();
    if (dialog == nullptr) {
        return;
    }
    if (dialog->IsOpen()) {
        dialog->Close();
        return;
    }
    // Opened here as well as in Show, because Show returns before its own Open when the
    // observation panel is missing.
    dialog->Open();
    dialog->Show("Observation", false);
}

// The help dialog.

void HelpDialog::InitializeCustom() {
    // The panels must exist before the loop below, which gives listeners only to the buttons it
    // finds at this moment.
    if (!items) {
        SetItems();
    }
    for (auto* button :
         ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(items.Get())) {
        // Skipped only when both flags are off. A button that is active itself but sits under a
        // hidden parent still gets its listener.
        if (!button->GetSceneObject().ActiveInHierarchy() &&
            !button->GetSceneObject().ActiveSelf()) {
            continue;
        }
        Engine::Button* trigger = button;
        button->onClick.AddListener(*this, [this, trigger] { FoldOut(*trigger); });
    }
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        if (&dialog == this) {
            FillTexts();
        }
    });
}

// Without a vertical layout group there is nowhere to put the panels, so this throws. FoldIn
// follows LoadItems so that the new panels start folded whatever state their prefabs were saved
// in.
void HelpDialog::SetItems() {
    auto* group = ComponentExtensions::GetComponentInAnchestor<Engine::VerticalLayoutGroup>(this);
    if (group == nullptr) {
        throw Exception::UIException("Unable to find VerticalList! " + GetSceneObject().Name());
    }
    items = &group->GetSceneObject().GetTransform();
    LoadItems();
    FoldIn();
}

void HelpDialog::LoadItems() {
    Engine::Transform& parent = *items.Get();
    (void)MakePanel(kObservationTemplate, parent);
    (void)MakePanel(kSeparatorTemplate, parent);
    specialTreatment = MakePanel(kSpecialTreatmentTemplate, parent);
}

void HelpDialog::FillTexts() {
    auto* panel = specialTreatment.Get();
    if (filled || panel == nullptr) {
        return;
    }
    // The constants are read once the static data has loaded, at the first opening.
    try {
        const auto& constants = Prototype::Constants::Instance();
        FillText(*panel, "txt_SpecialTreatmentDescription",
                 {Whole(constants.Get("ChiefDoctorBonusReward") * 100.0f)});
        FillText(*panel, "txt_BonusPinDescription",
                 {NumberExtension::ToGameTimeExtended(constants.Get("ChiefDoctorPinImpact")),
                  Whole(constants.Get("ChiefDoctorPinReward"))});
        FillText(*panel, "txt_BreakDescription",
                 {NumberExtension::ToGameTimeExtended(constants.Get("ChiefDoctorCoolDown"))});
        // Set only after all three texts have been filled. If reading a constant throws, the flag
        // stays false and the next opening fills them again from the start.
        filled = true;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("The help's texts wait for the constants: ") + e.what());
    }
}

// Puts each panel into its folded look: body hidden, fold-out marker shown, fold-in marker hidden.
// A child without children of its own has no body and is passed over.
void HelpDialog::FoldIn() {
    auto* parent = items.Get();
    if (parent == nullptr) {
        return;
    }
    const auto& list = parent->GetSceneObject();
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        const auto& child = list.GetChild(i);
        if (child.ChildCount() == 0) {
            continue;
        }
        SetShown(child, "panel_Content", false);
        SetShown(child, "panel_LayoutFoldOut", true);
        SetShown(child, "panel_LayoutFoldIn", false);
    }
}

// The pressed button must sit two levels below its panel: button, header, panel. Pressing the
// button of an unfolded panel only folds it; pressing another one folds the rest and opens its
// own.
void HelpDialog::FoldOut(Engine::Button& trigger) {
    auto* header = trigger.GetSceneObject().Parent();
    auto* panel = header != nullptr ? header->Parent() : nullptr;
    auto* content = panel != nullptr ? Named(*panel, "panel_Content") : nullptr;
    // Read before FoldIn, which hides the body and would make it look closed every time.
    const bool wasShown = content != nullptr && content->ActiveSelf();
    FoldIn();
    if (wasShown || content == nullptr) {
        return;
    }
    content->SetActive(true);
    SetShown(trigger.GetSceneObject(), "panel_LayoutFoldOut", false);
    SetShown(trigger.GetSceneObject(), "panel_LayoutFoldIn", true);
}

// Goes by the body's own active flag and gives the name of the first match, or an empty string
// when all panels are folded.
std::string HelpDialog::Unfolded() const {
    auto* parent = items.Get();
    if (parent == nullptr) {
        return {};
    }
    const auto& list = parent->GetSceneObject();
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        const auto& child = list.GetChild(i);
        if (auto* content = Named(child, "panel_Content");
            content != nullptr && content->ActiveSelf()) {
            return child.Name();
        }
    }
    return {};
}

void HelpDialog::OnDisable() {
    Dialog::OnDisable();
    SetShown(GetSceneObject(), "panel_Tutorial", false);
    FoldIn();
}

void HelpDialog::Show(std::string_view content, bool tutorialEnabled) {
    if (std::find(std::begin(kContents), std::end(kContents), content) == std::end(kContents)) {
        return;
    }
    // The hint is recorded as seen before it is shown, in the player for observation and in the
    // save store for special treatment. With no game or no store it stays off.
    if (tutorialEnabled) {
        if (content == "Observation") {
            if (auto* game = Game::Current();
                game != nullptr && !game->Player().UnlockedObservation()) {
                game->Player().SetUnlockedObservation(true);
                SetShown(GetSceneObject(), "panel_Tutorial", true);
            }
        } else if (auto* store = SaveHandler::Module()) {
            if (!store->Get<bool>(std::string(kSpecialTreatmentKey), false)) {
                store->Set<bool>(std::string(kSpecialTreatmentKey), true);
                SetShown(GetSceneObject(), "panel_Tutorial", true);
            }
        }
    }
    auto* parent = items.Get();
    // Relies on MakePanel having removed the clone suffix: "Observation" is looked up as
    // "panel_Observation".
    auto* panel = parent != nullptr
                      ? Named(parent->GetSceneObject(), "panel_" + std::string(content))
                      : nullptr;
    if (panel == nullptr) {
        return;
    }
    Open();
    for (auto* button :
         ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(&panel->GetTransform())) {
        // One button is enough. FoldOut toggles, so running it for a second button under the same
        // header would fold the body again.
        if (button->GetSceneObject().ActiveSelf()) {
            FoldOut(*button);
            break;
        }
    }
}

// The experience box.

void XpInfoDialog::InitializeCustom() {
    language = ComponentExtensions::GetComponentInAnchestor<Language::LanguageRefresher>(this);
    if (auto* game = Game::Current()) {
        Listen(game->Player().Changed, [this](Core::Player& player) { SetInformation(player); });
    }
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        if (&dialog != this) {
            return;
        }
        // Filled at opening too, so the box is right even when the player has not changed since it
        // was made.
        if (auto* game = Game::Current()) {
            SetInformation(game->Player());
        }
        UiSounds::Play(UiSounds::Sounds::XPInfoIn);
    });
    Listen(Dialog::Closed, [this](Dialog& dialog) {
        if (&dialog == this) {
            UiSounds::Play(UiSounds::Sounds::XPInfoOut);
        }
    });
}

void XpInfoDialog::SetInformation(Core::Player& player) {
    const int required = player.RequiredXp();
    // There is no next level to count towards at level 170 or above, or when the required amount
    // is 0. A refresher on this same text is switched off first, so that it does not write its
    // translation over the plain amount.
    if (player.Level() >= kHighestLevel || required == 0) {
        if (auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
                this, "txt_XpInfo")) {
            if (auto* refresher = language.Get();
                refresher != nullptr && &refresher->GetSceneObject() == &text->GetSceneObject()) {
                refresher->SetEnabled(false);
            }
            text->SetText(std::to_string(player.Xp()) + " XP");
        }
        return;
    }
    // Turned on again in case an earlier call switched it off. With 500 required, 320 owned and
    // level 12, the values are 180 and 13.
    if (auto* refresher = language.Get()) {
        refresher->SetEnabled(true);
        refresher->SetLanguageId("txt_NextLevelHint", {std::to_string(required - player.Xp()),
                                                       std::to_string(player.Level() + 1)});
    }
}

}  // namespace QueloHospitalMobile::UI
