/*
 * Builds a debug line by cutting the class and method names out of the caller's signature, then
 * hands it with a line break to the engine's info log. Text and object triggers use the same
 * splitter and differ only in what they put around the names.
 */
#include "foundation/LogExtension.h"

#include "engine/log/Log.h"
#include "foundation/modules/Core/TypeNames.h"

namespace {

// "void Game::Doctor::Refresh(int)" -> {"Doctor", "Refresh"}.
struct CallerName {
    std::string owner;
    std::string method;
};

CallerName SplitCaller(std::string_view signature) {
    const auto open = signature.find('(');
    // A signature without parentheses, such as a bare function name, gives npos here, and `substr`
    // then keeps the whole text.
    std::string_view head = signature.substr(0, open);
    // Drops the return type: "void Game::Doctor::Refresh" becomes "Game::Doctor::Refresh".
    const auto blank = head.rfind(' ');
    if (blank != std::string_view::npos) {
        head.remove_prefix(blank + 1);
    }
    CallerName name;
    const auto scope = head.rfind("::");
    // Without a scope there is no class, so `owner` stays empty and the method alone is filled.
    if (scope == std::string_view::npos) {
        name.method = std::string(head);
        return name;
    }
    name.method = std::string(head.substr(scope + 2));
    std::string_view owner = head.substr(0, scope);
    // Only the innermost scope is kept, so "Game::Doctor" is shortened to "Doctor".
    const auto ownerScope = owner.rfind("::");
    if (ownerScope != std::string_view::npos) {
        owner.remove_prefix(ownerScope + 2);
    }
    name.owner = std::string(owner);
    return name;
}

}  // namespace

std::string LogExtension::FormatText(std::string_view trigger,
                                     const LogExtensionDetail::Caller& caller) {
    return SplitCaller(caller.signature).method + ": " + std::string(trigger);
}

std::string LogExtension::FormatObject(const std::type_info& triggerType, std::string_view message,
                                       const LogExtensionDetail::Caller& caller) {
    const CallerName name = SplitCaller(caller.signature);
    const std::string triggerName = Orvane::Modules::Core::SimpleTypeName(triggerType);
    if (message.empty()) {
        // Without a message the line names the calling class and shows the trigger's text form.
        return "[" + name.owner + "." + name.method + "] " + triggerName;
    }
    return "[" + triggerName + "." + name.method + "] " + std::string(message);
}

void LogExtension::Log(std::string_view trigger, std::string_view /*message*/,
                       LogExtensionDetail::Caller caller) {
    Engine::Log::Info(FormatText(trigger, caller) + "\n");
}

void LogExtension::LogObject(const std::type_info& triggerType, std::string_view message,
                             const LogExtensionDetail::Caller& caller) {
    Engine::Log::Info(FormatObject(triggerType, message, caller) + "\n");
}
