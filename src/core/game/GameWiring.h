#pragma once

#include "core/game/Game.h"
#include "engine/events/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace QueloHospitalMobile {
class FileRequestHandler;
}
namespace QueloHospitalMobile::Core {
class IInitializable;
}
namespace QueloHospitalMobile::Container {
class RawDataContainer;
}

namespace QueloHospitalMobile {

/// What the subsystems hand the game when its controller is created: handlers of the game's
/// events, entries of the initialisation and build lists, text requests and the few questions
/// the controller asks while it runs. Each subsystem adds its own through its `Register…`
/// function; the start-up list calls those in the game's order, and the handlers of one event
/// run in the order they were added. The controller drops every handler when it goes.
class GameWiring {
public:
    using OpenPath = std::function<std::string()>;

    /// Requests go to `requests`, passing along the development location `openPath` gives.
    GameWiring(FileRequestHandler& requests, OpenPath openPath);

    void Subscribe(Game::GameDelegate& event, std::function<void()> handler);
    void SubscribeTick(Game::GameTickDelegate& event, std::function<void(float)> handler);
    void SubscribeFrom(Game::LoadDelegate& event, std::function<void(const std::string&)> handler);
    /// Keeps a connection to any other event for as long as the game runs.
    void Keep(Engine::Connection connection);

    /// Appends to the list initialised one entry at a time while the game starts.
    void Initialize(Core::IInitializable& entry);
    /// Appends to the list built once the hospital stands.
    void Build(Core::IInitializable& entry);
    /// Fills `container` from the text resource `resourcePath` while the game loads.
    void Request(Container::RawDataContainer& container, const std::string& resourcePath);

    /// Runs after the initialisation list, before `Initialized`, every frame until all of these
    /// return; one that throws is tried again the next frame, as a failing entry.
    void BeforeInitialized(std::function<void()> step);
    /// Runs when the game's scene starts, once its objects are created.
    void AtStart(std::function<void()> step);
    /// Runs in each running frame outside the tutorial, before the ticks.
    void EachRunningFrame(std::function<void()> step);
    /// Answers whether a tutorial runs now, which swaps the ticks for the tutorial's ticks.
    void SetTutorialCheck(std::function<bool()> check);

    // What the controller reads.
    [[nodiscard]] const std::vector<Core::IInitializable*>& InitialisationList() const {
        return toInitialize;
    }
    [[nodiscard]] const std::vector<Core::IInitializable*>& BuildList() const { return toBuild; }
    void RunBeforeInitialized() const;
    void RunAtStart() const;
    void RunEachRunningFrame() const;
    [[nodiscard]] bool TutorialActive() const { return tutorialCheck && tutorialCheck(); }
    /// Drops every handler added (the game ends).
    void Disconnect() { connections.clear(); }

private:
    FileRequestHandler& requests;
    OpenPath openPath;
    std::vector<Engine::Connection> connections;
    std::vector<Core::IInitializable*> toInitialize;
    std::vector<Core::IInitializable*> toBuild;
    std::vector<std::function<void()>> beforeInitialized;
    std::vector<std::function<void()>> atStart;
    std::vector<std::function<void()>> eachRunningFrame;
    std::function<bool()> tutorialCheck;
};

/// One entry of the start-up list: a subsystem's registration.
using GameRegistration = void (*)(GameWiring&);

}  // namespace QueloHospitalMobile
