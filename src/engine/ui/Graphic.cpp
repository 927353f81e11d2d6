/*
 * Works out the colour a graphic ends up with and, unless a subclass overrides Draw, paints its
 * rectangle as one untextured quad. A material stays shared until GetMaterialInstance copies it,
 * and FinalColor reads whichever one is held, so tint changes on the copy show at the next draw.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace Engine {

void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    material = std::move(value);
    // The incoming material may be shared, so the next GetMaterialInstance call has to copy it
    // before handing it out for changes.
    ownsMaterial = false;
}

Material& Graphic::GetMaterialInstance() {
    if (!ownsMaterial) {
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        ownsMaterial = true;
    }
    return *material;
}

void Graphic::MarkLayoutChanged() const {
    if (RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetSceneObject());
}

bool Graphic::HitsLocalPoint(Vector2 /*local*/) const {
    return true;
}

Color Graphic::FinalColor(const UiDrawContext& context) const {
    Color c = color;
    if (material) {
        c = c * material->Tint();
        if (material->Greyscale()) {
            // Taken after the tint, so the tint darkens the grey but leaves no hue: pure red
            // becomes 0.299 in all three channels, with alpha kept.
            const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c = {l, l, l, c.a};
        }
    }
    c.a *= context.alpha;
    return c;
}

void Graphic::Draw(Draw2D& target, const UiDrawContext& context) const {
    const RectTransform* rect = GetRectTransform();
    const Color c = FinalColor(context);
    if (rect == nullptr || c.a <= 0.0f) {
        return;
    }
    const auto w = rect->GetWorldCorners();
    const std::array<Vector2, 4> corners = {context.ToScreen(w[0]), context.ToScreen(w[1]),
                                            context.ToScreen(w[2]), context.ToScreen(w[3])};
    target.DrawQuad(corners, nullptr, {Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}},
                    c);
}

}  // namespace Engine
