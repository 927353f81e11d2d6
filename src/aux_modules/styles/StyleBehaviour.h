#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Orvane::Modules::Styles {

/// Applies a style to its own scene object when it is created, through the style module
/// registered under `IStyleModule`; with none registered, or with the style name "default", it
/// does nothing. Failures of the style are swallowed.
class StyleBehaviour : public Engine::Component {
public:
    std::string StyleName = "default";

    virtual void RefreshStyle();

protected:
    void OnCreate() override { RefreshStyle(); }
};

}  // namespace Orvane::Modules::Styles
