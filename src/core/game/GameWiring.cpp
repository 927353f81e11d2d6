/*
 * Gathers what the subsystems register into ordered lists and later runs the stored steps in the
 * order they were added. Event connections are kept together, so one Disconnect drops them all.
 */
#include "core/game/GameWiring.h"

#include "core/init/FileRequestHandler.h"

#include <utility>

namespace QueloHospitalMobile {

GameWiring::GameWiring(FileRequestHandler& requests, OpenPath openPath)
    : requests(requests), openPath(std::move(openPath)) {}

void GameWiring::Subscribe(Game::GameDelegate& event, std::function<void()> handler) {
    connections.push_back(event.Add(std::move(handler)));
}

void GameWiring::SubscribeTick(Game::GameTickDelegate& event, std::function<void(float)> handler) {
    connections.push_back(event.Add(std::move(handler)));
}

void GameWiring::SubscribeFrom(Game::LoadDelegate& event,
                               std::function<void(const std::string&)> handler) {
    connections.push_back(event.Add(std::move(handler)));
}

void GameWiring::Keep(Engine::Connection connection) {
    connections.push_back(std::move(connection));
}

void GameWiring::Initialize(Core::IInitializable& entry) {
    // Only the address is stored, so the entry must outlive its use through this list; adding it
    // twice lists it twice.
    toInitialize.push_back(&entry);
}

void GameWiring::Build(Core::IInitializable& entry) {
    toBuild.push_back(&entry);
}

void GameWiring::Request(Container::RawDataContainer& container, const std::string& resourcePath) {
    // The location is asked for at each request, and an unset function gives an empty string
    // instead of throwing on the call.
    requests.AddRequest(&container, openPath ? openPath() : std::string(), resourcePath, false);
}

void GameWiring::BeforeInitialized(std::function<void()> step) {
    beforeInitialized.push_back(std::move(step));
}

void GameWiring::AtStart(std::function<void()> step) {
    atStart.push_back(std::move(step));
}

void GameWiring::EachRunningFrame(std::function<void()> step) {
    eachRunningFrame.push_back(std::move(step));
}

void GameWiring::SetTutorialCheck(std::function<bool()> check) {
    // Replaces the earlier check, unlike the steps above, which accumulate.
    tutorialCheck = std::move(check);
}

void GameWiring::RunBeforeInitialized() const {
    // A throwing step ends the loop and the next call starts again from the first. If the second
    // of three throws, the first runs once more, so steps must tolerate being repeated.
    for (const auto& step : beforeInitialized) {
        step();
    }
}

void GameWiring::RunAtStart() const {
    for (const auto& step : atStart) {
        step();
    }
}

void GameWiring::RunEachRunningFrame() const {
    // A step must not add to this list while it runs, since push_back can move the storage under
    // the loop.
    for (const auto& step : eachRunningFrame) {
        step();
    }
}

}  // namespace QueloHospitalMobile
