#pragma once

#include "engine/io/Application.h"

#include <string>
#include <string_view>

namespace Orvane::Helper {

/// An app store: its name, web root and link scheme.
struct AppStoreObject {
    std::string Name;
    std::string Url;
    std::string Scheme;
};

/// The operating system's name and the device's app store.
class OsAndStoreHelper {
public:
    OsAndStoreHelper() = delete;

    static constexpr std::string_view Android = "android";
    static constexpr std::string_view IOS = "ios";
    static constexpr std::string_view Windows = "windows";

    /// The stores; each web root comes from the settings "storeUrlAmazon", "storeUrlApple" and
    /// "storeUrlGoogle" (empty when unset).
    [[nodiscard]] static const AppStoreObject& AmazonStore();
    [[nodiscard]] static const AppStoreObject& AppleStore();
    [[nodiscard]] static const AppStoreObject& GoogleStore();

    /// "ios" on the iPhone, "windows" on Windows, "android" everywhere else.
    [[nodiscard]] static std::string_view OS(Engine::RuntimePlatform platform);
    [[nodiscard]] static std::string_view OS() { return OS(Engine::Application::Platform()); }

    /// The Amazon store when the device model contains "Amazon" (letter case counts), otherwise
    /// the Google store.
    [[nodiscard]] static const AppStoreObject& AppStore(std::string_view deviceModel);
};

}  // namespace Orvane::Helper
