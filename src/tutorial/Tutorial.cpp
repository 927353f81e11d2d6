/*
 * Holds the stored quest text as one uninterpreted string, read at most once per instance, and
 * empties the class-wide quest events on reset.
 */
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "tutorial/Quests.h"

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
    // Set even when there is no store, so a later call does not look again.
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
