#pragma once

#include "foundation/modules/SaveLoad/ISaveLoadModule.h"

namespace Orvane::Modules::SaveLoad {

/// A save store that also keeps a backup copy of the save file.
class ISaveLoadAndBackupModule : public virtual ISaveLoadModule {
public:
    virtual void LoadBackup() = 0;
};

}  // namespace Orvane::Modules::SaveLoad
