#include "platform/IAnalytics.h"

#include "engine/reset/ResetList.h"

namespace Platform {

namespace {

/// No analytics service on this desktop: what the game reports goes nowhere (the game writes
/// its own log lines).
class DesktopAnalytics final : public IAnalytics {
public:
    void CustomEvent(const std::string&, const Parameters&) override {}
    void SetUserId(const std::string&) override {}
    void Transaction(const std::string&, double, const std::string&) override {}
};

IAnalytics* installed = nullptr;
const Engine::JoinReset uninstall([] { installed = nullptr; });

}  // namespace

IAnalytics& IAnalytics::Current() {
    static Engine::Single<DesktopAnalytics> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void IAnalytics::Use(IAnalytics* service) {
    installed = service;
}

}  // namespace Platform
