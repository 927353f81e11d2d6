#pragma once

#include "platform/IBrowser.h"

#include <string>
#include <vector>

namespace Platform {

/// A browser for tests: every address the game asks to open is recorded; the openable ones
/// report success.
class RecordingBrowser final : public IBrowser {
public:
    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return IsOpenableUrl(url);
    }

    std::vector<std::string> opened;
};

}  // namespace Platform
