/*
 * Builds the two shared materials on first use and hands out the same instances from then on.
 */
#include "engine/ui/UiMaterials.h"

#include "engine/render/Material.h"

namespace Engine {

// A property set through this pointer shows in everything drawn with the shared material.
const std::shared_ptr<Material>& UiMaterials::Grey() {
    static const std::shared_ptr<Material> grey = [] {
        auto m = std::make_shared<Material>(std::string(kGreyPath));
        m->SetFloat(kGreyProperty, 1.0f);
        return m;
    }();
    return grey;
}

const std::shared_ptr<Material>& UiMaterials::Overlay() {
    static const std::shared_ptr<Material> overlay =
        std::make_shared<Material>(std::string(kOverlayPath));
    return overlay;
}

std::shared_ptr<Material> UiMaterials::Find(std::string_view path) {
    if (path == kGreyPath) {
        return Grey();
    }
    if (path == kOverlayPath) {
        return Overlay();
    }
    return nullptr;
}

// Goes by the property's value, not by identity, so other materials above 0.5 count too.
bool UiMaterials::IsGrey(const Material* material) {
    return material != nullptr && material->GetFloat(kGreyProperty) > 0.5f;
}

}  // namespace Engine
