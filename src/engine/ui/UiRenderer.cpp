/*
 * Walks each canvas's object tree and draws its graphics with the alpha, style and clip that apply
 * at that point. Both passes first finish pending layout, then fetch the canvases in draw order
 * and pick those of their own mode. Alpha travels down as an argument, while style and clip are
 * state on the target that DrawTree must restore before it returns.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace Engine {

namespace {
// Both passes fill and walk this one list, so a pass must not start while another is still looping
// over it.
std::vector<Canvas*>& Order() {
    static std::vector<Canvas*> order;  // reused so drawing does not allocate once warm
    return order;
}
}  // namespace

void UiRenderer::DrawTree(Draw2D& target, SceneObject& object, float alpha,
                          const std::function<Vector3(Vector3)>* project) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled()) {
        // A group of alpha 0.5 under an inherited 0.5 gives 0.25, or 0.5 when it ignores its
        // parents.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    if (alpha <= 0.0f) {
        return;  // nothing below can show
    }
    const UiDrawContext context{alpha, project};
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* g = dynamic_cast<const Graphic*>(&object.GetComponentAt(i));
        if (g != nullptr && g->IsAlive() && g->IsActiveAndEnabled()) {
            // Most graphics have no material; the style is switched only around those that do.
            const Material* material = g->GetMaterial().get();
            const DrawStyle style = material != nullptr ? material->Style() : DrawStyle{};
            if (style != DrawStyle{}) {
                target.SetStyle(style);
            }
            g->Draw(target, context);
            // Back to the default, because the next graphic sets a style only if its own differs
            // from it.
            if (style != DrawStyle{}) {
                target.SetStyle(DrawStyle{});
            }
        }
    }
    // The clip starts after the object's own graphics, so a mask cuts its children but not itself.
    // It is the upright box around the corners, so a rotated mask clips to more than its own
    // shape.
    bool clipped = false;
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>();
        mask != nullptr && mask->Enabled()) {
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            const auto b = UiGeometry::Bounds(UiGeometry::ScreenCorners(*rect, project));
            target.PushClip(Rect{b[0], b[1], b[2], b[3]});
            clipped = true;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        DrawTree(target, object.GetChild(i), alpha, project);
    }
    // Pops only what this call pushed; an enabled mask without a RectTransform pushes nothing.
    if (clipped) {
        target.PopClip();
    }
}

void UiRenderer::DrawWorldCanvases(Draw2D& target, const std::function<Vector3(Vector3)>& project) {
    if (!project) {
        return;
    }
    LayoutRebuilder::RebuildPending();  // what changed after the canvases' own update
    Canvas::InDrawOrder(Order());
    for (Canvas* c : Order()) {
        if (c->Mode() == Canvas::RenderMode::WorldSpace) {
            DrawTree(target, c->GetSceneObject(), 1.0f, &project);
        }
    }
}

void UiRenderer::DrawScreenCanvases(Draw2D& target) {
    LayoutRebuilder::RebuildPending();
    Canvas::InDrawOrder(Order());
    for (Canvas* c : Order()) {
        if (c->Mode() == Canvas::RenderMode::ScreenSpaceOverlay) {
            // No projection: an overlay's world coordinates already are screen pixels.
            DrawTree(target, c->GetSceneObject(), 1.0f, nullptr);
        }
    }
}

}  // namespace Engine
