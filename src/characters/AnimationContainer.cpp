#include "characters/AnimationContainer.h"

#include "engine/json/Json.h"
#include "engine/reset/ResetList.h"

#include <stdexcept>

namespace QueloHospitalMobile::Animation {

AnimationContainer& AnimationContainer::Instance() {
    static Engine::Single<AnimationContainer> instance;
    return instance.Get();
}

AnimationController& AnimationController::Instance() {
    static Engine::Single<AnimationController> instance;
    return instance.Get();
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
