#pragma once

#include "foundation/IInitializable.h"
#include "ui/Container.h"
#include "ui/base/UIItem.h"

namespace QueloHospitalMobile::UI {

/// The base of the panels on the HUD layer that come and go with the game's modes. A HUD item
/// initialises itself when its object is first created and then registers in `HUDContainer`;
/// one whose `Initialize` throws is not registered.
class HUDItem : public UIItem, public Core::IInitializable {
public:
    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    [[nodiscard]] bool CanBeInitialized() const override { return canBeInitialized; }
    void EnableInitialisation() override { canBeInitialized = true; }
    [[nodiscard]] bool IsOpen() const { return isOpen; }

    /// The base versions throw std::logic_error: items that open and close override them.
    virtual void Open();
    virtual void Close();

protected:
    void OnCreate() override;

    bool isInitialized = false;
    bool canBeInitialized = false;
    bool isOpen = false;
};

/// The registry of the HUD's items; items stay for the run.
class HUDContainer : public Container<HUDItem> {
public:
    static HUDContainer& Instance();
};

}  // namespace QueloHospitalMobile::UI
