#pragma once

#include <memory>
#include <string_view>

namespace Engine {

class Material;

/// The interface's two shared special materials: grey ("Materials/UIBlackWhite": pictures
/// drawn in shades of grey) and overlay ("Materials/UIOverlay": drawn over the world).
class UiMaterials {
public:
    static constexpr std::string_view kGreyPath = "Materials/UIBlackWhite";
    static constexpr std::string_view kOverlayPath = "Materials/UIOverlay";
    /// Marks a material as drawing its pictures in grey.
    static constexpr std::string_view kGreyProperty = "_Grey";

    [[nodiscard]] static const std::shared_ptr<Material>& Grey();
    [[nodiscard]] static const std::shared_ptr<Material>& Overlay();
    /// One of the two by resource path; nullptr for any other path.
    [[nodiscard]] static std::shared_ptr<Material> Find(std::string_view path);
    [[nodiscard]] static bool IsGrey(const Material* material);
};

}  // namespace Engine
