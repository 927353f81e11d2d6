#pragma once

#include "foundation/IInitializable.h"

namespace QueloHospitalMobile::Core {

/// Initialises once, when allowed. A failing TryToInitialize leaves it allowed, so the next
/// Initialize tries again; the caller gets a plain failure with the same message.
class SingleInitializable : public IInitializable {
public:
    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    [[nodiscard]] bool CanBeInitialized() const override { return canBeInitialized; }
    void Initialize() override;
    void EnableInitialisation() override { canBeInitialized = true; }

protected:
    virtual void TryToInitialize() = 0;
    /// Back to not allowed and not initialised, as at construction (tests reuse single instances).
    void ResetInitialisation() {
        isInitialized = false;
        canBeInitialized = false;
    }

private:
    bool isInitialized = false;
    bool canBeInitialized = false;
};

}  // namespace QueloHospitalMobile::Core
