#pragma once

#include <string>

namespace Engine {
class JoinReset;
}

namespace Orvane::Modules::Processes {

/// The store saves that process events ask for ("Process.Started", "Process.Ended",
/// "ActivityCollected"). While the frame loop runs they are gathered into one save at the end of
/// the frame, after every listener has written its record; without a loop the store saves at
/// once. Nothing is saved while a tutorial is active.
class SaveTrigger {
public:
    SaveTrigger() = delete;

    static void Request(const std::string& trigger);
    /// Saves asked for and not yet written (0 or 1).
    [[nodiscard]] static bool Pending() { return pending; }

private:
    static void Write();

    static inline bool pending = false;
    static inline std::string lastTrigger;  // names the cause in the store's log line
    /// Puts the class-wide state back when the game is torn down.
    static const Engine::JoinReset joinedResetList;
};

}  // namespace Orvane::Modules::Processes
