#pragma once

#include "foundation/modules/ExceptionHandler/ExceptionMessage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Modules::ExceptionHandler {

/// What a crash report carries besides the message. `Secret` signs the reports; it comes from the
/// settings and is never logged.
struct GraylogSettings {
    std::string Secret;
    std::string QHT_GameVersion;
    std::string QHT_DeviceId;
    std::int64_t QHT_PlayerId = 0;
    std::string QHT_DeviceType;
    std::string QHT_DeviceModel;
    std::string QHT_OperatingSystem;
    std::string GameId;
    std::string QHT_EngineVersion;
    std::string QHT_HospitalData;
};

/// The body of one report, members in the order they are sent.
struct GraylogForm {
    std::string Game;
    std::string Message;
    std::string FullMessage;
    std::string Code;
    std::string Signature;
    std::string QHT_DeviceId;
    std::string QHT_DeviceType;
    std::string QHT_DeviceModel;
    std::string QHT_OperatingSystem;
    std::string QHT_AppVersion;
    std::string QHT_EngineVersion;
    std::string QHT_PlayerId;
    std::string QHT_HospitalData;
};

/// Builds crash reports for the maker's log service.
class GraylogReport {
public:
    GraylogReport() = delete;

    /// SHA-1 over the UTF-8 bytes of GameId + StackTrace + Secret, as 40 lower-case hex digits.
    [[nodiscard]] static std::string Signature(const GraylogSettings& settings,
                                               const ExceptionMessage& message);

    [[nodiscard]] static GraylogForm BuildForm(const GraylogSettings& settings,
                                               const ExceptionMessage& message);

    /// The form as one compact JSON object.
    [[nodiscard]] static std::string Body(const GraylogForm& form);

    /// A device id that is stable for this game on this machine but says nothing about the
    /// machine elsewhere: a hash of the game's name and the raw id, 32 hex digits.
    [[nodiscard]] static std::string AppScopedDeviceId(std::string_view rawMachineId);
};

}  // namespace Orvane::Modules::ExceptionHandler
