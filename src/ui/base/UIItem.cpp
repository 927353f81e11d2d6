#include "ui/base/UIItem.h"

#include "core/resources/UIOverlay.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace QueloHospitalMobile::UI {

namespace {

using Mode = Engine::AspectRatioFitter::AspectMode;

// A side of 0 from the other side's own size and the fitter's ratio, the same rule for both
// sides: divided by the ratio when the width controls the height, multiplied when the height
// controls the width, 0 in the fitter's other modes. Reading the other side's raw size (not its
// derived one) keeps the two from asking each other.
float Derived(const Engine::AspectRatioFitter* fitter, float other) {
    if (fitter == nullptr || fitter->aspectRatio == 0.0f) {
        return 0.0f;
    }
    if (fitter->aspectMode == Mode::WidthControlsHeight) {
        return other / fitter->aspectRatio;
    }
    if (fitter->aspectMode == Mode::HeightControlsWidth) {
        return fitter->aspectRatio * other;
    }
    return 0.0f;
}

}  // namespace

UIItem::~UIItem() = default;

void UIItem::OnCreate() {}

Engine::RectTransform* UIItem::RectTransform() const {
    // Kept once found: lists read their rows' rectangles many times a frame.
    if (auto* kept = rect.Get()) {
        return kept;
    }
    auto* found = GetSceneObject().GetComponent<Engine::RectTransform>();
    rect = found;
    return found;
}

float UIItem::Width() const {
    const auto* rect = RectTransform();
    if (rect == nullptr) {
        return 0.0f;
    }
    const Engine::Vector2 size = rect->Size();
    if (size.x != 0.0f) {
        return size.x;
    }
    return size.y == 0.0f
               ? 0.0f
               : Derived(GetSceneObject().GetComponent<Engine::AspectRatioFitter>(), size.y);
}

float UIItem::Height() const {
    const auto* rect = RectTransform();
    if (rect == nullptr) {
        return 0.0f;
    }
    const Engine::Vector2 size = rect->Size();
    if (size.y != 0.0f) {
        return size.y;
    }
    return size.x == 0.0f
               ? 0.0f
               : Derived(GetSceneObject().GetComponent<Engine::AspectRatioFitter>(), size.x);
}

Engine::Vector2 UIItem::Position() const {
    const auto* rect = RectTransform();
    return rect != nullptr ? rect->AnchoredPosition() : Engine::Vector2{};
}

void UIItem::SetPosition(Engine::Vector2 value) {
    if (auto* rect = RectTransform()) {
        rect->SetAnchoredPosition(value);
    }
}

Engine::Vector3 UIItem::Scale() const {
    return GetTransform().LocalScale();
}

void UIItem::SetScale(Engine::Vector3 value) {
    GetTransform().SetLocalScale(value);
}

void UIItem::RefreshMaterials() {
    auto* overlay = GetSceneObject().GetComponent<UIOverlay>();
    if (overlay == nullptr) {
        overlay = &GetSceneObject().AddComponent<UIOverlay>();
    }
    overlay->SetMaterialsForGraphics();
}

}  // namespace QueloHospitalMobile::UI
