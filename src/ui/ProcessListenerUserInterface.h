#pragma once

// The process-listening widget now lives in ui/base, below the world view's pins.
#include "ui/base/ProcessListenerUserInterface.h"  // IWYU pragma: export
