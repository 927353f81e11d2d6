// The saved doctor offers "storedOffers": any text reads as offers (each unreadable offer left
// out) or is refused with the store empty, never a crash; what a read list writes reads back to
// the same text.
#include "characters/NPCRecords.h"
#include "commerce/offers/OfferController.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

bool Prepare() {
    Engine::Log::SetStderrEnabled(false);
    static Engine::FakeClock clock;
    Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
    QueloHospitalMobile::Processes::RegisterProcessTypes();
    QueloHospitalMobile::Hospital::Data::RegisterTowerTypes();
    ::ConfigAssetResources::Instance().SetSources(
        {{}, [](const std::string& path) -> std::optional<std::string> {
             std::ifstream in(std::string(QH_RESOURCES_DIR) + "/" + path + ".json");
             if (!in) {
                 return std::nullopt;
             }
             std::stringstream text;
             text << in.rdbuf();
             return text.str();
         }});
    QueloHospitalMobile::Prototype::Prototypes::Instance().Initialize();
    QueloHospitalMobile::Prototype::Constants::Instance().Initialize();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    using QueloHospitalMobile::Offers::OfferController;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& store = OfferController::Instance();
    store.LoadText(text);
    const std::string first = store.ToText();
    if (!store.LoadText(first)) {
        __builtin_trap();
    }
    if (store.ToText() != first) {
        __builtin_trap();
    }
    store.Clear();
    NonPlayerCharacter::NPCData::ResetIdentifiers();
    QueloHospitalMobile::Processes::ProcessMediator::Reset();
    return 0;
}
