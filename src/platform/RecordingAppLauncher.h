#pragma once

#include "platform/IAppLauncher.h"

#include <set>
#include <string>
#include <vector>

namespace Platform {

/// A launcher for tests: the applications in `installed` are there, and every launch asked for
/// is recorded (whether or not the application is installed).
class RecordingAppLauncher final : public IAppLauncher {
public:
    [[nodiscard]] bool IsAppInstalled(std::string_view packageId) const override;
    bool LaunchApp(std::string_view packageId) override;

    std::set<std::string, std::less<>> installed;
    std::vector<std::string> launched;
};

}  // namespace Platform
