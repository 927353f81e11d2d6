#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "tutorial/Controller.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace Tutorial {

/// What a tutorial step changes in the game while it runs, by tutorial and step name: which kind
/// of world object a tap reaches, which rooms ignore taps, the names the scripts' triggers use,
/// the first patient, dialog tabs, closed dialogs and the camera.
class Actions {
public:
    using Action = std::function<void()>;

    struct Collection {
        std::string Name;
        std::map<CallType, std::map<std::string, Action>> Calls;
        /// Runs the action stored for the step, if any.
        void TryToInvoke(CallType type, const std::string& step) const;
    };

    Actions() = delete;

    /// Runs the action of (configuration name, call type, step name); nothing without one.
    static void Invoke(const std::string& tutorialName, CallType type, const std::string& step);
    /// Makes every room an action made non-interactive interactive again.
    static void ClearIgnored();
    /// The tutorial's end: every tap reaches its objects again, the camera takes input.
    static void OnTutorialEnd();
    [[nodiscard]] static std::size_t IgnoredCount();
    [[nodiscard]] static const std::vector<Collection>& Collections();

private:
    static std::vector<Collection> Build();
};

}  // namespace Tutorial
