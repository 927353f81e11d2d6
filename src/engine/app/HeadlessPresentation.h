#pragma once

#include "engine/app/IPresentation.h"

namespace Engine {

/// No window, no picture: frames run as fast as they can with a fixed delta.
class HeadlessPresentation final : public IPresentation {
public:
    bool PollEvents() override { return true; }
    void Render() override {}
    void SetVSync(bool) override {}
    [[nodiscard]] bool IsHeadless() const override { return true; }
};

}  // namespace Engine
