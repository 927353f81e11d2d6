#include "engine/io/Prefs.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "tutorial/Controller.h"
#include "tutorial/Quests.h"

#include <algorithm>

namespace Tutorial {

Controller& Controller::Instance() {
    static Engine::Single<Controller> instance;
    return instance.Get();
}

bool Controller::HasPlayed(Tutorials tutorial) const {
    const std::string name = std::string(EnumName(tutorial)) + "Tutorial";
    return std::find(played.begin(), played.end(), name) != played.end();
}

void Controller::Load() {
    if (loaded) {
        return;
    }
    loaded = true;
    auto* store = SaveHandler::Module();
    if (store == nullptr) {
        return;
    }
    const std::string text = store->Get<std::string>("PlayedTutorials", std::string());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('|', start), text.size());
        if (end > start) {
            played.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
}

void Controller::SetActiveForTests(bool value, Tutorials tutorial) {
    current = tutorial;
    if (value == active) {
        return;
    }
    active = value;
    (value ? Started : Ended).Raise();
}

void Controller::ResetForTests() {
    played.clear();
    loaded = false;
    active = false;
    current = Tutorials::Main;
    Started.Clear();
    Ended.Clear();
}

Listener& Listener::Instance() {
    static Engine::Single<Listener> instance;
    return instance.Get();
}

TutorialRequests& TutorialRequests::Instance() {
    static Engine::Single<TutorialRequests> instance;
    return instance.Get();
}

void TutorialRequests::OnLoaded() {
    Controller::Instance().Load();
}

TutorialRequest& TutorialRequests::AddForTests(Tutorials tutorial) {
    return *requests.emplace_back(std::make_unique<TutorialRequest>(tutorial));
}

TutorialRequest::TutorialRequest(Tutorials tutorial)
    : ProtectedDataContainer(std::string(EnumName(tutorial)) + "Tutorial"),
      resourcePath("Config/Tutorial/" + Name()) {}

bool TutorialChecker::UnlockedByTutorial(std::string_view roomId) {
    if (Engine::Prefs::GetInt("TutorialsEnabled", 1) == 0) {
        return true;
    }
    // The break room waits for its tutorial, and can be built while that tutorial runs.
    const Controller& runner = Controller::Instance();
    return roomId != "break" || runner.HasPlayed(Tutorials::BreakRoom) ||
           (runner.IsActive() && runner.Current() == Tutorials::BreakRoom);
}

const Engine::JoinReset TutorialChecker::joinedResetList([] { listening = false; });

void TutorialChecker::InvokeTutorial() {
    if (Engine::Prefs::GetInt("TutorialsEnabled", 0) == 0) {
        return;
    }
    Invoked.Raise();
}

}  // namespace Tutorial

namespace Quests {

QuestController& QuestController::Instance() {
    static Engine::Single<QuestController> instance;
    return instance.Get();
}

void QuestController::Load() {
    if (isLoaded) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        record = store->Get<std::string>("QuestInformation", std::string());
    }
    isLoaded = true;
}

void QuestController::Save() {
    if (!isLoaded || isSaved) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>("QuestInformation", record);
    }
    isSaved = true;
}

const Engine::JoinReset QuestMediator::joinedResetList([] {
    listening = false;
    QuestData::GoalCompleted.Clear();
    QuestData::QuestCompleted.Clear();
});

}  // namespace Quests
