#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Cuts drawing and hits of everything below it to its own rectangle (a scroll view's viewport).
class RectMask2D final : public Component {};

}  // namespace Engine
