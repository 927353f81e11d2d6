#pragma once

namespace QueloHospitalMobile::Core {

/// Something the game controller initialises frame by frame until it reports success.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool CanBeInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void EnableInitialisation() = 0;
};

}  // namespace QueloHospitalMobile::Core
