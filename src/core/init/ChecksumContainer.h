#pragma once

#include "core/init/ProtectedDataContainer.h"
#include "foundation/modules/Checksum/IChecksumCheckerModule.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile::Container {

/// Holds the checksum table that every protected container is checked against.
class ChecksumContainer final : public ProtectedDataContainer {
public:
    class ChecksumContainerException : public std::runtime_error {
    public:
        explicit ChecksumContainerException(const std::string& message)
            : std::runtime_error(message) {}
    };

    /// The single container, named "Checksums_encrypted", made on first use.
    static ChecksumContainer& Instance();

    /// The checker every protected container's check uses; none until this container's text
    /// has been decrypted. Fetched from the module registry then, and re-fetched on each use so
    /// a module that was unregistered reads as none.
    [[nodiscard]] static Orvane::Modules::ChecksumChecker::IChecksumCheckerModule* Checker();

    /// Adds a container to verify together, unless it is listed already.
    void Add(RawDataContainer* container);
    /// Every listed container's loaded text is valid for its name (true with none).
    [[nodiscard]] bool AreAllValid() const;

protected:
    void TryToInitialize() override {}
    void InitializeAfterDecrypt() override;

private:
    friend class Engine::Single<ChecksumContainer>;
    ChecksumContainer() : ProtectedDataContainer("Checksums_encrypted") {}

    std::vector<RawDataContainer*> toCheck;
    static bool hasChecker;
};

}  // namespace QueloHospitalMobile::Container
