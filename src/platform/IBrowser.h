#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// The device's web browser, for the game's links (legal pages, support, store page, news).
class IBrowser {
public:
    virtual ~IBrowser() = default;

    /// Opens the address; false when it was refused or nothing could be started.
    virtual bool Open(std::string_view url) = 0;

    /// Addresses the game opens: http or https, a host, at most 2,000 characters, no blanks
    /// and no control characters. Anything else came from outside and is not opened.
    [[nodiscard]] static bool IsOpenableUrl(std::string_view url);

    /// The browser the game uses: the desktop form unless a test installed another.
    [[nodiscard]] static IBrowser& Current();
    /// Installs `browser` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(IBrowser* browser);
};

/// The desktop's browser through the engine's address opener (xdg-open, started without a
/// shell, the address its one argument).
class DesktopBrowser final : public IBrowser {
public:
    bool Open(std::string_view url) override;
};

}  // namespace Platform
