#pragma once

// The widget base now lives in ui/base, below the world view's pins.
#include "ui/base/UIItem.h"  // IWYU pragma: export
