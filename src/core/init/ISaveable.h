#pragma once

namespace QueloHospitalMobile::Core {

/// A part of the game whose state is written to the save store.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    [[nodiscard]] virtual bool IsSaved() const = 0;
    virtual void Save() = 0;
};

}  // namespace QueloHospitalMobile::Core
