#pragma once

namespace Engine {

/// Kind of a log line; the numbers are fixed because log handlers store and compare them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// "Error", "Assert", "Warning", "Log" or "Exception".
[[nodiscard]] const char* LogTypeName(LogType type);

}  // namespace Engine
