#include "core/init/RawDataContainer.h"

namespace QueloHospitalMobile::Container {

void RawDataContainer::SetRawData(std::string text) {
    rawData = std::move(text);
    for (const auto& handler : std::vector<RawDataDelegate>(OnChanged)) {
        handler(*this);
    }
    EnableInitialisation();
}

}  // namespace QueloHospitalMobile::Container
