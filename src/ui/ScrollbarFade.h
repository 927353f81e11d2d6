#pragma once

#include "engine/core/Ref.h"
#include "ui/base/UIItem.h"

#include <string_view>

namespace Engine {
class CanvasGroup;
class Scrollbar;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

/// On a scroll view: fades its scroll bar in (0.25 a frame) while a pointer is down and out
/// (0.02 a frame) after it is released, and pushes the edge shadows in or out (0.1 a frame) by
/// whether more content lies beyond their edge. Alphas within 1e-4 of 0 or 1 land on it.
class ScrollbarFade : public UIItem {
public:
    [[nodiscard]] Engine::CanvasGroup* FadeScrollbar() const { return fadeScrollbar.Get(); }
    [[nodiscard]] Engine::CanvasGroup* BlendTop() const { return blendTop.Get(); }
    [[nodiscard]] Engine::CanvasGroup* BlendBottom() const { return blendBottom.Get(); }

protected:
    /// Finds the bar and the shadows; a failure is swallowed and it works with what it found.
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Find();
    void Fade();
    static void Move(Engine::CanvasGroup* shadow, std::string_view mode);

    Engine::Ref<Engine::CanvasGroup> fadeScrollbar;
    Engine::Ref<Engine::Scrollbar> scrollbar;
    Engine::Ref<Engine::CanvasGroup> blendTop;
    bool blendFadingTop = false;
    std::string_view blendModeTop = "in";
    Engine::Ref<Engine::CanvasGroup> blendBottom;
    bool blendFadingBottom = false;
    std::string_view blendModeBottom = "out";
    bool fading = false;
    std::string_view fadeMode = "in";
};

}  // namespace QueloHospitalMobile::UI
