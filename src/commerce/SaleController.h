#pragma once

#include "core/init/ILoadable.h"

namespace QueloHospitalMobile::Offers {

/// Timed sales. For now it loads and ticks without starting any sale.
class SaleController final : public Core::ILoadable {
public:
    static SaleController& Instance();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    void Load() override { isLoaded = true; }
    void Tick(float deltaTime) { (void)deltaTime; }

private:
    bool isLoaded = false;
};

}  // namespace QueloHospitalMobile::Offers
