/*
 * Turns one message record into JSON text by copying each field under its own name into an ordered
 * object and dumping that object on a single line.
 */
#include "foundation/modules/ExceptionHandler/ExceptionMessage.h"

#include <nlohmann/json.hpp>

namespace Orvane::Modules::ExceptionHandler {

std::string ExceptionMessage::ToJsonString() const {
    // ordered_json keeps keys in the order they are inserted, while the default json type sorts
    // them by name, so the order of these assignments is the order of the output.
    nlohmann::ordered_json json;
    json["Type"] = Type;
    json["Message"] = Message;
    json["StackTrace"] = StackTrace;
    json["GameName"] = GameName;
    json["LogType"] = LogType;
    json["Filter"] = Filter;
    json["Timestamp"] = Timestamp;
    json["Version"] = Version;
    json["VersionCode"] = VersionCode;
    json["UserId"] = UserId;
    json["DeviceId"] = DeviceId;
    json["DeviceName"] = DeviceName;
    json["OS"] = OS;
    json["AdditionalLogParams"] = AdditionalLogParams;
    json["Screenshot"] = Screenshot;
    json["IsCritical"] = IsCritical;
    // Log lines may carry any bytes; a broken sequence must not stop the report.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Orvane::Modules::ExceptionHandler
