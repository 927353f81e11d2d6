/*
 * Tracks canvases in two lists, the enabled ones and those attached to an object, and fits root
 * overlays to the screen. UpdateCanvas runs on enabling, at each late update and through
 * ForceUpdateCanvases; it sets scale, transform and root rectangle first and then has pending
 * layouts rebuilt, so these see the new size. InDrawOrder filters and sorts the enabled list for
 * callers that need the stacking.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

OrderedRegistry<Canvas>& Canvas::Registry() {
    static OrderedRegistry<Canvas> canvases(
        [](Canvas& c) -> std::size_t& { return c.registrySlot; });
    return canvases;
}

OrderedRegistry<Canvas>& Canvas::MadeList() {
    // Never freed: a canvas freed at exit after the static objects still leaves it.
    static auto* made =
        new OrderedRegistry<Canvas>([](Canvas& c) -> std::size_t& { return c.madeSlot; });
    return *made;
}

Canvas::~Canvas() {
    // Done here and not in OnDisable, so that a disabled canvas stays listed in Made.
    MadeList().Remove(*this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry().Items();
}

const std::vector<Canvas*>& Canvas::Made() {
    return MadeList().Items();
}

void Canvas::OnAttached() {
    Component::OnAttached();
    MadeList().Add(*this);
}

void Canvas::OnEnable() {
    Registry().Add(*this);
    UpdateCanvas();
}

void Canvas::OnDisable() {
    Registry().Remove(*this);
}

// Only active and enabled canvases above count, so switching off an outer canvas makes the nested
// one a root.
bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = GetSceneObject().Parent(); o != nullptr; o = o->Parent()) {
        const Canvas* c = o->GetComponent<Canvas>();
        if (c != nullptr && c->IsActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

void Canvas::InDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry().Items()) {
        // OnEnable registers nested canvases too, so the roots have to be picked out here.
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->IsRootCanvas()) {
            out.push_back(c);
        }
    }
    // An overlay of order 0, a world canvas of order 5 and an overlay of order -1 come out as
    // world 5, overlay -1, overlay 0.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->mode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->mode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) {
            return !aOverlay;
        }
        return a->sortingOrder < b->sortingOrder;
    });
}

void Canvas::UpdateCanvas() {
    if (mode == RenderMode::WorldSpace) {
        // A world canvas follows its Transform; its rectangles are placed as they change.
        scaleFactor = 1.0f;
        LayoutRebuilder::RebuildPending();
        return;
    }
    RectTransform* rect = RectTransform::Of(GetSceneObject());
    // A nested overlay is not sized and keeps the scaleFactor it had; its pending layouts are
    // still rebuilt below.
    if (rect != nullptr && IsRootCanvas()) {
        const Vector2 screen{static_cast<float>(Screen::Width()),
                             static_cast<float>(Screen::Height())};
        const CanvasScaler* scaler = GetComponent<CanvasScaler>();
        scaleFactor = scaler != nullptr ? scaler->ScaleFor(screen) : 1.0f;
        // A 1600 x 1200 screen at scale 2 gives a canvas of 800 x 600 units, centred at pixel
        // (800, 600), with its area starting at (-400, -300).
        const Vector2 size = screen / scaleFactor;
        // The canvas's own space is the screen's, in canvas units, centred on the screen.
        Transform& t = GetTransform();
        const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        // This runs every frame, so transform and anchors are written only when they differ from
        // the wanted values.
        if (t.Position() != centre) {
            t.SetPosition(centre);
        }
        const Vector3 scale{scaleFactor, scaleFactor, 1.0f};
        if (t.LocalScale() != scale) {
            t.SetLocalScale(scale);
        }
        if (rect->AnchorMin() != Vector2::Zero() || rect->AnchorMax() != Vector2::One() ||
            rect->SizeDelta() != Vector2::Zero() || rect->Pivot() != Vector2{0.5f, 0.5f}) {
            rect->SetAnchors(Vector2::Zero(), Vector2::One());
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(Vector2::Zero());
        }
        const Rect area{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        rect->SetRootArea(area);
    }
    LayoutRebuilder::RebuildPending();
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Registry().Items()) {
        if (c->IsAlive() && c->IsActiveAndEnabled()) {
            c->UpdateCanvas();
        }
    }
}

}  // namespace Engine
