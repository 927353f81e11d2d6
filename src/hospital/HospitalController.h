#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QueloHospitalMobile::Hospital {

class Hospital;

/// The tower's controller: builds the tower once the game has loaded and tells when it stands.
/// The single instance registers itself when created; a second one destroys itself.
///
/// For now the tower is only the "Prefabs/Hospital" template: building it places the template
/// and marks the saved characters as created.
class HospitalController final : public Engine::Component {
public:
    [[nodiscard]] static HospitalController* Instance() { return instance; }

    /// Loads the tower template once (InitialisationException when it is missing) and, unless
    /// the tower stands already, starts building it. A second call while building does nothing.
    void Initialize();
    [[nodiscard]] bool IsInitializing() const { return isInitializing; }
    [[nodiscard]] bool IsInitialized() const { return isInitialized; }
    /// The tower once it exists, otherwise none.
    [[nodiscard]] Hospital* Active() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine Build();

    static inline HospitalController* instance = nullptr;
    Engine::Ref<Engine::SceneObject> tower;
    bool loadedTemplate = false;
    bool isInitializing = false;
    bool isInitialized = false;
};

}  // namespace QueloHospitalMobile::Hospital
