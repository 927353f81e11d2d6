/*
 * Connects the daily quests to the running game without the quest code having to know the tower.
 * RegisterQuests installs the room-building check as a service, adds quest progress to the
 * statistics sources and subscribes saving, loading and the day check to the game's events. The
 * check reads room counts and currencies at the moment it is asked, through a small adapter over
 * the active hospital and the current player.
 */
#include "tutorial/quests/relay/QuestsWiring.h"

#include "core/game/Game.h"
#include "core/game/GameWiring.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/statistics/GameLogger.h"
#include "hospital/data/HospitalData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "tutorial/quests/QuestController.h"
#include "tutorial/quests/relay/QuestMediator.h"

namespace QueloHospitalMobile {

namespace {

// What "could a room be built now" reads of the running game.
class TowerBuildState final : public Prototype::IRoomBuildState {
public:
    // Any missing link between controller and data gives 0, the same answer as a tower without
    // such a room. CanBuildRoom therefore rules out a missing hospital before the counts are used.
    [[nodiscard]] int CountRooms(std::string_view roomId) const override {
        auto* controller = Hospital::HospitalController::Instance();
        auto* hospital = controller != nullptr ? controller->Active() : nullptr;
        auto* data = hospital != nullptr ? hospital->Data() : nullptr;
        return data != nullptr ? data->Count(roomId) : 0;
    }
    [[nodiscard]] int Amount(Currencies currency) const override {
        auto* game = Game::Current();
        return game != nullptr ? game->Player().Get(currency) : 0;
    }
};

bool CanBuildRoom() {
    auto* controller = Hospital::HospitalController::Instance();
    if (controller == nullptr || controller->Active() == nullptr) {
        return false;
    }
    // The state is a temporary that lives until this call returns, and it holds no data of its
    // own.
    return Prototype::PrototypesExtension::GetCurrentlyBuildable(Prototype::Prototypes::Instance(),
                                                                 TowerBuildState());
}

}  // namespace

void RegisterQuests(GameWiring& wiring) {
    Quests::QuestController::Services::CanBuildRoom = &CanBuildRoom;
    // The statistics book counts goals and quests done.
    Core::GameLogger::AddSource([](std::vector<Engine::Connection>& out) {
        using Core::GameLogger;
        // Makes one handler per statistics key. The key is captured as a bare pointer, which stays
        // valid because the callers pass string literals; a key from a temporary string would
        // dangle.
        auto count = [](const char* key) {
            return [key](Quests::QuestData& quest, Quests::QuestGoalData& goal) {
                GameLogger::Log(key,
                                GameLogger::QuestProgress{quest.PrototypeId(), quest.IsCompleted(),
                                                          goal.PrototypeId()});
            };
        };
        out.push_back(Quests::QuestData::GoalCompleted.Add(count("questGoalComplete")));
        out.push_back(Quests::QuestData::QuestCompleted.Add(count("questComplete")));
    });
    wiring.Subscribe(Game::Save, [] { Quests::QuestController::Instance().Save(); });
    wiring.SubscribeTick(Game::PreTick, [](float dt) { Quests::QuestMediator::Tick(dt); });
    wiring.SubscribeTick(Game::TutorialPreTick, [](float dt) { Quests::QuestMediator::Tick(dt); });
    wiring.Subscribe(Game::Initialized, [] { Quests::QuestController::Instance().Load(); });
    // Subscribed after the load, so that relayed events count towards the loaded quests.
    wiring.Subscribe(Game::Initialized, [] { Quests::QuestMediator::InitializeEventListening(); });
}

}  // namespace QueloHospitalMobile
