#include "hospital/processes/FrameCountdown.h"

#include "core/game/Game.h"

namespace QueloHospitalMobile::Processes {

void FrameCountdown::Start(float time) {
    remainingTime = time;
    Listen(true);
}

void FrameCountdown::Stop() {
    remainingTime = 0.0f;
    Listen(false);
}

void FrameCountdown::Tick(float deltaTime) {
    remainingTime -= deltaTime;
    if (remainingTime <= 0.0f) {
        Listen(false);
        Over.Raise();
    }
}

void FrameCountdown::Listen(bool enable) {
    if (enable && !isListening) {
        preTick = Game::PreTick.Add([this](float dt) { Tick(dt); });
        tutorialPreTick = Game::TutorialPreTick.Add([this](float dt) { Tick(dt); });
        isListening = true;
    } else if (!enable && isListening) {
        preTick.Disconnect();
        tutorialPreTick.Disconnect();
        isListening = false;
    }
}

}  // namespace QueloHospitalMobile::Processes
