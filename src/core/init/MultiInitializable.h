#pragma once

#include "foundation/IInitializable.h"

#include <vector>

namespace QueloHospitalMobile::Core {

/// Initialises a list of children in order. A failing child is logged and stops the pass; the
/// composite then reports itself not initialised (without raising) and walks the list again on
/// the next call, where children that are already initialised return at once.
class MultiInitializable : public IInitializable {
public:
    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    [[nodiscard]] bool CanBeInitialized() const override { return canBeInitialized; }
    void Initialize() override;
    void EnableInitialisation() override { canBeInitialized = true; }

protected:
    /// Children are not owned; each is a single instance that outlives the composite.
    std::vector<IInitializable*> toInitialize;

private:
    bool isInitialized = false;
    bool canBeInitialized = false;
};

}  // namespace QueloHospitalMobile::Core
