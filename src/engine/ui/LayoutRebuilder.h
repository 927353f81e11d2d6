#pragma once

#include <cstddef>

namespace Engine {

class RectTransform;

/// Brings the layout of a tree up to date: content-size fitters first, deepest first (they
/// depend on their content), then groups and aspect fitters from the top down (children depend
/// on the sizes their parents give them).
///
/// Layout is redone only where something changed. A change to a rectangle, a layout group or
/// element, a fitter, a text or an image, an object activated or deactivated, a child added,
/// moved, reordered or destroyed, marks its layout root: the topmost of the chain of layout
/// groups above it (or the changed object itself when it has a group or fitter). The canvases
/// lay out each marked root once, before they are drawn; a canvas with nothing marked costs
/// nothing.
class LayoutRebuilder {
public:
    /// Lays out the whole tree below `root` now.
    static void Rebuild(RectTransform& root);

    /// Queues the layout root of this rectangle, if it has one, to be laid out.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out every queued root that is still live and active (and any that doing so queues).
    static void RebuildPending();
    /// Roots queued and not laid out yet.
    [[nodiscard]] static std::size_t PendingCount();

private:
    friend class RectTransform;
    /// Drops a rectangle that goes away from the queue.
    static void Forget(RectTransform& rect);
};

}  // namespace Engine
