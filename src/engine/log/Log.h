#pragma once

#include "engine/log/LogType.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// Receives every log line: its text, a stack trace (may be empty) and its kind.
/// Handlers may be called from any thread that writes a line, one line at a time.
using LogHandler =
    std::function<void(std::string_view text, std::string_view stackTrace, LogType kind)>;

/// RAII subscription to the log; unsubscribes on destruction. Movable, not copyable.
class LogSubscription {
public:
    LogSubscription() = default;
    ~LogSubscription();
    LogSubscription(LogSubscription&& other) noexcept;
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;

    /// Stops the handler; once this returns the handler is not running and is never called again.
    void Unsubscribe();
    [[nodiscard]] bool Active() const { return id != 0; }

private:
    friend class Log;
    explicit LogSubscription(std::uint64_t id) : id(id) {}
    std::uint64_t id = 0;
};

/// The one logging facility. Every function is safe to call from any thread.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    /// Logs "TypeName: message" at exception level (TypeName unqualified, see ExceptionTypeName).
    static void Exception(const std::exception& e);
    /// Logs an exception caught as `...` (not derived from std::exception).
    static void UnknownException();
    static void Write(LogType kind, std::string_view text, std::string_view stackTrace = {});

    /// Adds a handler that sees every line from now on.
    [[nodiscard]] static LogSubscription Subscribe(LogHandler handler);

    /// Whether lines are also written to stderr (on by default).
    static void SetStderrEnabled(bool enabled);
    [[nodiscard]] static bool StderrEnabled();
};

/// The unqualified, demangled type name of an exception ("PrototypeException" for
/// `Prototypes::PrototypeException`), as every engine boundary logs it.
[[nodiscard]] std::string ExceptionTypeName(const std::exception& e);

/// "TypeName: message" for an exception.
[[nodiscard]] std::string DescribeException(const std::exception& e);

}  // namespace Engine
