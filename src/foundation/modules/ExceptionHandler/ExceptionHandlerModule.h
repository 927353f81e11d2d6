#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"
#include "foundation/modules/ExceptionHandler/IExceptionHandlerModule.h"
#include "foundation/modules/ExceptionHandler/PendingExceptions.h"
#include "foundation/modules/ExceptionHandler/ReportSender.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::ExceptionHandler {

/// The game's crash reporter, a component of the error layer's object. It listens to the log of
/// every thread but handles messages only on the main thread, once per frame: a critical one
/// overwrites "error.log" in the data folder and, when the log service is configured, is
/// reported to it; every handled message is then passed to `Callback`.
///
/// Repeated failures of one type are written and reported at most once per `kReportInterval`.
/// A report that fails, and a callback that throws, are logged as warnings, never as errors, so
/// neither can feed itself.
class ExceptionHandlerModule : public Engine::Component, public IExceptionHandlerModule {
public:
    using GraylogSettings = ExceptionHandler::GraylogSettings;
    using GraylogForm = ExceptionHandler::GraylogForm;

    static constexpr std::string_view ErrorLogFileName = "error.log";
    /// Settings that turn reporting on: the log service's root address and its signing secret.
    static constexpr std::string_view kServiceAddressSetting = "crashReportUrl";
    static constexpr std::string_view kSecretSetting = "crashReportSecret";
    static constexpr std::chrono::seconds kReportInterval{60};

    ExceptionHandlerModule();
    ~ExceptionHandlerModule() override;

    // IModule
    /// Starts listening to the log.
    void OnRegister() override;
    void OnGameInitialized() override {}
    void Dispose() override {}

    // IExceptionHandlerModule
    [[nodiscard]] Engine::Connection AddCallback(ExceptionCallback callback) override;
    void RemoveCallback(Engine::Connection& connection) override { connection.Disconnect(); }
    void HandleNextException() override;
    void AddHarmlessTypeName(const std::string& simpleName) override;
    /// Reports are sent only while settings are set; an empty `Secret` is taken from the
    /// setting "crashReportSecret".
    void UseGraylog(GraylogSettings settings) override;

    // Configuration, from the game's settings
    /// The root address of the log service, by default the setting "crashReportUrl"; empty
    /// leaves reporting off.
    void SetServiceAddress(std::string url) { serviceAddress = std::move(url); }
    /// Where "error.log" is written; the game's data folder unless set.
    void SetPersistentDataPath(std::filesystem::path folder) { dataFolder = std::move(folder); }
    /// How reports travel; the game's web requests unless a test says otherwise.
    void SetReportSender(std::shared_ptr<IReportSender> sender) {
        reportSender = std::move(sender);
    }

    // State, for the error layer and tests
    [[nodiscard]] const std::optional<ExceptionMessage>& CurrentMessage() const {
        return currentExceptionMessage;
    }
    [[nodiscard]] std::size_t PendingCount() const { return exceptions.Count(); }
    [[nodiscard]] std::filesystem::path ErrorLogPath() const;

    /// The message a log line makes, or none for lines that are not reported (other kinds, no
    /// "Type: text" form, "InternalError").
    [[nodiscard]] static std::optional<ExceptionMessage> FromLogLine(std::string_view text,
                                                                     std::string_view stackTrace,
                                                                     Engine::LogType kind);

protected:
    /// Handles what arrived since the last frame.
    void OnUpdate() override;

private:
    void OnLogLine(std::string_view text, std::string_view stackTrace, Engine::LogType kind);
    void HandleStep();
    void WriteErrorLog(const ExceptionMessage& message);
    [[nodiscard]] bool ReportingOn() const;
    [[nodiscard]] bool DueForReport(const std::string& type);
    Engine::Routine Report(GraylogSettings settings, ExceptionMessage message);

    PendingExceptions exceptions;
    std::vector<std::string> harmlessExceptions;
    std::optional<GraylogSettings> currentGraylogSettings;
    Engine::Event<const ExceptionMessage&> callback;
    std::optional<ExceptionMessage> currentExceptionMessage;
    bool callbackFailed = false;
    bool handling = false;

    std::string serviceAddress;
    std::filesystem::path dataFolder;
    std::shared_ptr<IReportSender> reportSender;
    std::map<std::string, Engine::MonotonicTime> lastWritten;
    Engine::LogSubscription logSubscription;
};

}  // namespace Orvane::Modules::ExceptionHandler
