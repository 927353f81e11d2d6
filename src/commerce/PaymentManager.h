#pragma once

#include <cstdint>

namespace QueloHospitalMobile::Payment {

/// Purchases through the store. For now it only remembers the player it was set up for; no
/// purchase can run yet.
class PaymentManager {
public:
    static PaymentManager& Instance();

    void Initialize(std::int64_t playerId);
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    [[nodiscard]] std::int64_t PlayerId() const { return playerId; }
    /// A purchase is running; pausing is refused meanwhile.
    [[nodiscard]] bool IsPurchasing() const { return isPurchasing; }
    void SetIsPurchasing(bool value) { isPurchasing = value; }

private:
    std::int64_t playerId = 0;
    bool initialized = false;
    bool isPurchasing = false;
};

}  // namespace QueloHospitalMobile::Payment
