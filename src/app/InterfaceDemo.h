#pragma once

#include "engine/core/Component.h"

namespace Quelo {

/// Shows the information dialog of the scene "DemoInterface" as the game shows it when the
/// player lacks coins: once the translations are read, the prompt for 1 250 soft currency opens.
class InterfaceDemo final : public Engine::Component {
public:
    /// Makes "InterfaceDemo" known to scene files.
    static void Register();

protected:
    void OnUpdate() override;

private:
    bool shown = false;
};

}  // namespace Quelo
