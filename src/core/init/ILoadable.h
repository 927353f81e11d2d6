#pragma once

namespace QueloHospitalMobile::Core {

/// A part of the game whose state is read from the save store.
class ILoadable {
public:
    virtual ~ILoadable() = default;

    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
};

}  // namespace QueloHospitalMobile::Core
