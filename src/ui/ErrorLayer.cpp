/*
 * Feeds the crash reporter with settings and puts up the fatal error notice when the game cannot
 * start. ErrorLayer::Initialize wires everything: the reporter's callback, the listeners for the
 * tower, and a log subscription that raises a flag on an error. OnUpdate reads that flag each
 * frame and decides whether the start has failed. Each path to the notice goes through ShowNotice,
 * which lets one notice through per layer and hands the code to ErrorDialog. The dialog fills in
 * its texts and leads the player to the support page.
 */
#include "ui/ErrorLayer.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/ExceptionHandler/ExceptionHandlerModule.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"

#include <cstdio>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

using Orvane::Modules::ExceptionHandler::ExceptionHandlerModule;
using Orvane::Modules::ExceptionHandler::ExceptionMessage;
using Orvane::Modules::ExceptionHandler::GraylogSettings;
using Orvane::Modules::ExceptionHandler::IExceptionHandlerModule;

constexpr std::string_view kSupportSetting = "supportSiteAddress";

// Said once a run: the support button has no address to open.
bool warnedNoSupport = false;
// These statics outlive the layer and the dialog, so a reset has to clear them. Otherwise the two
// functions could reach into objects of the previous run, and the warning would stay silent.
const Engine::JoinReset joined([] {
    warnedNoSupport = false;
    ErrorLayer::TowerData = nullptr;
    ErrorDialog::LanguageSource = nullptr;
});

// Upper-case letters fail, and so does surrounding white space, through the length or the
// character test.
bool IsSecret(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Writes the text with its quotation marks. Quote, backslash and control characters are escaped,
// since JSON forbids them bare inside a string.
void AppendJsonText(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void AppendRoom(std::string& out, const std::shared_ptr<Hospital::Data::HospitalDataRoom>& room) {
    // A missing room and an empty one read the same in the report.
    if (room == nullptr || room->IsEmpty()) {
        out += "\"empty\"";
    } else {
        AppendJsonText(out, room->RoomId());
    }
}

}  // namespace

// A floor with index 0, room "a" on the left and nothing on the right, and no further rooms, gives
// {"levels": {"level 0" : [ { "left" : "a", "right" : "empty"}]},"rooms":[]}. The result is never
// an empty string, which ExceptionHandlerCallback relies on.
std::string ErrorLayer::TowerLayoutText(const Hospital::Data::HospitalData& data) {
    std::string out = "{\"levels\": {";
    bool first = true;
    for (const auto& level : data.Levels()) {
        if (level == nullptr) {
            continue;
        }
        // The comma depends on what has been written and not on the position, because null entries
        // are skipped and may come first.
        if (!first) {
            out.push_back(',');
        }
        first = false;
        out += "\"level " + std::to_string(level->Index()) + "\" : [ { \"left\" : ";
        AppendRoom(out, level->Left());
        out += ", \"right\" : ";
        AppendRoom(out, level->Right());
        out += "}]";
    }
    out += "},\"rooms\":[";
    first = true;
    for (const auto& room : data.Rooms()) {
        if (room == nullptr) {
            continue;
        }
        if (!first) {
            out.push_back(',');
        }
        first = false;
        AppendJsonText(out, room->RoomId());
    }
    out += "]}";
    return out;
}

void ErrorLayer::OnCreate() {
    // The layer is kept across scene loads, so a scene that brings its own can meet one already
    // standing. The newcomer then goes with its whole object, before it sets up a second reporter.
    if (instance && instance.Get() != this) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    Initialize();
    Engine::SceneManager::Current().KeepAcrossLoads(GetSceneObject());
}

void ErrorLayer::OnDestroy() {
    // A rejected duplicate is destroyed too and must leave the reference to the standing layer
    // alone.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

// Built afresh for each hand-over, because the player's id is known only once a game exists.
// Before that the field keeps its default.
GraylogSettings ErrorLayer::BaseSettings() const {
    GraylogSettings base;
    base.GameId = std::string(kGameId);
    base.QHT_GameVersion = Engine::Application::Version();
    base.QHT_DeviceType = "Desktop";
    base.QHT_OperatingSystem = "Linux";
    base.QHT_EngineVersion = Engine::Application::Version();
    if (Game* game = Game::Current()) {
        base.QHT_PlayerId = game->Player().Id();
    }
    return base;
}

void ErrorLayer::Hand(GraylogSettings next) {
    // Stored even while reports are off, so Settings() shows the latest values either way. The
    // copy has to come before the move below.
    settings = next;
    if (reportsOn) {
        // The secret stays empty here: the reporter reads it from the settings itself.
        module->UseGraylog(std::move(next));
    }
}

// The order counts: the module reference and reportsOn must be set before Hand reads them, and the
// reporter is registered with the module manager only after it has its settings and callback.
void ErrorLayer::Initialize() {
    auto& reporter = GetSceneObject().AddComponent<ExceptionHandlerModule>();
    module = &reporter;
    const std::string secret = Engine::Settings::GetString(ExceptionHandlerModule::kSecretSetting);
    reportsOn = IsSecret(secret);
    // An unset secret turns reports off without a word. Only a value that is present but malformed
    // earns the warning.
    if (!secret.empty() && !reportsOn) {
        Engine::Log::Warning(
            "ErrorLayer: the setting \"crashReportSecret\" is not 32 lower-case hexadecimal "
            "characters; crash reports stay off");
    }
    Hand(BaseSettings());
    // The lambda captures this layer, so its connection is held in a member of the same layer.
    callback = reporter.AddCallback(
        [this](const ExceptionMessage& message) { ExceptionHandlerCallback(message); });
    reporter.AddHarmlessTypeName("DialogException");
    Orvane::Modules::Core::ModuleManager::RegisterComponentModule<IExceptionHandlerModule>(
        reporter);

    // An error logged while the game starts shows the notice only when the start then cannot
    // complete: the tower does not stand within kStartGrace, or it stands on a save store that
    // stopped (nothing the player does would be kept). A start that completes is the player's
    // game: the errors on its way, like those after it, are the reporter's alone.
    Listen(Game::Built, [this] {
        const auto* store = SaveHandler::Module();
        // No store at all counts as a good start. With a stopped store startComplete stays false
        // and the log watch goes on, so an error logged before or after this point still brings up
        // the notice.
        if (store != nullptr && !store->IsLoaded()) {
            storeStopped = true;
            return;
        }
        startComplete = true;
        // Dropping the subscription ends the watch, so later errors no longer touch the flag.
        // startComplete covers an error that had already raised it.
        startWatch = {};
    });
    // A saved tower that reads but cannot be rebuilt has a code of its own.
    Listen(Hospital::Hospital::RebuildFailed,
           [this](const std::string&) { ShowNotice(kTowerFailedCode); });
    // The log may call from another thread, even while the layer is going away. The callback
    // therefore captures no pointer to the layer, just a weak reference to the flag, and locks it
    // for the moment of the write.
    std::weak_ptr<std::atomic<bool>> flag = startFailed;
    startWatch =
        Engine::Log::Subscribe([flag](std::string_view, std::string_view, Engine::LogType kind) {
            // Warnings and plain messages do not count as a failed start.
            if (kind != Engine::LogType::Error && kind != Engine::LogType::Exception) {
                return;
            }
            if (auto alive = flag.lock()) {
                // Relaxed order is enough, because the flag carries no other data that the reading
                // thread would have to see with it.
                alive->store(true, std::memory_order_relaxed);
            }
        });
}

// The message itself is not used. The tower's picture comes from the first source that has one:
// TowerData, then the active hospital's own data, then a default HospitalData, so the field is
// filled whenever a tower stands.
void ErrorLayer::ExceptionHandlerCallback(const ExceptionMessage& /*message*/) {
    auto* hospital = Hospital::HospitalController::Instance();
    if (hospital != nullptr && hospital->Active() != nullptr) {
        GraylogSettings next = BaseSettings();
        if (TowerData) {
            if (const auto data = TowerData()) {
                next.QHT_HospitalData = TowerLayoutText(*data);
            }
        }
        if (next.QHT_HospitalData.empty() && hospital->Active()->Data() != nullptr) {
            next.QHT_HospitalData = TowerLayoutText(*hospital->Active()->Data());
        }
        if (next.QHT_HospitalData.empty()) {
            next.QHT_HospitalData = TowerLayoutText(Hospital::Data::HospitalData());
        }
        Hand(std::move(next));
    }
    // Runs with or without a tower. Skipping it when no tower stands would leave the reporter's
    // next pending message unasked for.
    if (auto* reporter = module.Get()) {
        reporter->HandleNextException();
    }
}

// Without a logged error nothing is counted, however long the start takes. The clock starts with
// the first frame that sees the flag and includes that frame's own time, so at 0.25 seconds a
// frame the notice comes on the fourth.
void ErrorLayer::OnUpdate() {
    if (noticeShown) {
        return;
    }
    if (startComplete) {
        return;
    }
    if (!startFailed->load(std::memory_order_relaxed)) {
        return;
    }
    // Unscaled time, so a paused or slowed game clock does not stretch the grace period.
    failedFor += Engine::Time::UnscaledDeltaTime();
    // A stopped store needs no grace: the tower already stands and waiting would not change the
    // outcome.
    if (storeStopped || failedFor >= kStartGrace) {
        ShowNotice(kStartFailedCode);
    }
}

// The first code wins. After a failed rebuild has shown 108, the start check in OnUpdate can no
// longer put up 100.
void ErrorLayer::ShowNotice(int code) {
    if (noticeShown) {
        return;
    }
    // Set before the template is looked up, so a missing template uses up the one attempt instead
    // of being tried again every frame.
    noticeShown = true;
    startWatch = {};
    const Engine::Template source = PrefabResources::Instance().Get(kNoticeTemplate);
    if (!source.Valid()) {
        return;
    }
    Engine::SceneObject& notice = Engine::Instantiate(source, &GetSceneObject());
    if (auto* dialog = notice.GetComponent<ErrorDialog>()) {
        dialog->Open(code);
    }
}

// Works before the scene "Game" exists, so it may have to build the layer and the canvas that
// carries it. A layer made here survives later loads, and a second one arriving with a scene then
// removes itself in ErrorLayer::OnCreate.
void ErrorLayer::ShowNoticeWithoutTheGame(int code) {
    ErrorLayer* layer = Instance();
    if (layer == nullptr) {
        Engine::SceneObject& root = Engine::SceneObject::Create("ErrorLayer");
        root.AddComponent<Engine::RectTransform>();
        auto& canvas = root.AddComponent<Engine::Canvas>();
        canvas.SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
        canvas.SetSortingOrder(1000);
        auto& scaler = root.AddComponent<Engine::CanvasScaler>();
        scaler.SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(1);
        // Added last, when the canvas and its scaler are ready to carry the notice.
        layer = &root.AddComponent<ErrorLayer>();
    }
    layer->ShowNotice(code);
}

Engine::SystemLanguage ErrorDialog::Language() {
    return LanguageSource ? LanguageSource() : Engine::Application::GetSystemLanguage();
}

namespace {

// Null when the template has no such text, so callers test the result and skip that line of the
// dialog.
Engine::Text* TextNamed(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
}

}  // namespace

void ErrorDialog::OnCreate() {
    UIItem::OnCreate();
    if (auto* ok =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Ok")) {
        // Connected before the language check, because that check returns early for German and the
        // button has to work there too.
        ok->onClick.AddListener(*this, [this] { OnClickedOk(); });
    }
    // German keeps the texts that come with the template. All other languages get the English ones
    // below, even those with a support page of their own.
    if (Language() == Engine::SystemLanguage::German) {
        return;
    }
    if (auto* message = TextNamed(*this, "txt_Message")) {
        message->SetText("Oh no... an error occurred!\r\n\r\nPlease contact our support team.");
    }
    if (auto* label = TextNamed(*this, "txt_Ok")) {
        label->SetText("to support");
    }
}

void ErrorDialog::Open(int errorcode) {
    // Stays 0 when the start failed before a game existed, so "UserId : 0" means that no player
    // was known.
    std::int64_t id = 0;
    if (Game* game = Game::Current()) {
        id = game->Player().Id();
    }
    if (auto* user = TextNamed(*this, "txt_UserId")) {
        user->SetText("UserId : " + std::to_string(id));
    }
    if (auto* code = TextNamed(*this, "txt_Errorcode")) {
        code->SetText(std::string(Language() == Engine::SystemLanguage::German ? "Fehlercode : "
                                                                               : "Errorcode : ") +
                      std::to_string(errorcode));
    }
}

// These codes become a part of the support address, so a language may be added only if the support
// site has a page under that code.
std::string_view ErrorDialog::SupportLanguageCode(Engine::SystemLanguage language) {
    using L = Engine::SystemLanguage;
    switch (language) {
        case L::Dutch:
            return "nl";
        case L::French:
            return "fr";
        case L::German:
            return "de";
        case L::Hungarian:
            return "hu";
        case L::Italian:
            return "it";
        case L::Polish:
            return "pl";
        case L::Romanian:
            return "ro";
        case L::Spanish:
            return "es";
        default:
            return "en";
    }
}

// For German the setting's value is followed by "/de/reports/113?isApp=1". The joining slash is
// added here, so the setting goes in without one at its end.
std::string ErrorDialog::SupportAddress(Engine::SystemLanguage language) {
    const std::string base = Engine::Settings::GetString(kSupportSetting);
    if (base.empty()) {
        return {};
    }
    return base + "/" + std::string(SupportLanguageCode(language)) + "/reports/113?isApp=1";
}

void ErrorDialog::OnClickedOk() {
    const std::string address = SupportAddress(Language());
    // Without an address the tap opens nothing and the notice stays as it is. The flag belongs to
    // the file and not to the dialog, so repeated taps do not fill the log.
    if (address.empty()) {
        if (!warnedNoSupport) {
            warnedNoSupport = true;
            Engine::Log::Warning("ErrorDialog: the setting \"supportSiteAddress\" is not set");
        }
        return;
    }
    Engine::Application::OpenURL(address);
}

}  // namespace QueloHospitalMobile::UI
