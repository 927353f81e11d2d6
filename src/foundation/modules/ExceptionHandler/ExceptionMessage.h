#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane::Modules::ExceptionHandler {

/// One error or exception line of the log, as the crash reporter handles it. Fields in the order
/// they are written.
struct ExceptionMessage {
    static constexpr std::string_view FullTypeName =
        "Orvane.Modules.ExceptionHandler.ExceptionMessage";

    std::string Type;
    std::string Message;
    std::string StackTrace;
    std::string GameName;
    std::int32_t LogType = 0;  // the engine's log kind: error 0, exception 4
    std::string Filter;
    std::string Timestamp;
    float Version = 0.0f;
    std::int32_t VersionCode = 0;
    std::int32_t UserId = 0;
    std::int32_t DeviceId = 0;
    std::int32_t DeviceName = 0;
    std::string OS;
    std::string AdditionalLogParams;
    std::string Screenshot;
    bool IsCritical = false;

    /// The record as one compact JSON object, members in field order.
    [[nodiscard]] std::string ToJsonString() const;
};

}  // namespace Orvane::Modules::ExceptionHandler
