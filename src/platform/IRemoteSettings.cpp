#include "platform/IRemoteSettings.h"

#include "platform/JsonFileRemoteSettings.h"

namespace Platform {

namespace {
IRemoteSettings* installed = nullptr;
}

IRemoteSettings& IRemoteSettings::Current() {
    static JsonFileRemoteSettings desktop;
    return installed != nullptr ? *installed : desktop;
}

void IRemoteSettings::Use(IRemoteSettings* service) {
    installed = service;
}

}  // namespace Platform
