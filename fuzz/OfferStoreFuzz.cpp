// The saved doctor offers "storedOffers": any text reads as offers (each unreadable offer left
// out) or is refused with the store empty, never a crash; what a read list writes reads back to
// the same text.
#include "FuzzPreparation.h"

#include "characters/NPCRecords.h"
#include "commerce/offers/OfferController.h"
#include "hospital/data/HospitalData.h"
#include "hospital/processes/ProcessMediator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool Prepare() {
    Fuzzing::QuietAndStill();
    Fuzzing::RegisterProcesses();
    QueloHospitalMobile::Hospital::Data::RegisterTowerTypes();
    Fuzzing::ReadStaticData();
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
