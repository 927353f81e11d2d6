// Writes the saved towers the tests load as "Hospital - 0" (tests/data/hospital): the starting
// tower, a tower of 100 full floors and the starting tower with a room being built on floor 1's
// left side. They are made by the game's own tower records from the shipped tables, on a fixed
// clock (2026-01-01 12:00 UTC, where the tests' fake clock starts) and a fixed random seed, so
// running the tool again writes the same bytes.
//
//   quelo-tower-fixtures <resources folder> <output folder>
#include "characters/AnimationContainer.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Room.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/GameTime.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
using QueloHospitalMobile::Prototype::Prototypes;

constexpr int kFloors = 100;
/// The kind of the room being built.
constexpr const char* kBuildingRoom = "orthopedics";

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    std::cout << path.string() << " (" << text.size() << " bytes)\n";
}

/// Every kind of room a floor may hold, in the table's order.
std::vector<std::string> FloorKinds() {
    std::vector<std::string> kinds;
    for (const auto& room : Prototypes::Instance().Rooms()) {
        if (room->Id() != "lobby" && room->Id() != "roof") {
            kinds.push_back(room->Id());
        }
    }
    return kinds;
}

int BuildDuration(const std::string& id) {
    for (const auto& room : Prototypes::Instance().Rooms()) {
        if (room->Id() == id) {
            return room->BuildDuration();
        }
    }
    throw std::runtime_error("no room kind " + id);
}

/// Places `id` on one side of `level` and finishes its construction at once.
void PlaceBuilt(Data::HospitalData& tower, Data::HospitalDataLevel& level, bool left,
                const std::string& id) {
    if (left) {
        level.SetLeft(id);
    } else {
        level.SetRight(id);
    }
    const auto room = left ? level.Left() : level.Right();
    room->InitializeBuild(BuildDuration(id));
    room->BuildEnd();
    room->SetBuildFinished();
    room->SetLevel(level.Index());
    tower.AddRoom(room);
}

std::string HundredFloors() {
    auto tower = Data::CreateInitialHospital();
    const auto kinds = FloorKinds();
    std::size_t next = 0;
    for (int floor = 1; floor <= kFloors; ++floor) {
        auto& level = floor == 1 ? *tower->Levels().front() : tower->GenerateLevel();
        for (const bool left : {true, false}) {
            const auto room = left ? level.Left() : level.Right();
            if (room && !room->IsEmpty()) {
                continue;  // the general practice of the starting tower
            }
            PlaceBuilt(*tower, level, left, kinds[next++ % kinds.size()]);
        }
    }
    return tower->ToText();
}

std::string RoomBeingBuilt() {
    auto tower = Data::CreateInitialHospital();
    auto& floor = *tower->Levels().front();
    floor.SetLeft(kBuildingRoom);
    const auto room = floor.Left();
    room->InitializeBuild(BuildDuration(kBuildingRoom));
    room->SetLevel(floor.Index());
    tower->AddRoom(room);
    return tower->ToText();
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quelo-tower-fixtures <resources folder> <output folder>\n";
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    const std::filesystem::path out = argv[2];
    try {
        Engine::Log::SetStderrEnabled(false);
        Engine::FakeClock clock;
        Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
        ConfigAssetResources::Instance().SetSources({{}, [&resources](const std::string& path) {
                                                         return ReadText(resources /
                                                                         (path + ".json"));
                                                     }});
        Prototypes::Instance().Initialize();
        QueloHospitalMobile::Prototype::Constants::Instance().Initialize();
        auto& paths = QueloHospitalMobile::Animation::AnimationContainer::Instance();
        const auto walkingPaths = ReadText(resources / "Config/Animations.json");
        if (!walkingPaths) {
            throw std::runtime_error("no Config/Animations.json in " + resources.string());
        }
        paths.SetRawData(*walkingPaths);
        paths.Initialize();
        Data::RegisterTowerTypes();
        std::filesystem::create_directories(out);

        Engine::Random::Seed(11);
        Write(out / "starting_tower.json", Data::CreateInitialHospital()->ToText());
        Engine::Random::Seed(12);
        Write(out / "hundred_floors.json", HundredFloors());
        Engine::Random::Seed(13);
        Write(out / "room_being_built.json", RoomBeingBuilt());
    } catch (const std::exception& e) {
        std::cerr << "quelo-tower-fixtures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
