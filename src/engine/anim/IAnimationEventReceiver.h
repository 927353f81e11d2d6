#pragma once

#include <string_view>

namespace Engine {

/// A component on an animator's object that clip events reach: `function` is the handler name
/// the clip gives (say "OnTransitionEvent"), `argument` its text. Receivers ignore names they
/// do not know.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view function, std::string_view argument) = 0;
};

}  // namespace Engine
