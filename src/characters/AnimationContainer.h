#pragma once

#include "core/init/RawDataContainer.h"

#include <cstddef>

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile::Animation {

/// The walking paths of the characters, filled from the text resource "Config/Animations".
///
/// For now it checks the text's shape and counts its points and paths; the path queries come
/// with the characters.
class AnimationContainer final : public Container::RawDataContainer {
public:
    static AnimationContainer& Instance();

    [[nodiscard]] std::size_t PointCount() const { return points; }
    [[nodiscard]] std::size_t PathCount() const { return paths; }

protected:
    /// Reads the JSON once; fails when "animationPoints" or "animationPaths" is missing.
    void TryToInitialize() override;

private:
    friend class Engine::Single<AnimationContainer>;
    AnimationContainer() : RawDataContainer("AnimationContainer") {}

    std::size_t points = 0;
    std::size_t paths = 0;
};

/// Steps every path follower once per frame.
class AnimationController {
public:
    static AnimationController& Instance();
    void PerformAnimationStep(float deltaTime) { (void)deltaTime; }
};

}  // namespace QueloHospitalMobile::Animation
