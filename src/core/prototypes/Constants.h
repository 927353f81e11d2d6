#pragma once

#include "core/prototypes/Constant.h"
#include "core/prototypes/Prototypes.h"
#include "foundation/IInitializable.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile::Prototype {

/// The named tuning numbers of the table Constants, completed by a few compiled-in defaults.
class Constants : public Core::IInitializable {
public:
    using ConstantsCollection = Collection<Constant>;

    class ConstantsException : public std::runtime_error {
    public:
        explicit ConstantsException(const std::string& message) : std::runtime_error(message) {}
    };

    static Constants& Instance();

    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    [[nodiscard]] bool CanBeInitialized() const override { return canBeInitialized; }
    /// Reads the table; the first row of a name wins.
    void Initialize() override;
    void EnableInitialisation() override { canBeInitialized = true; }

    /// The value of the named constant (exact name); fails when there is none.
    [[nodiscard]] float Get(std::string_view name) const;
    /// The named constant as a whole amount, truncated toward zero; fails like `Get` when the
    /// name is missing, and when the value lies beyond the range of int.
    [[nodiscard]] int GetInt(std::string_view name) const;
    [[nodiscard]] bool Contains(std::string_view name) const;

    /// Back to the state of a fresh start; for tests and tools.
    void Reset();

private:
    friend class Engine::Single<Constants>;
    Constants() = default;

    bool isInitialized = false;
    bool canBeInitialized = false;
    std::map<std::string, Constant, std::less<>> values;
};

}  // namespace QueloHospitalMobile::Prototype
