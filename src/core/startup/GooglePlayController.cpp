#include "core/startup/GooglePlayController.h"

#include "core/language/LanguageLoader.h"
#include "core/language/TextFormat.h"
#include "core/startup/StartUpTranslations.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/GPSPUI.h"
#include "foundation/SceneObjectExtension.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/EngineSaveStorage.h"
#include "foundation/modules/SaveLoad/GooglePlayCloudSaveController.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"
#include "platform/IGamesService.h"

#include <array>
#include <exception>
#include <memory>

namespace QueloHospitalMobile::GooglePlayServices {

namespace SaveLoad = Orvane::Modules::SaveLoad;

GooglePlayController* GooglePlayController::instance = nullptr;

namespace {

// The cloud comparison reads the local game through these for the whole run.
SaveLoad::EngineSaveFiles& Files() {
    static SaveLoad::EngineSaveFiles files;
    return files;
}

SaveLoad::EngineSavePrefs& Prefs() {
    static SaveLoad::EngineSavePrefs prefs;
    return prefs;
}

void SetText(Engine::Component* root, const char* name, const std::string& text) {
    if (auto* found =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(root, name)) {
        found->SetText(text);
    }
}

}  // namespace

void GooglePlayController::ShowProgress(const std::string& line) {
    if (auto* overlay = UI::GPSPUI::Instance()) {
        overlay->SetLoadingState(line);
    }
}

void GooglePlayController::ShowResponse(const std::string& title, const std::string& text,
                                        int /*mood*/) {
    Engine::Log::Info("[GooglePlayController.ShowResponse : " + title + " (" + text + ")]");
}

void GooglePlayController::OnStart() {
    instance = this;
    Engine::SceneManager::Current().KeepAcrossLoads(GetSceneObject());
    ShowProgress("initialising google play service...");

    auto& service = Platform::IGamesService::Current();
    Platform::GamesServiceConfiguration configuration;
    configuration.enableSavedGames = true;
    configuration.requestEmail = true;
    configuration.requestServerAuthCode = true;
    configuration.forceRefreshToken = false;
    configuration.requestIdToken = true;
    service.Initialize(configuration);
    service.SetDebugLog(true);

    GooglePlayCloudSaveController::Setup setup;
    try {
        const auto secrets = SaveLoad::SaveSecrets::FromSettings();
        setup.cipher =
            std::make_shared<Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule>(
                secrets.password, secrets.salt);
        setup.password = secrets.password;
    } catch (const std::exception& e) {
        // Without the save's secrets the local game cannot be compared; the game scene reports
        // the same fault when it opens the save.
        Engine::Log::Error(std::string("[GooglePlayController : ") + e.what() + "]");
        LoadGame();
        return;
    }
    setup.service = &service.SavedGames();
    setup.files = &Files();
    setup.prefs = &Prefs();
    setup.continueToGame = [] {
        if (auto* controller = Instance()) {
            controller->LoadGame();
        }
    };
    setup.showDialog = [](const CloudPlayer& local, const CloudPlayer& cloud) {
        if (auto* controller = Instance()) {
            controller->ShowDialog(local, cloud);
        }
    };
    GooglePlayCloudSaveController::Instance().Configure(std::move(setup));

    ShowProgress("login to google play service...");
    service.Authenticate([self = Engine::Ref<GooglePlayController>(this)](bool success) {
        if (auto* controller = self.Get()) {
            controller->OnAuthenticated(success);
        }
    });
}

void GooglePlayController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        // Nothing may reach the games service through the cloud save once this is gone.
        GooglePlayCloudSaveController::Instance().Configure({});
    }
}

void GooglePlayController::OnAuthenticated(bool success) {
    if (success) {
        ShowResponse("Success!", "Logged in.", 0);
        ShowProgress("logged in! loading from google play services cloud...");
        GooglePlayCloudSaveController::Instance().LoadFromCloud();
    } else {
        ShowResponse("Error", "Error while login...", 0);
        ShowProgress("failed to login. starting game...");
        LoadGame();
    }
}

void GooglePlayController::ShowDialog(const CloudPlayer& local, const CloudPlayer& cloud) {
    if (!dialog) {
        auto* ui = Engine::SceneObject::Find("UI");
        auto* panel = ui != nullptr
                          ? SceneObjectExtension::GetComponentInAnchestorsByName<Engine::Transform>(
                                ui, "panel_Dialog")
                          : nullptr;
        if (panel == nullptr) {
            Engine::Log::Error("[GooglePlayController : no \"UI\" with \"panel_Dialog\"]");
            LoadGame();
            return;
        }
        dialog = Engine::Ref<Engine::SceneObject>(&panel->GetSceneObject());
    }
    auto* panel = &dialog->GetTransform();
    const auto& texts = StartUpTranslations::Load();
    SetText(panel, "txt_Header", texts.GetTranslation("cloudSave_Header"));
    SetText(panel, "txt_ButtonCommand", texts.GetTranslation("cloudSave_ButtonCommand"));
    const std::array<std::string, 4> values{std::to_string(cloud.level), std::to_string(cloud.xp),
                                            std::to_string(local.level), std::to_string(local.xp)};
    SetText(panel, "txt_Message",
            Language::FormatForDummies(texts.GetTranslation("cloudSave_Message"), values));

    if (auto* action = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            panel, "btn_Action")) {
        action->onClick.RemoveListener(actionListener);
        actionListener = action->onClick.AddListener(
            *this, [] { GooglePlayCloudSaveController::Instance().OnLoadedFromCloud(); });
    }
    if (auto* close = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            panel, "btn_Close")) {
        close->onClick.RemoveListener(closeListener);
        closeListener = close->onClick.AddListener(*this, [this] {
            DropHandOver();
            LoadGame();
        });
    }
    dialog->SetActive(true);
}

void GooglePlayController::DropHandOver() {
    // A run that ended between taking a cloud game and loading it leaves the hand-over behind;
    // the store would load it first, over the local game the player has just chosen to keep.
    const std::string name = GooglePlayCloudSaveController::kHandOverFile;
    try {
        if (Files().Exists(name)) {
            Files().Delete(name);
            Engine::Log::Warning("[GooglePlayController : an earlier cloud hand-over was dropped]");
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[GooglePlayController : ") + e.what() + "]");
    }
}

void GooglePlayController::LoadGame() {
    Engine::SceneManager::Current().LoadScene(kGameScene);
}

void GooglePlayController::Logout() {
    Platform::IGamesService::Current().SignOut();
}

}  // namespace QueloHospitalMobile::GooglePlayServices
