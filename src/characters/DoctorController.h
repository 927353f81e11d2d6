#pragma once

#include "core/init/ILoadable.h"

#include <string>

namespace NonPlayerCharacter {

/// The registry of hired doctors, saved under "DoctorController".
///
/// For now it reads its saved record and keeps it unchanged until doctors can be hired.
class DoctorController final : public QueloHospitalMobile::Core::ILoadable {
public:
    static DoctorController& Instance();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    void Load() override;
    [[nodiscard]] const std::string& Record() const { return record; }

private:
    std::string record;
    bool isLoaded = false;
};

}  // namespace NonPlayerCharacter
