#pragma once

#include <string>
#include <unordered_map>

/// Request-header tables for code that issues its own web requests: names compared exactly
/// (case-sensitive), each adding operation adds one pair and returns the same table.
class WWWHeaders {
public:
    using HeaderTable = std::unordered_map<std::string, std::string>;

    WWWHeaders() = delete;

    /// "Basic " and the Base64 text of user name + ":" + password as ASCII (every character
    /// outside ASCII becomes '?').
    [[nodiscard]] static std::string CreateAuthorization(const std::string& userName,
                                                         const std::string& password);
    /// Adds "Authorization"; std::invalid_argument when the table already has the name (the
    /// old value stays), as for every adding operation.
    static HeaderTable& AddAuthorizationHeader(HeaderTable& table, const std::string& userName,
                                               const std::string& password);
    static HeaderTable& AddCookieHeader(HeaderTable& table, const std::string& cookie);
    static HeaderTable& AddHeaderField(HeaderTable& table, const std::string& name,
                                       const std::string& value);
};
