#pragma once

#include "foundation/modules/Core/IModule.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Orvane::Modules::Styles {

/// Applies the named styles of a style sheet to scene objects.
class IStyleModule : public virtual Core::IModule {
public:
    virtual void ApplyStyleOnSceneObject(const std::string& styleName, Engine::SceneObject& g,
                                         bool inEditor) = 0;
};

}  // namespace Orvane::Modules::Styles
