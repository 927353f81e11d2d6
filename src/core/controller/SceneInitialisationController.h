#pragma once

#include "core/init/SingleInitializable.h"

#include <string>

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile {

/// The one entry of the game controller's build list: finishes the scene once the tower stands.
class SceneInitialisationController final : public Core::SingleInitializable {
public:
    /// The single instance, allowed to initialise from the start.
    static SceneInitialisationController& Instance();

    [[nodiscard]] std::string ToString() const { return "SceneInitialisationController"; }

protected:
    /// Loads the medicine stock, checks the tower stands, computes the camera's zoom positions
    /// and initialises the template holder on "UI" when the scene has one.
    void TryToInitialize() override;

private:
    friend class Engine::Single<SceneInitialisationController>;
    SceneInitialisationController() { EnableInitialisation(); }
};

}  // namespace QueloHospitalMobile
