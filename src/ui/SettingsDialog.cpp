/*
 * Binds the settings dialog's links, switches and toggles to the browser, the sound manager and
 * the save store, and draws them from the stored state. InitializeCustom finds the controls, lets
 * ReadSettings draw them and only then listens to the toggles. Music and sound state is held by
 * the sound manager, while the video switch and the two toggles live in the save store, which is
 * used only once loaded. Changing a toggle also refreshes the timer panels in the hospital.
 * Coupons and restored purchases go through hooks set from outside. A separate small sound button
 * keeps its own on/off mark.
 */
#include "ui/SettingsDialog.h"

#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/IBrowser.h"
#include "ui/DialogContainer.h"
#include "ui/RateUsDialog.h"
#include "ui/UiSounds.h"
#include "world_view/TimerPanel.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <utility>

namespace QueloHospitalMobile::UI {

namespace {

bool warnedCoupons = false;
// Besides the cached addresses, the two hooks are dropped, so whoever installs them has to do so
// again for the next run; until then the calls to them are skipped.
const Engine::JoinReset joined([] {
    SettingsDialog::url.clear();
    SettingsDialog::analyticsPrivacyUrl.clear();
    SettingsDialog::RedeemCoupon = nullptr;
    SettingsDialog::RestorePurchases = nullptr;
    warnedCoupons = false;
});

// The pause screen reads this setting too, so both places show or hide their legal links by the
// same value.
constexpr std::string_view kLegalSetting = "legalPagesAddress";
constexpr std::string_view kAnalyticsPrivacySetting = "analyticsPrivacyAddress";

Engine::Button* ButtonNamed(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(&root, name);
}

// Searches by transform, so the object needs no button component; the caller gets the object
// itself, which is what SetActive is called on.
Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
    auto* found =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
    return found != nullptr ? &found->GetSceneObject() : nullptr;
}

// The store once it has loaded: reading it earlier would start its load from here.
Orvane::Modules::SaveLoad::SaveLoadModule* Store() {
    auto* store = SaveHandler::Module();
    return store != nullptr && store->IsLoaded() ? store : nullptr;
}

bool StoredBool(std::string_view key) {
    auto* store = Store();
    return store != nullptr && store->Get<bool>(std::string(key), false);
}

std::string StoredText(std::string_view key, const char* fallback) {
    // A store that is missing or still loading gives the same answer as a missing key, so callers
    // cannot tell these cases apart.
    auto* store = Store();
    return store != nullptr ? store->Get(std::string(key), fallback) : std::string(fallback);
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void SettingsDialog::InitializeCustom() {
    // An empty address means either not read yet or not configured; in both cases the setting is
    // read again when a dialog is set up.
    if (url.empty()) {
        url = Engine::Settings::GetString(kLegalSetting, "");
    }
    if (analyticsPrivacyUrl.empty()) {
        analyticsPrivacyUrl = Engine::Settings::GetString(kAnalyticsPrivacySetting, "");
    }
    // Links: without an address they have nothing to open and stay hidden.
    const std::pair<std::string_view, void (SettingsDialog::*)()> links[] = {
        {"btn_Privacy", &SettingsDialog::OnClickedPrivacy},
        {"btn_Terms", &SettingsDialog::OnClickedTerms},
        {"btn_Imprint", &SettingsDialog::OnClickedImprint}};
    for (const auto& [name, handler] : links) {
        if (auto* button = ButtonNamed(*this, name)) {
            // A copy of the binding: clang 14 cannot capture a structured binding.
            button->onClick.AddListener(*this, [this, call = handler] { (this->*call)(); });
            button->GetSceneObject().SetActive(!url.empty());
        }
    }
    if (auto* button = ButtonNamed(*this, "btn_AnalyticsPrivacy")) {
        button->onClick.AddListener(*this, [this] { OnClickedAnalyticsPrivacy(); });
        button->GetSceneObject().SetActive(!analyticsPrivacyUrl.empty());
    }

    const std::pair<std::string_view, Engine::Ref<Engine::SceneObject>*> switches[] = {
        {"btn_Music", &btnMusic},
        {"btn_Sounds", &btnSounds},
        {"btn_VideoPinDialog", &btnVideoDialog}};
    // The objects are kept in the fields so that ReadSettings and the click handlers can redraw
    // the switches. This must come before ReadSettings runs, which would otherwise pass null to
    // SetButtonActive and leave the switches undrawn.
    for (const auto& [name, field] : switches) {
        if (auto* button = ButtonNamed(*this, name)) {
            *field = &button->GetSceneObject();
        }
    }
    if (auto* button = ButtonNamed(*this, "btn_Music")) {
        button->onClick.AddListener(*this, [this] { OnChangedMusic(); });
    }
    if (auto* button = ButtonNamed(*this, "btn_Sounds")) {
        button->onClick.AddListener(*this, [this] { OnChangedSounds(); });
    }
    if (auto* button = ButtonNamed(*this, "btn_VideoPinDialog")) {
        button->onClick.AddListener(*this, [this] { OnChangedVideoDialog(); });
    }
    if (auto* rate = ButtonNamed(*this, "btn_RateUs")) {
        rate->onClick.AddListener(*this, [this] { OnClickedRateUs(); });
    }
    if (auto* coupon = ButtonNamed(*this, "btn_RedeemCoupon")) {
        coupon->onClick.AddListener(*this, [this] { OnClickedCoupon(); });
    }
    // The stored values are set before the listeners are added, so that they raise nothing.
    panelsToggle = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Toggle>(
        this, "toogle_DisablePanels");
    cameraToggle = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Toggle>(
        this, "toogle_DisableCamera");
    ReadSettings();
    if (auto* panels = panelsToggle.Get()) {
        panels->onValueChanged.AddListener(*this,
                                           [this](bool value) { OnDisablePanelsChanged(value); });
        // The toggle was set without notifying, so its handler did not run; the panels are
        // refreshed here directly instead.
        RefreshButton();
    }
    if (auto* camera = cameraToggle.Get()) {
        camera->onValueChanged.AddListener(*this,
                                           [this](bool value) { OnDisableCameraChanged(value); });
    }
    // Restoring is bound but stays out of reach: the button is hidden.
    if (auto* restore = ButtonNamed(*this, "btn_RestorePurchases")) {
        restore->onClick.AddListener(*this, [this] { OnRestorePurchases(); });
        restore->GetSceneObject().SetActive(false);
    }
    if (auto* version = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
            this, "txt_Version")) {
        version->SetText("Version: " + Engine::Application::Version());
    }
    Listen(Dialog::Opened, [this](Dialog& dialog) { OnOpened(dialog); });
}

void SettingsDialog::ReadSettings() {
    // The sound manager is asked only once the store has loaded; without either of them, both
    // switches are drawn as on.
    auto* sound = Store() != nullptr ? SoundManager::TryInstance() : nullptr;
    SetButtonActive(btnMusic.Get(), sound == nullptr || sound->IsMusicEnabled());
    SetButtonActive(btnSounds.Get(), sound == nullptr || sound->IsSoundEnabled());
    // The value is text, and anything other than "false" counts as on; a missing value falls back
    // to "false" and shows the switch as off.
    SetButtonActive(btnVideoDialog.Get(), StoredText(kVideoKey, "false") != "false");
    if (auto* panels = panelsToggle.Get()) {
        // Setting without notifying keeps a mere redraw from running the change handler, which
        // would write the value back and save.
        panels->SetIsOnWithoutNotify(StoredBool(kPanelsKey));
    }
    if (auto* camera = cameraToggle.Get()) {
        camera->SetIsOnWithoutNotify(StoredBool(kCameraKey));
    }
    if (auto* id =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_UserId")) {
        auto* game = Game::Current();
        id->SetText("UserId: " + (game != nullptr ? std::to_string(game->Player().Id()) : ""));
    }
}

void SettingsDialog::OnOpened(Dialog& trigger) {
    // The event comes for other dialogs too. The coupon preference is looked at on each opening of
    // this one, so a change made in between shows the next time.
    if (&trigger == this) {
        SetCouponsActive();
    }
}

bool SettingsDialog::CouponsActive() {
    // Case is ignored, so "False" turns coupons off, while "0" matches neither word, warns once
    // per run and leaves them on. A missing preference counts as on.
    const std::string text = Lower(Engine::Prefs::GetString(kCouponsKey, "true"));
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    if (!warnedCoupons) {
        warnedCoupons = true;
        Engine::Log::Warning("The preference \"CouponsActive\" is no boolean; coupons stay on");
    }
    return true;
}

void SettingsDialog::SetCouponsActive() {
    if (auto* coupon = Named(*this, "btn_RedeemCoupon")) {
        coupon->SetActive(CouponsActive());
    }
}

void SettingsDialog::SetButtonActive(Engine::SceneObject* button, bool active) {
    if (button == nullptr) {
        return;
    }
    constexpr std::string_view kOffIcon = "img_IconOff";
    // The icon marks the off state, so its visibility is the reverse of the active flag. Icon and
    // background are looked up separately; a button lacking one still gets the other.
    if (auto* off = ComponentExtensions::FirstBelow<Engine::Transform>(*button, &kOffIcon)) {
        off->GetSceneObject().SetActive(!active);
    }
    if (auto* image = button->GetComponent<Engine::Image>()) {
        image->SetSprite(SpriteResources::Instance().Get(active ? Sprites::BtnStandardActive
                                                                : Sprites::BtnStandardInactive));
    }
}

void SettingsDialog::OnChangedMusic() {
    auto* sound = SoundManager::TryInstance();
    if (sound == nullptr) {
        return;
    }
    // The new state is the reverse of what the manager reports, not of what the button shows, so a
    // switch drawn with the default look does not decide the value.
    const bool on = !sound->IsMusicEnabled();
    sound->SetIsMusicEnabled(on);
    SetButtonActive(btnMusic.Get(), on);
    UiSounds::Play(UiSounds::Sounds::SettingsButton);
}

void SettingsDialog::OnChangedSounds() {
    auto* sound = SoundManager::TryInstance();
    if (sound == nullptr) {
        return;
    }
    const bool on = !sound->IsSoundEnabled();
    sound->SetIsSoundEnabled(on);
    SetButtonActive(btnSounds.Get(), on);
    UiSounds::Play(UiSounds::Sounds::SettingsButton);
}

void SettingsDialog::OnChangedVideoDialog() {
    auto* store = Store();
    if (store == nullptr) {
        return;
    }
    // Uses the same fallback as ReadSettings, so with nothing stored the first tap writes "true".
    // The value must stay text, since both places compare it with the word "false".
    const bool on = StoredText(kVideoKey, "false") == "false";
    store->Set(std::string(kVideoKey), on ? "true" : "false");
    store->Save(std::string(kVideoKey));
    SetButtonActive(btnVideoDialog.Get(), on);
}

void SettingsDialog::OnDisablePanelsChanged(bool value) {
    // Without a loaded store the choice is not written, but the panels are still refreshed.
    if (auto* store = Store()) {
        store->Set<bool>(std::string(kPanelsKey), value);
        store->Save();
    }
    RefreshButton();
}

void SettingsDialog::OnDisableCameraChanged(bool value) {
    if (auto* store = Store()) {
        store->Set<bool>(std::string(kCameraKey), value);
        store->Save();
    }
    RefreshButton();
}

void SettingsDialog::RefreshButton() {
    auto* controller = Hospital::HospitalController::Instance();
    auto* tower = controller != nullptr ? controller->Active() : nullptr;
    auto& characters = NonPlayerCharacter::NPCController::Instance();
    // This runs during dialog setup as well, when the hospital or its characters may not be ready;
    // the call then ends without touching a panel.
    if (tower == nullptr || !tower->IsLoaded() || !characters.IsInitialized()) {
        return;
    }
    using namespace Hospital::UI;
    // Treatment and observation panels sit on their rooms, rest panels on their doctors.
    for (auto* room : tower->Rooms()) {
        if (room == nullptr) {
            continue;
        }
        for (auto* panel : ComponentExtensions::GetComponentsInAnchestors<TimerPanel>(room)) {
            panel->RefreshPanel();
        }
    }
    for (auto* character : characters.All()) {
        if (character == nullptr) {
            continue;
        }
        for (auto* panel : ComponentExtensions::GetComponentsInAnchestors<TimerPanel>(character)) {
            panel->RefreshPanel();
        }
    }
}

void SettingsDialog::OpenLegal(std::string_view path) const {
    // The two parts are joined with nothing between them, so one of them has to bring the slash.
    if (!url.empty()) {
        (void)Platform::IBrowser::Current().Open(url + std::string(path));
    }
}

void SettingsDialog::OnClickedPrivacy() {
    OpenLegal(privacy);
}

void SettingsDialog::OnClickedTerms() {
    OpenLegal(terms);
}

void SettingsDialog::OnClickedImprint() {
    OpenLegal(imprint);
}

void SettingsDialog::OnClickedAnalyticsPrivacy() {
    // This address comes from its own setting and is opened as it stands, with no path added.
    if (!analyticsPrivacyUrl.empty()) {
        (void)Platform::IBrowser::Current().Open(analyticsPrivacyUrl);
    }
}

void SettingsDialog::OnClickedCoupon() {
    // The hook is optional and empty until someone installs it; a tap before that does nothing.
    if (RedeemCoupon) {
        RedeemCoupon();
    }
}

void SettingsDialog::OnRestorePurchases() {
    if (RestorePurchases) {
        RestorePurchases();
    }
    UiSounds::Play(UiSounds::Sounds::SettingsButton);
}

void SettingsDialog::OnClickedRateUs() {
    // Closes first, so the rating dialog does not open over this one. If the container has no
    // rating dialog, the settings are closed all the same.
    Close();
    if (auto* rate = DialogContainer::Instance().Get<RateUsDialog>()) {
        rate->Open();
    }
}

void SoundButton::OnCreate() {
    UIItem::OnCreate();
    try {
        // The listener is added before the icon is looked up, so an exception from that search
        // leaves the tap bound.
        if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
            button->onClick.AddListener(*this, [this] { TurnOnOrOff(); });
        }
        icon =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_IconOff");
        turnedOn = false;
        if (auto* image = icon.Get()) {
            image->GetSceneObject().SetActive(false);
        }
    } catch (const std::exception&) {
        // A button without its parts stays a plain button.
    }
}

void SoundButton::SetTurnedOn(bool value) {
    turnedOn = value;
    // The icon is the off mark, hence the reversed value; the state above is kept even when there
    // is no icon.
    if (auto* image = icon.Get()) {
        image->GetSceneObject().SetActive(!value);
    }
}

}  // namespace QueloHospitalMobile::UI
