/*
 * Stores a container's text and notifies its listeners before initialisation is allowed.
 */
#include "core/init/RawDataContainer.h"

namespace QueloHospitalMobile::Container {

void RawDataContainer::SetRawData(std::string text) {
    rawData = std::move(text);
    if (!OnChanged.Empty()) {
        OnChanged.Raise(*this);
    }
    EnableInitialisation();
}

}  // namespace QueloHospitalMobile::Container
