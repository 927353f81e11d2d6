#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <string>

namespace QueloHospitalMobile::UI {

/// The sign-in scene's loading overlay: two turning images and the progress line.
class GPSPUI final : public Engine::Component {
public:
    /// Turns one image of the overlay a little at each step.
    class ShineRotation {
    public:
        /// Degrees per step, about the view axis.
        static constexpr float speed = -0.1f;

        ShineRotation() = default;
        explicit ShineRotation(Engine::Transform* toRotate) : toRotate(toRotate) {}

        void Rotate() const;

    private:
        Engine::Ref<Engine::Transform> toRotate;
    };

    /// The overlay of the running scene, or none.
    [[nodiscard]] static GPSPUI* Instance() { return instance; }

    /// Shows `str` as the progress line.
    void SetLoadingState(const std::string& str);

    ShineRotation shine;
    ShineRotation loading;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static GPSPUI* instance;
    Engine::Ref<Engine::Text> loadingState;
};

}  // namespace QueloHospitalMobile::UI
