#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "ui/base/UIItem.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
}

namespace QueloHospitalMobile::UI {

/// One tab of a tab bar: its button activates it, and its own image shows the active or the
/// inactive background.
class Tab : public UIItem {
public:
    /// Raised by `Activate` and `Deactivate` (index, active).
    Engine::Event<int, bool> OnStateChanged;

    /// Adds the reads of the two backgrounds a tab shows, for the game's load.
    static void DeclarePictures(std::vector<std::function<void()>>& reads);

    [[nodiscard]] bool IsActive() const { return active; }
    /// Only repaints; raises nothing.
    void SetIsActive(bool value);
    int Index = 0;

    /// Nothing when active; otherwise the tab sound, then active and `OnStateChanged`.
    void Activate();
    void Deactivate();
    void Click() { Activate(); }
    void OnClick() { Activate(); }

protected:
    /// A tab without a button on its object throws a UIException.
    void OnCreate() override;

private:
    bool active = false;
};

/// The strip of tabs of a dialog: exactly one tab is active. A player's pick raises
/// `OnIndexChanged`; `SetIndex` selects silently.
class TabBar : public UIItem {
public:
    Engine::Event<int> OnIndexChanged;
    int ActiveIndex = 0;

    /// No sound, no event, no range check: an index no tab has leaves every tab inactive.
    void SetIndex(int index);
    /// The bar's handler of its tabs' `OnStateChanged`.
    void Refresh(int activeIndex, bool active);
    /// The bar's tabs still alive, in their order.
    [[nodiscard]] std::vector<Tab*> Tabs() const;

protected:
    /// Collects the active tabs below, in child order, deactivates them and activates the first.
    void OnCreate() override;

private:
    std::vector<Engine::Ref<Tab>> tabs;
};

}  // namespace QueloHospitalMobile::UI
