#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The tutorial and the daily quests: the quests saved on `Save`, ticked before the other
/// handlers of both pre-ticks and loaded on `Initialized`; the tutorial's own requests and
/// listeners when the scene starts with tutorials enabled; the question whether a tutorial runs.
void RegisterTutorial(GameWiring& wiring);

}  // namespace QueloHospitalMobile
