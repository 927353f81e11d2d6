#pragma once

namespace QueloHospitalMobile::Hospital::UI {

/// What a thought bubble over a character shows: the room it was sent to, the training icon, the
/// lobby (sent away) or an angry face.
enum class ThoughtbubbleTypes { Room = 0, Training = 1, Idle = 2, Angry = 3 };

}  // namespace QueloHospitalMobile::Hospital::UI
