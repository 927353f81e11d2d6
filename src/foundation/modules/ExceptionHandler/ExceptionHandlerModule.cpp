#include "foundation/modules/ExceptionHandler/ExceptionHandlerModule.h"

#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/routines/RoutineWaits.h"
#include "foundation/modules/ExceptionHandler/WebReportSender.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace Orvane::Modules::ExceptionHandler {

namespace {

// "2026-01-01 12:00:00", the device's local date and time.
std::string LocalTimestamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(Engine::Clock::LocalNow());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

ExceptionHandlerModule::ExceptionHandlerModule()
    : serviceAddress(Engine::Settings::GetString(kServiceAddressSetting)),
      reportSender(std::make_shared<WebReportSender>()) {}

ExceptionHandlerModule::~ExceptionHandlerModule() {
    logSubscription.Unsubscribe();
}

void ExceptionHandlerModule::OnRegister() {
    if (logSubscription.Active()) {
        return;
    }
    logSubscription =
        Engine::Log::Subscribe([this](std::string_view text, std::string_view stackTrace,
                                      Engine::LogType kind) { OnLogLine(text, stackTrace, kind); });
}

std::optional<ExceptionMessage> ExceptionHandlerModule::FromLogLine(std::string_view text,
                                                                    std::string_view stackTrace,
                                                                    Engine::LogType kind) {
    if (kind != Engine::LogType::Error && kind != Engine::LogType::Exception) {
        return std::nullopt;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) {
        return std::nullopt;
    }
    ExceptionMessage message;
    message.Type = std::string(text.substr(0, colon));
    message.Message = std::string(text.substr(std::min(colon + 2, text.size())));
    if (message.Message == "InternalError") {
        return std::nullopt;
    }
    message.StackTrace = std::string(stackTrace);
    message.LogType = static_cast<std::int32_t>(kind);
    message.Timestamp = LocalTimestamp();
    return message;
}

void ExceptionHandlerModule::OnLogLine(std::string_view text, std::string_view stackTrace,
                                       Engine::LogType kind) {
    // Any thread may be here: only queue. The main thread handles the queue once per frame.
    try {
        if (auto message = FromLogLine(text, stackTrace, kind)) {
            exceptions.Append(std::move(*message));
        }
    } catch (...) {
        // A line that cannot even be queued is lost; logging about it here would feed itself.
    }
}

void ExceptionHandlerModule::OnUpdate() {
    HandleStep();
}

void ExceptionHandlerModule::HandleNextException() {
    currentExceptionMessage.reset();
    // Asked from a callback: the handling already running takes the next message once the
    // callback returns, so a long queue does not nest one handling inside the other.
    if (!handling) {
        HandleStep();
    }
}

void ExceptionHandlerModule::HandleStep() {
    if (handling) {
        return;
    }
    handling = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{handling};
    // Only what was waiting when this began: a failure logged while handling, by the callback
    // itself for instance, waits for the next frame instead of keeping this one busy forever.
    for (std::size_t waiting = exceptions.Count(); waiting > 0 && !currentExceptionMessage;
         --waiting) {
        std::optional<ExceptionMessage> next = exceptions.TakeFirst();
        if (!next) {
            return;
        }
        next->IsCritical = std::find(harmlessExceptions.begin(), harmlessExceptions.end(),
                                     next->Type) == harmlessExceptions.end();
        currentExceptionMessage = *next;
        const ExceptionMessage& message = *next;
        if (message.IsCritical && message.Message != "InternalError" &&
            DueForReport(message.Type)) {
            try {
                WriteErrorLog(message);
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("The error log could not be written: ") +
                                     e.what());
            }
            if (ReportingOn()) {
                StartRoutine(Report(*currentGraylogSettings, message));
            }
        }
        callbackFailed = false;
        callback.Raise(message);
        // A callback that threw never asked for the next message; do not stall on this one.
        if (callbackFailed) {
            currentExceptionMessage.reset();
        }
    }
}

bool ExceptionHandlerModule::DueForReport(const std::string& type) {
    const Engine::MonotonicTime now = Engine::Clock::Monotonic();
    const auto found = lastWritten.find(type);
    if (found != lastWritten.end() && now - found->second < kReportInterval) {
        return false;
    }
    lastWritten[type] = now;
    return true;
}

std::filesystem::path ExceptionHandlerModule::ErrorLogPath() const {
    const std::filesystem::path& folder =
        dataFolder.empty() ? Engine::Application::PersistentDataPath() : dataFolder;
    return folder / std::string(ErrorLogFileName);
}

void ExceptionHandlerModule::WriteErrorLog(const ExceptionMessage& message) {
    nlohmann::ordered_json file;
    file["type"] = ExceptionMessage::FullTypeName;
    file["content"] = nlohmann::ordered_json::parse(message.ToJsonString());
    const std::filesystem::path target = ErrorLogPath();
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << file.dump();
        out.flush();
        if (!out) {
            throw std::runtime_error("unable to write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, target);
}

bool ExceptionHandlerModule::ReportingOn() const {
    return currentGraylogSettings && !currentGraylogSettings->Secret.empty() &&
           !serviceAddress.empty() && reportSender != nullptr;
}

Engine::Routine ExceptionHandlerModule::Report(GraylogSettings settings, ExceptionMessage message) {
    const std::shared_ptr<IReportSender> sender = reportSender;
    const std::string body = GraylogReport::Body(GraylogReport::BuildForm(settings, message));
    std::unique_ptr<PendingReport> pending = sender->Post(serviceAddress, body);
    if (!pending) {
        co_return;
    }
    co_await Engine::WaitFor{*pending};
    if (!pending->Error().empty()) {
        // A warning, not an error: an undelivered report must not become a report itself.
        Engine::Log::Warning("A crash report could not be delivered: " + pending->Error());
    }
}

Engine::Connection ExceptionHandlerModule::AddCallback(ExceptionCallback handler) {
    return callback.Add([this, handler = std::move(handler)](const ExceptionMessage& message) {
        // A failure here is only a warning: logged as an error it would come back as the next
        // message, and a callback that always fails would be fed by itself every frame.
        try {
            handler(message);
        } catch (const std::exception& e) {
            callbackFailed = true;
            Engine::Log::Warning(std::string("The crash-report callback failed: ") + e.what());
        } catch (...) {
            callbackFailed = true;
            Engine::Log::Warning("The crash-report callback failed.");
        }
    });
}

void ExceptionHandlerModule::AddHarmlessTypeName(const std::string& simpleName) {
    if (simpleName.empty()) {
        return;
    }
    if (std::find(harmlessExceptions.begin(), harmlessExceptions.end(), simpleName) ==
        harmlessExceptions.end()) {
        harmlessExceptions.push_back(simpleName);
    }
}

void ExceptionHandlerModule::UseGraylog(GraylogSettings settings) {
    if (settings.Secret.empty()) {
        settings.Secret = Engine::Settings::GetString(kSecretSetting);
    }
    currentGraylogSettings = std::move(settings);
}

}  // namespace Orvane::Modules::ExceptionHandler
