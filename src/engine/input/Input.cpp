#include "engine/input/Input.h"

namespace Engine {

InputState& Input::State() {
    static InputState state;
    return state;
}

}  // namespace Engine
