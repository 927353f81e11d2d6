#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/io/SystemLanguage.h"
#include "engine/log/Log.h"
#include "foundation/modules/ExceptionHandler/ExceptionHandlerModule.h"
#include "foundation/modules/ExceptionHandler/GraylogReport.h"
#include "ui/base/UIItem.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::ExceptionHandler {
class ExceptionHandlerModule;
struct ExceptionMessage;
}  // namespace Orvane::Modules::ExceptionHandler
namespace QueloHospitalMobile::Hospital::Data {
class HospitalData;
}

namespace QueloHospitalMobile::UI {

/// The layer on top of the game scene that sets up the crash reporter: it makes the reporter on
/// its own object, declares the translated dialog failures harmless, registers it, and after
/// every handled error refreshes the report settings with a picture of the tower once a tower
/// stands. It is also the parent of the fatal error notice, which it shows itself when the
/// game's start cannot complete (an error logged before the tower is built, and the tower not
/// built a second later or built on a save store that stopped), with a code of its own when the
/// saved tower reads but cannot be rebuilt.
class ErrorLayer : public Engine::Component {
public:
    /// The notice's code for a start that cannot complete.
    static constexpr int kStartFailedCode = 100;
    /// How long after an error of the start the tower may take to stand before the notice shows.
    static constexpr float kStartGrace = 1.0f;
    /// The notice's code for a tower that cannot be placed from its saved floors.
    static constexpr int kTowerFailedCode = 108;
    static constexpr std::string_view kGameId = "quelozidoziduzover";
    static constexpr std::string_view kNoticeTemplate = "Prefabs/UI/Tooltips/ErrorNotification";

    /// The tower data the reports picture; none while the tower keeps none.
    static inline std::function<std::shared_ptr<const Hospital::Data::HospitalData>()> TowerData;

    [[nodiscard]] static ErrorLayer* Instance() { return instance.Get(); }

    /// Sets up the reporter; run once by the layer itself.
    void Initialize();
    /// The reporter's callback: refreshes the settings when a tower stands, then asks for the
    /// next pending message.
    void ExceptionHandlerCallback(const Orvane::Modules::ExceptionHandler::ExceptionMessage&);
    /// Makes the error notice under the layer and opens it with `code` (once a run).
    void ShowNotice(int code);
    /// For a start that stops before the scene "Game" stands (its file missing or damaged):
    /// the layer of that scene, or one made as it would be on a topmost canvas of its own in
    /// the current scene, shows the notice with `code`.
    static void ShowNoticeWithoutTheGame(int code);

    /// The settings last handed to the reporter (without the secret's value).
    [[nodiscard]] const Orvane::Modules::ExceptionHandler::GraylogSettings& Settings() const {
        return settings;
    }
    [[nodiscard]] Orvane::Modules::ExceptionHandler::ExceptionHandlerModule* Module() const {
        return module.Get();
    }

    /// The tower as one line of JSON: "levels" (one member "level <index>" per floor, holding
    /// one object with the ids of its "left" and "right" rooms, "empty" for an empty place) and
    /// "rooms" (the further rooms' ids). Ids are escaped as JSON texts.
    [[nodiscard]] static std::string TowerLayoutText(const Hospital::Data::HospitalData& data);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Orvane::Modules::ExceptionHandler::GraylogSettings BaseSettings() const;
    void Hand(Orvane::Modules::ExceptionHandler::GraylogSettings next);

    static inline Engine::Ref<ErrorLayer> instance;
    Engine::Ref<Orvane::Modules::ExceptionHandler::ExceptionHandlerModule> module;
    Orvane::Modules::ExceptionHandler::GraylogSettings settings;
    bool reportsOn = false;
    bool noticeShown = false;
    bool startComplete = false;
    // The tower stood on a save store that stopped loading.
    bool storeStopped = false;
    // Seconds since the first error of the start, while the tower does not stand.
    float failedFor = 0.0f;
    // Set by the log's callback (any thread) when an error is logged before the game runs.
    std::shared_ptr<std::atomic<bool>> startFailed = std::make_shared<std::atomic<bool>>(false);
    Engine::LogSubscription startWatch;
    Engine::Connection callback;
};

/// The fatal error notice: the player's id and an error code, and a button to the support page
/// in the player's language. Made from "Prefabs/UI/Tooltips/ErrorNotification"; never closes.
class ErrorDialog : public UIItem {
public:
    /// Where the device's language comes from: the application's unless a test sets another.
    static inline std::function<Engine::SystemLanguage()> LanguageSource;

    void Open(int errorcode);
    void OnClickedOk();
    /// The support page's language code for a device language ("en" for any the page lacks).
    [[nodiscard]] static std::string_view SupportLanguageCode(Engine::SystemLanguage language);
    /// The support page's address; empty while the setting "supportSiteAddress" is unset.
    [[nodiscard]] static std::string SupportAddress(Engine::SystemLanguage language);

protected:
    void OnCreate() override;

private:
    [[nodiscard]] static Engine::SystemLanguage Language();
};

}  // namespace QueloHospitalMobile::UI
