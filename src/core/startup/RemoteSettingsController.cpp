#include "core/startup/RemoteSettingsController.h"

#include "core/language/LanguageLoader.h"
#include "core/startup/StartUpTranslations.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/IRemoteSettings.h"

#include <charconv>
#include <vector>

namespace QueloHospitalMobile {

bool RemoteSettingsController::log = true;
std::string RemoteSettingsController::info;
std::string RemoteSettingsController::error;
bool RemoteSettingsController::isProcessing = true;

namespace {

std::vector<std::string> SplitAtPoints(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto point = text.find('.', start);
        parts.push_back(text.substr(start, point - start));
        if (point == std::string::npos) {
            return parts;
        }
        start = point + 1;
    }
}

bool ReadWhole(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

void Progress(std::string_view line) {
    if (RemoteSettingsController::log) {
        Engine::Log::Info(line);
    }
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

Engine::SceneObject* Below(Engine::SceneObject& root, std::string_view name) {
    std::vector<Engine::SceneObject*> queue{&root};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (std::size_t c = 0; c < queue[i]->ChildCount(); ++c) {
            auto& child = queue[i]->GetChild(c);
            if (child.Name() == name) {
                return &child;
            }
            queue.push_back(&child);
        }
    }
    return nullptr;
}

}  // namespace

bool RemoteSettingsController::NeedsUpdate(const std::string& application,
                                           const std::string& remote) {
    const auto app = SplitAtPoints(application);
    const auto rem = SplitAtPoints(remote);
    long long appMiddle = 0;
    long long remMiddle = 0;
    if (app.size() != 3 || rem.size() != 3 || !ReadWhole(app[1], appMiddle) ||
        !ReadWhole(rem[1], remMiddle)) {
        return false;
    }
    return appMiddle < remMiddle;
}

void RemoteSettingsController::OnStart() {
    auto& root = GetSceneObject();
    if (animator == nullptr) {
        if (auto* guide = Below(root, "img_Guide")) {
            animator = guide->GetComponent<Engine::Animator>();
        }
    }
    const auto& texts = StartUpTranslations::Load();
    info = texts.GetTranslation("updateCheck_Info");
    error = texts.GetTranslation("updateCheck_Error");
    auto* speech = Below(root, "txt_Tutorial");
    auto* speechText = speech != nullptr ? speech->GetComponent<Engine::Text>() : nullptr;
    auto* store = Below(root, "btn_Store");

    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) {
        Progress("[RemoteSettingsController : NetworkReachability.NotReachable]");
        if (speechText != nullptr) {
            speechText->SetText(error);
        }
        if (store != nullptr) {
            store->SetActive(false);
        }
        ShowGuide();
        return;
    }

    Progress("[RemoteSettingsController : Start processing]");
    if (speechText != nullptr) {
        speechText->SetText(info);
    }
    if (store != nullptr) {
        if (auto* button = store->GetComponent<Engine::Button>()) {
            button->onClick.AddListener(*this, [] { OpenStore(); });
        }
    }
    isProcessing = true;
    auto& service = Platform::IRemoteSettings::Current();
    service.SetUpdatedHandler([this] { OnRemoteSettingsUpdated(); });
    subscribed = true;
    service.ForceUpdate();
    Engine::Prefs::SetString("GraylogData", "false");
    Engine::Prefs::Save();
    StartRoutine(Fallback());
}

void RemoteSettingsController::OnUpdate() {
    if (subscribed) {
        Platform::IRemoteSettings::Current().Poll();
    }
}

void RemoteSettingsController::OnDestroy() {
    if (subscribed) {
        Platform::IRemoteSettings::Current().SetUpdatedHandler({});
        subscribed = false;
    }
}

Engine::Routine RemoteSettingsController::Fallback() {
    co_await Engine::WaitForSecondsRealtime{3.0f};
    Progress("[RemoteSettingsController : End of fallbacktimer]");
    if (isProcessing) {
        Platform::IRemoteSettings::Current().SetUpdatedHandler({});
        subscribed = false;
        LoadNextScene();
    }
}

void RemoteSettingsController::OnRemoteSettingsUpdated() {
    Progress("[RemoteSettingsController : OnRemoteSettingsUpdated]");
    auto& service = Platform::IRemoteSettings::Current();
    service.SetUpdatedHandler({});
    subscribed = false;
    isProcessing = false;
    StopAllRoutines();

    Engine::Prefs::SetString("CouponsActive", BoolText(service.GetBool("CouponsActive_Android")));
    Engine::Prefs::SetString("UseGenerateFromLevels",
                             BoolText(service.GetBool("UseGenerateFromLevels")));
    Engine::Prefs::SetString("GraylogData", BoolText(service.GetBool("GraylogData")));
    Engine::Prefs::Save();

    const std::string application = Engine::Application::Version();
    const std::string remote = service.GetString("VersionCodeAndroidOverLollipop");
    if (SplitAtPoints(remote).size() != 3) {
        Engine::Log::Warning("[RemoteSettingsController : unable to read Remote Values]");
        LoadNextScene();
    } else if (SplitAtPoints(application).size() != 3) {
        Engine::Log::Warning("[RemoteSettingsController : unable to read Application Values]");
        LoadNextScene();
    } else if (NeedsUpdate(application, remote)) {
        ShowGuide();
    } else {
        Engine::Log::Warning("[RemoteSettingsController : unknown error]");
        LoadNextScene();
    }
}

void RemoteSettingsController::ShowGuide() {
    if (animator != nullptr) {
        animator->Play("GuideSlidingIn");
    }
    StartRoutine(SpeechBubble());
}

Engine::Routine RemoteSettingsController::SpeechBubble() {
    co_await Engine::WaitForSeconds{0.5f};
    auto& root = GetSceneObject();
    if (auto* bubble = Below(root, "panel_SpeechBubble")) {
        if (auto* bubbleAnimator = bubble->GetComponent<Engine::Animator>()) {
            bubbleAnimator->Play("Open");
        }
    }
    co_await Engine::WaitForSeconds{0.5f};
    if (auto* store = Below(root, "btn_Store")) {
        if (auto* group = store->GetComponent<Engine::CanvasGroup>()) {
            group->SetAlpha(1.0f);
        }
    }
}

void RemoteSettingsController::LoadNextScene() {
    Engine::SceneManager::Current().LoadScene(kNextScene);
}

void RemoteSettingsController::OpenStore() {
    Engine::Application::OpenURL(Engine::Settings::GetString("storePageAddress", kStorePage));
}

}  // namespace QueloHospitalMobile
