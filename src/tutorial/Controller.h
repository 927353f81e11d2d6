#pragma once

#include "core/init/ProtectedDataContainer.h"
#include "engine/events/Event.h"
#include "tutorial/Tutorials.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JoinReset;
}

namespace Tutorial {

/// The tutorial runner. For now no tutorial script ships, so no tutorial ever runs; the played
/// list is read so that features gated on a played tutorial behave as in a finished game.
class Controller {
public:
    static Controller& Instance();

    /// A tutorial is running.
    [[nodiscard]] bool IsActive() const { return active; }
    /// The running tutorial; `Main` when none runs.
    [[nodiscard]] Tutorials Current() const { return active ? current : Tutorials::Main; }
    /// The played list holds the tutorial's name followed by "Tutorial".
    [[nodiscard]] bool HasPlayed(Tutorials tutorial) const;
    void InitializeEventListening() {}
    /// Once: reads the played list from the saved text "PlayedTutorials" ("|"-separated).
    void Load();

    Engine::Event<> Started;
    Engine::Event<> Ended;

    /// Test hook: runs or ends a tutorial as the runner would.
    void SetActiveForTests(bool value, Tutorials tutorial = Tutorials::Main);
    void ResetForTests();

private:
    std::vector<std::string> played;
    bool loaded = false;
    bool active = false;
    Tutorials current = Tutorials::Main;
};

/// The input gate of the tutorials.
class Listener {
public:
    static Listener& Instance();
    void InitializeEventListening(bool enable) { listening = enable; }
    [[nodiscard]] bool IsListening() const { return listening; }

private:
    bool listening = false;
};

/// One tutorial script, named after its tutorial followed by "Tutorial" and loaded at start-up
/// from "Config/Tutorial/" followed by that name. The runner reads it through `Loaded`.
class TutorialRequest final : public QueloHospitalMobile::Container::ProtectedDataContainer {
public:
    explicit TutorialRequest(Tutorials tutorial);

    [[nodiscard]] const std::string& ResourcePath() const { return resourcePath; }

protected:
    void TryToInitialize() override {}
    void InitializeAfterDecrypt() override {}

private:
    std::string resourcePath;
};

/// The tutorial scripts to load at start-up, one per tutorial whose script ships (none does
/// yet).
class TutorialRequests {
public:
    static TutorialRequests& Instance();
    [[nodiscard]] const std::vector<std::unique_ptr<TutorialRequest>>& Requests() const {
        return requests;
    }
    /// Loads the runner's played list.
    void OnLoaded();

    /// Test hook: a tutorial whose script ships.
    TutorialRequest& AddForTests(Tutorials tutorial);

private:
    std::vector<std::unique_ptr<TutorialRequest>> requests;
};

/// Decides which tutorial may start.
class TutorialChecker {
public:
    TutorialChecker() = delete;
    static void InitializeEventListening() { listening = true; }
    [[nodiscard]] static bool IsListening() { return listening; }
    /// Starts the first tutorial whose start rule holds, unless the preference
    /// "TutorialsEnabled" is 0. The tutorials' configurations are not part of the game yet: the
    /// check announces itself through `Invoked`, and no tutorial starts.
    static void InvokeTutorial();
    static inline Engine::Event<> Invoked;
    /// Whether the tutorials let the player build the room of that id: always with tutorials
    /// switched off (preference "TutorialsEnabled" 0); otherwise every room but "break" while the
    /// break-room tutorial has not been played and does not run.
    [[nodiscard]] static bool UnlockedByTutorial(std::string_view roomId);

private:
    static inline bool listening = false;
    /// Puts the class-wide state back when the game is torn down.
    static const Engine::JoinReset joinedResetList;
};

}  // namespace Tutorial
