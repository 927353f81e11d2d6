#pragma once

namespace QueloHospitalMobile::Core {

/// The initialisation contract the game controller drives frame by frame: an entry is asked to
/// `Initialize` until it reports `IsInitialized`. Kept here, below the game core, because the
/// foundation's object-template holder implements it too.
class IInitializable {
public:
    virtual ~IInitializable() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool CanBeInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void EnableInitialisation() = 0;
};

}  // namespace QueloHospitalMobile::Core
