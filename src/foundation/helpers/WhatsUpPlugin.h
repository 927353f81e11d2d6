#pragma once

#include "engine/core/Component.h"

#include <string_view>

/// Finds and starts another installed application (a messenger to share through) by its package
/// id, through the device's application launcher.
class WhatsUpPlugin : public Engine::Component {
public:
    /// False for an application that is not installed (or an id that cannot name one); nothing
    /// is raised or logged then.
    [[nodiscard]] bool IsAppInstalled(std::string_view packageId) const;
    /// Starts the application when it is installed.
    void LaunchApp(std::string_view packageId);
};
