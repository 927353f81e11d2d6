#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedRegistry.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <vector>

namespace Engine {

class RectTransform;

/// The root of a piece of interface. A screen overlay covers the screen, drawn over the world
/// in sort order; a world-space canvas sits in the world and follows its Transform.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    [[nodiscard]] RenderMode Mode() const { return mode; }
    void SetMode(RenderMode value) { mode = value; }
    /// Higher draws later (on top) and is hit first.
    [[nodiscard]] int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    /// Screen pixels per canvas unit (from its scaler; 1 without one, and for world canvases).
    [[nodiscard]] float ScaleFactor() const { return scaleFactor; }

    /// True unless a canvas above it in the tree owns it.
    [[nodiscard]] bool IsRootCanvas() const;

    ~Canvas() override;

    /// Root canvases that are live, in the order they were enabled.
    [[nodiscard]] static const std::vector<Canvas*>& All();
    /// Every canvas on an object, live or not, in the order they were added to their objects.
    [[nodiscard]] static const std::vector<Canvas*>& Made();
    /// Root canvases in drawing order: world canvases first, then overlays by sort order
    /// (ties keep their enabling order). Hits are tested in the reverse order.
    static void InDrawOrder(std::vector<Canvas*>& out);

    /// Sizes each overlay to the screen and brings every layout that changed up to date now.
    static void ForceUpdateCanvases();
    /// Sizes this canvas (an overlay) to the screen and brings every layout that changed up to
    /// date; canvases do it each frame after the updates.
    void UpdateCanvas();

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override { UpdateCanvas(); }

private:
    /// The live canvases, in the order they were enabled.
    static OrderedRegistry<Canvas>& Registry();
    static OrderedRegistry<Canvas>& MadeList();

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;
    std::size_t registrySlot = OrderedRegistry<Canvas>::kOut;
    std::size_t madeSlot = OrderedRegistry<Canvas>::kOut;
};

}  // namespace Engine
