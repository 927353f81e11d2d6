#pragma once

#include "foundation/modules/Core/IModule.h"

namespace Orvane::Modules::Processes {

/// The timed-process module of the module registry.
class IProcessModule : public virtual Core::IModule {};

}  // namespace Orvane::Modules::Processes
