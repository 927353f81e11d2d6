#pragma once

#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace LogExtensionDetail {

/// Where a log call was made. Compilers without std::source_location only name the function.
struct Caller {
#if defined(__cpp_lib_source_location)
    static Caller Current(std::source_location at = std::source_location::current()) {
        return {at.function_name()};
    }
#else
    static Caller Current(const char* function = __builtin_FUNCTION()) {
        return {function};
    }
#endif
    const char* signature;
};

}  // namespace LogExtensionDetail

/// The caller-tagged debug line: "Method: text" for a text trigger, "[Class.Method] message" for
/// an object trigger. The calling method comes from the call site.
class LogExtension {
public:
    LogExtension() = delete;

    static void Log(std::string_view trigger, std::string_view message = {},
                    LogExtensionDetail::Caller caller = LogExtensionDetail::Caller::Current());

    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(
        const T& trigger, std::string_view message = {},
        LogExtensionDetail::Caller caller = LogExtensionDetail::Caller::Current()) {
        LogObject(typeid(trigger), message, caller);
    }

    /// The text written for a call, without the line break (shared with the tests).
    [[nodiscard]] static std::string FormatText(std::string_view trigger,
                                                const LogExtensionDetail::Caller& caller);
    [[nodiscard]] static std::string FormatObject(const std::type_info& triggerType,
                                                  std::string_view message,
                                                  const LogExtensionDetail::Caller& caller);

private:
    static void LogObject(const std::type_info& triggerType, std::string_view message,
                          const LogExtensionDetail::Caller& caller);
};
