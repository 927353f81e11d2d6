/*
 * Builds the one shared InputState on first use, its reset given to JoinReset.
 */
#include "engine/input/Input.h"

#include "engine/reset/ResetList.h"

namespace Engine {

InputState& Input::State() {
    static InputState state;
    static const JoinReset joined([] { state.Reset(); });
    return state;
}

}  // namespace Engine
