// One saved room of the tower (its kind, timers, occupancy with its places and characters, and
// a pharmacy's kept production slots): any text reads as a room or fails with the tower's error
// naming its JSON path, and a room read, written and read again writes the same text.
#include "FuzzPreparation.h"

#include "characters/NPCRecords.h"
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataException.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ProcessMediator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace QueloHospitalMobile::Hospital::Data;

bool Prepare() {
    Fuzzing::QuietAndStill();
    Fuzzing::RegisterProcesses();
    RegisterTowerTypes();
    Fuzzing::ReadStaticData();
    return true;
}

std::string Written(const HospitalDataRoom& room) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    room.ToJson(json);
    return Engine::Json::Dump(json);
}

void Forget() {
    NonPlayerCharacter::NPCData::ResetIdentifiers();
    NonPlayerCharacter::NPCHolderData::ResetIdentifiers();
    HospitalDataRoom::ResetIdentifiers();
    QueloHospitalMobile::Processes::ProcessMediator::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string first;
    try {
        const auto json = Engine::Json::Parse(text, "room");
        auto room = HospitalDataRoom::ForReading();
        room->FromJson(json, "room");
        first = Written(*room);
    } catch (const Engine::JsonException&) {
        Forget();
        return 0;
    } catch (const HospitalDataException&) {
        Forget();
        return 0;
    }
    auto again = HospitalDataRoom::ForReading();
    again->FromJson(Engine::Json::Parse(first, "room"), "room");
    if (Written(*again) != first) {
        __builtin_trap();
    }
    Forget();
    return 0;
}
