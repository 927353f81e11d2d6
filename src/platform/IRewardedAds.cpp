/*
 * Reads the game's advert id from the settings and hands out the advert service: the installed
 * one, or else a desktop one.
 */
#include "platform/IRewardedAds.h"

#include "engine/io/Settings.h"
#include "engine/reset/ResetList.h"
#include "platform/DesktopRewardedAds.h"

namespace Platform {

namespace {
IRewardedAds* installed = nullptr;
const Engine::JoinReset uninstall([] { installed = nullptr; });
}  // namespace

std::string IRewardedAds::ConfiguredGameId() {
    return Engine::Settings::GetString(kGameIdSetting, "");
}

IRewardedAds& IRewardedAds::Current() {
    // Initialised on the first call, even while another service is installed.
    static Engine::Single<DesktopRewardedAds> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void IRewardedAds::Use(IRewardedAds* service) {
    installed = service;
}

}  // namespace Platform
