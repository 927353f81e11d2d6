/*
 * Covers the game while it starts, fills a bar and then hands control to the player. OnCreate
 * locks the world input, wires the buttons and listens to the game's ticks and to dialogs;
 * OnUpdate advances the bar and, once it is full, polls until the tower and the preloads are
 * ready. EnablePlay then shows the Play button and pauses the game, and OnPlay starts PlayRoutine,
 * which resumes it, gives the input back and destroys the screen. The flags running, enabledPlay
 * and playing go from false to true and are not set back.
 */
#include "ui/StartScreen.h"

#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/input/PlayerInputEvent.h"
#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/Player.h"
#include "core/prototypes/Offer.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/ResourcePreload.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/Easings.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/LevelUpDialog.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

// Both statics outlive the screen. With url emptied, the next OnCreate reads the setting again
// instead of keeping the old address.
const Engine::JoinReset joined([] {
    StartScreen::url.clear();
    StartScreen::refreshedLanguage = false;
});

constexpr std::string_view kLegalSetting = "legalPagesAddress";
constexpr std::string_view kNewsTemplate = "Prefabs/NewsModule";
// Goes in step with kLinkTexts: RefreshLanguage walks both with one index, so a panel and its text
// must keep the same position. The text names serve there as language ids too.
constexpr std::string_view kLinkPanels[] = {"panel_LinkTerms", "panel_DataPrivacyStatement",
                                            "panel_LinkImprint"};
constexpr std::string_view kLinkTexts[] = {"txt_Terms", "txt_DataPrivacyStatement", "txt_Imprint"};

// Null when no transform of that name is found; the callers test for it, so a layout without the
// object just skips that step.
Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
    auto* rect =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
    return rect != nullptr ? &rect->GetSceneObject() : nullptr;
}

Engine::Button* ButtonNamed(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(&root, name);
}

}  // namespace

StartScreen::ShineRotation::ShineRotation(Engine::Transform* target) : toRotate(target) {}

// The step is per call, and OnUpdate calls it once a frame: 60 frames turn the target by 6
// degrees. An empty reference, as when "img_Corona" is not found, turns nothing.
void StartScreen::ShineRotation::Rotate() {
    if (auto* target = toRotate.Get()) {
        target->SetLocalRotation(target->LocalRotation() *
                                 Engine::Quaternion::Euler(0.0f, 0.0f, -0.1f));
    }
}

void StartScreen::OnCreate() {
    UIItem::OnCreate();
    if (instance != nullptr && instance != this) {
        Engine::Destroy(&GetSceneObject());
        // Levels reached but not paid before the game last stopped are paid now.
        if (auto* game = Game::Current()) {
            if (auto* levelUp = DialogContainer::Instance().Get<LevelUpDialog>()) {
                levelUp->CheckOwedLevels(game->Player());
            }
        }
        // Leaves before the listeners, the input or the language flag are touched, so the first
        // screen goes on undisturbed.
        return;
    }
    instance = this;
    if (url.empty()) {
        url = Engine::Settings::GetString(kLegalSetting, "");
    }
    // Play waits for the game's first running frame: a pause asked for while the controller
    // still builds the tower would hold the game before it ever ran.
    const auto ran = [this](float) { running = true; };
    Listen(Game::Tick, ran);
    Listen(Game::TutorialTick, ran);
    Listen(Dialog::Opened, [this](Dialog&) { SetAllButtonsActive(false); });
    // With two dialogs open, closing one leaves the buttons off; they react again only when none
    // is open.
    Listen(Dialog::Closed, [this](Dialog&) {
        if (!DialogContainer::Instance().IsDialogOpen()) {
            SetAllButtonsActive(true);
        }
    });

    slider = ComponentExtensions::GetComponentInAnchestor<Engine::Slider>(this);
    if (auto* bar = slider.Get()) {
        progress = ComponentExtensions::GetComponentInAnchestor<Engine::Text>(bar);
    }
    const std::pair<std::string_view, void (StartScreen::*)()> buttons[] = {
        {"btn_Play", &StartScreen::OnPlay},
        {"btn_Settings", &StartScreen::OnSettings},
        {"panel_LinkTerms", &StartScreen::OnTerms},
        {"panel_DataPrivacyStatement", &StartScreen::OnPrivacy},
        {"panel_LinkImprint", &StartScreen::OnImprint}};
    for (const auto& [name, handler] : buttons) {
        if (auto* button = ButtonNamed(*this, name)) {
            // A copy of the binding: clang 14 cannot capture a structured binding.
            button->onClick.AddListener(*this, [this, call = handler] { (this->*call)(); });
        }
    }
    // The flag is static, so a true left by an earlier screen would keep this one's links hidden:
    // the loop below hides the panels and RefreshLanguage is what shows them.
    refreshedLanguage = false;
    for (std::string_view name : kLinkPanels) {
        if (auto* panel = Named(*this, name)) {
            panel->SetActive(false);
        }
    }
    Events::PlayerInputEvent::EnableAll(false);
    shine = ShineRotation(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(this, "img_Corona"));
}

void StartScreen::OnDestroy() {
    // A duplicate that removes itself must not clear the pointer to the first screen.
    if (instance == this) {
        instance = nullptr;
    }
}

// Read from the bar when there is one, so it is eased; without a bar it is the plain share of
// time, for example 1.25 s of 2.5 s gives 0.5. A layout without a bar therefore still gets to 1
// and to Play.
float StartScreen::Progress() const {
    const auto* bar = slider.Get();
    return bar != nullptr ? bar->Value() : Engine::Mathf::Clamp01(timer / duration);
}

void StartScreen::OnUpdate() {
    shine.Rotate();
    auto* bar = slider.Get();
    // A full bar stops the timer, and this branch runs every frame until the conditions hold.
    // enabledPlay keeps it from calling EnablePlay twice.
    if (Progress() >= 1.0f) {
        if (!enabledPlay && running) {
            const auto* controller = Hospital::HospitalController::Instance();
            const auto* tower = controller != nullptr ? controller->Active() : nullptr;
            // The game's first ticks read what the interface shows later; Play pauses them.
            if (tower != nullptr && tower->IsLoaded() && ResourcePreload::Instance().Done()) {
                EnablePlay();
            }
        }
        return;
    }
    timer += Engine::Time::DeltaTime();
    const float value =
        Easings::EaseOut(Engine::Mathf::Clamp01(timer / duration), EasingTypes::Circular);
    if (bar != nullptr) {
        bar->SetValue(value);
    }
    if (auto* text = progress.Get()) {
        // Rounded to the nearest whole number: a progress of 0.874 shows as 87%, and 0.996 already
        // reads 100% although the bar is not quite full.
        text->SetText(std::to_string(static_cast<int>(std::lround(Progress() * 100.0f))) + "%");
    }
    if (!refreshedLanguage && Language::LanguageLoader::Instance().IsInitialized()) {
        RefreshLanguage();
    }
}

void StartScreen::RefreshLanguage() {
    // Set before the address is tested, so that a build without one does not come back here every
    // frame.
    refreshedLanguage = true;
    if (url.empty()) {
        return;  // no address to open: the links stay hidden
    }
    for (std::size_t i = 0; i < std::size(kLinkTexts); ++i) {
        if (auto* text = Named(*this, kLinkTexts[i])) {
            // A refresher already on the text is reused, so the text does not end up with two.
            auto* refresher = text->GetComponent<Language::LanguageRefresher>();
            if (refresher == nullptr) {
                refresher = &text->AddComponent<Language::LanguageRefresher>();
            }
            refresher->SetLanguageId(kLinkTexts[i]);
        }
        if (auto* panel = Named(*this, kLinkPanels[i])) {
            panel->SetActive(true);
        }
    }
}

void StartScreen::EnablePlay() {
    // A missing preference counts as 1 and offers nothing; the offer starts at 2.
    if (Engine::Prefs::GetInt("RoomChangeTotalChanges", 1) > 1 && OfferSwapPayback) {
        OfferSwapPayback();
    }
    if (auto* bar = slider.Get()) {
        bar->GetSceneObject().SetActive(false);
    }
    if (auto* play = Named(*this, "btn_Play")) {
        play->SetActive(true);
    }
    // Holds the game until PlayRoutine resumes it.
    if (auto* game = Game::Current()) {
        game->PerformPause(false);
    }
    enabledPlay = true;
    // A dialog opened earlier, perhaps by the payback above, raised its Opened event before Play
    // was shown, so the buttons are switched off once more.
    if (DialogContainer::Instance().IsDialogOpen()) {
        SetAllButtonsActive(false);
    }
}

void StartScreen::OnPlay() {
    // Drops a second tap, which would start the routine twice, and a call made before Play is
    // enabled.
    if (playing || !enabledPlay) {
        return;
    }
    playing = true;
    StartRoutine(PlayRoutine());
}

Engine::Routine StartScreen::PlayRoutine() {
    if (auto* game = Game::Current()) {
        game->PerformResume();
    }
    if (auto* play = Named(*this, "btn_Play")) {
        play->SetActive(false);
    }
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopAll();
    }
    co_await Engine::WaitForSeconds{0.25f};

    if (auto* sound = SoundManager::TryInstance()) {
        sound->InvokeMusic();
    }
    Events::PlayerInputEvent::EnableAll(true);
    if (auto* camera = Events::CameraControl::Instance()) {
        camera->EnableCamera();
    }
    if (auto* hud = HUD::Instance()) {
        hud->GetSceneObject().SetActive(true);
    }
    // Whatever ended while the game was closed and nothing ticks on its own (the roof's
    // trainings) ends now.
    Processes::ProcessMediator::RefreshAll();
    // From here on the routine uses only locals and shared services, no member of this screen, and
    // it does not wait again.
    Engine::Destroy(&GetSceneObject());
    // Levels reached but not paid before the game last stopped are paid now.
    if (auto* game = Game::Current()) {
        if (auto* levelUp = DialogContainer::Instance().Get<LevelUpDialog>()) {
            levelUp->CheckOwedLevels(game->Player());
        }
    }

    auto& tutorial = Tutorial::Controller::Instance();
    // News and the daily login are kept back while a tutorial runs and until the patient transfer
    // tutorial has been played.
    if (tutorial.IsActive() || !tutorial.HasPlayed(Tutorial::Tutorials::TransferPatients)) {
        co_return;
    }
    // The maker's news, which shows itself once there are any.
    if (auto news = PrefabResources::Instance().Get(kNewsTemplate); news.Valid()) {
        (void)Engine::Instantiate(news);
    }
    auto* store = SaveHandler::Module();
    const std::string saved =
        store != nullptr ? store->Get<std::string>("DailyLogin", std::string()) : std::string();
    if (!Prototype::IsLocalToday(saved)) {
        DialogContainer::Instance().OpenNamed("dialog_DailyLogin");
    }
}

void StartScreen::OnSettings() {
    try {
        DialogContainer::Instance().OpenNamed("dialog_Settings");
    } catch (const std::exception&) {
        // A settings dialog that fails to open leaves the start screen as it is.
    }
}

// The path is appended as it is and brings its own leading slash, so the base address must end
// without one.
void StartScreen::Open(std::string_view path) const {
    if (url.empty()) {
        return;
    }
    Engine::Application::OpenURL(url + std::string(path));
}

void StartScreen::OnTerms() {
    Open(terms);
}

void StartScreen::OnPrivacy() {
    Open(privacy);
}

void StartScreen::OnImprint() {
    Open(imprint);
}

// Changes only whether the buttons react, not whether they are visible.
void StartScreen::SetAllButtonsActive(bool active) {
    for (auto* button : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(this)) {
        button->SetInteractable(active);
    }
}

void Loading::OnStart() {
    // Whichever of the two ticks comes first removes the label.
    const auto remove = [this](float) { Engine::Destroy(&GetSceneObject()); };
    Listen(Game::Tick, remove);
    Listen(Game::TutorialTick, remove);
}

}  // namespace QueloHospitalMobile::UI
