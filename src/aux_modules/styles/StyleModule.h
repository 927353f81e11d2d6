#pragma once

#include "aux_modules/styles/IStyleModule.h"
#include "aux_modules/styles/StyleRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Component;
}

namespace Orvane::Modules::Styles {

/// Applies the styles of one style sheet: a style's values are written into the members of
/// the same name on the components of a scene object whose kind the style names (through the
/// members listed in `StyleMembers`). Code that wants styles applied makes the module from a
/// sheet and registers it with `ModuleManager::RegisterModule<IStyleModule>`; `StyleBehaviour`
/// finds it there. Main thread only.
class StyleModule final : public IStyleModule {
public:
    /// Reads the style sheet; StyleException for a malformed one. A blank text or "null" gives
    /// a module without a sheet.
    explicit StyleModule(std::string_view json);

    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}

    /// Applies the named style to the object's own components (not its children). A value
    /// that cannot be applied is logged as a warning and the others still are. StyleException
    /// without a sheet or for an unknown style. The in-editor flag is not used.
    void ApplyStyleOnSceneObject(const std::string& styleName, Engine::SceneObject& g,
                                 bool inEditor) override;

    [[nodiscard]] const std::optional<StyleContainer>& Styles() const { return styles; }

    /// The object as T when it is one, else none.
    template <class T>
    [[nodiscard]] static T* DynamicCast(Engine::Component* object) {
        return dynamic_cast<T*>(object);
    }

private:
    std::optional<StyleContainer> styles;
};

}  // namespace Orvane::Modules::Styles
