#include "characters/AnimationContainer.h"

#include "engine/json/Json.h"

#include <stdexcept>

namespace QueloHospitalMobile::Animation {

AnimationContainer& AnimationContainer::Instance() {
    static AnimationContainer instance;
    return instance;
}

AnimationController& AnimationController::Instance() {
    static AnimationController instance;
    return instance;
}

void AnimationContainer::TryToInitialize() {
    const Engine::JsonValue json = Engine::Json::Parse(RawData(), "Config/Animations");
    const auto pointList = json.find("animationPoints");
    const auto pathList = json.find("animationPaths");
    if (pointList == json.end() || !pointList->is_array() || pathList == json.end() ||
        !pathList->is_array()) {
        throw std::runtime_error(
            "[AnimationContainer: Config/Animations has no animationPoints or animationPaths]");
    }
    points = pointList->size();
    paths = pathList->size();
}

}  // namespace QueloHospitalMobile::Animation
