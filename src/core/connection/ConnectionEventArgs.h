#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Connection {

/// The steps of an online check, in the order a successful run reports them.
enum class ConnectionTypes {
    Available = 0,
    NotAvailable = 1,
    RefreshedCheck = 2,
    Succeeded = 3,
    Failed = 4,
    RefreshedLoad = 5,
};

/// What one step of an online check reports.
class ConnectionEventArgs {
public:
    /// A result: the page text for `Succeeded`, "<none>" for `Failed`, empty for the ping's answer.
    ConnectionEventArgs(ConnectionTypes type, std::string result)
        : message(type), result(std::move(result)) {}
    /// A waiting step (`RefreshedCheck`, `RefreshedLoad`) with its number; it has no result.
    ConnectionEventArgs(ConnectionTypes type, std::int32_t step) : message(type), time(step) {}

    [[nodiscard]] ConnectionTypes Message() const { return message; }
    [[nodiscard]] std::int32_t Time() const { return time; }
    [[nodiscard]] const std::optional<std::string>& Result() const { return result; }

private:
    ConnectionTypes message;
    std::int32_t time = 0;
    std::optional<std::string> result;
};

}  // namespace Connection
