/*
 * Decides which web addresses may be opened and passes the accepted ones to the engine, through an
 * installed browser or else the desktop one.
 */
#include "platform/IBrowser.h"

#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

namespace Platform {

namespace {
IBrowser* installed = nullptr;
const Engine::JoinReset uninstall([] { installed = nullptr; });
constexpr std::size_t kMaxUrl = 2000;
}  // namespace

bool IBrowser::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrl) {
        return false;
    }
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == ':') {
        return false;  // no host
    }
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

IBrowser& IBrowser::Current() {
    static Engine::Single<DesktopBrowser> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void IBrowser::Use(IBrowser* browser) {
    installed = browser;
}

bool DesktopBrowser::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Engine::Log::Warning("Not opening an address that is not a plain http or https address");
        return false;
    }
    return Engine::Application::OpenURL(url);
}

}  // namespace Platform
