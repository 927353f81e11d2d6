/*
 * Names the operating system and describes the app stores. AppStore decides between Amazon and
 * Google by device model alone; Apple's entry is reached only through AppleStore.
 */
#include "foundation/helpers/OsAndStoreHelper.h"

#include "engine/io/Settings.h"

namespace Orvane::Helper {

const AppStoreObject& OsAndStoreHelper::AmazonStore() {
    // Built on the first call and kept, so the setting must be loaded by then; later changes to it
    // are not seen. The other two stores work the same way.
    static const AppStoreObject store{"amazon", Engine::Settings::GetString("storeUrlAmazon"),
                                      "amzn://"};
    return store;
}

const AppStoreObject& OsAndStoreHelper::AppleStore() {
    static const AppStoreObject store{"apple", Engine::Settings::GetString("storeUrlApple"),
                                      "itms-apps://"};
    return store;
}

const AppStoreObject& OsAndStoreHelper::GoogleStore() {
    static const AppStoreObject store{"google", Engine::Settings::GetString("storeUrlGoogle"),
                                      "market://"};
    return store;
}

std::string_view OsAndStoreHelper::OS(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::IPhonePlayer:
            return IOS;
        case Engine::RuntimePlatform::WindowsPlayer:
            return Windows;
        // Any other platform, an editor or desktop included, counts as Android.
        default:
            return Android;
    }
}

const AppStoreObject& OsAndStoreHelper::AppStore(std::string_view deviceModel) {
    return deviceModel.find("Amazon") != std::string_view::npos ? AmazonStore() : GoogleStore();
}

}  // namespace Orvane::Helper
