#pragma once

#include "foundation/TypeName.h"
#include "foundation/modules/AdvancedEncryption/IAdvancedEncryptionModule.h"
#include "foundation/modules/ChecksumChecker/IChecksumCheckerModule.h"
#include "foundation/modules/Core/IModule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Orvane::Modules::SaveLoad {

/// The five kinds of value a save holds.
using SaveValue = std::variant<char, bool, std::int32_t, float, std::string>;

/// The key-value save store. `Set` and `Get` are typed; any `T` with a `TypeName` compiles, and a
/// kind other than the five is refused at run time by the store with the type's full name.
class ISaveLoadModule : public virtual Core::IModule {
public:
    [[nodiscard]] virtual bool UsesEncryption() const = 0;
    [[nodiscard]] virtual bool UsesKeyHashing() const = 0;
    virtual void UseEncryption(
        std::shared_ptr<AdvancedEncryption::IAdvancedEncryptionModule> encryption) = 0;
    virtual void UseKeyHashing(
        std::shared_ptr<ChecksumChecker::IChecksumCheckerModule> checker) = 0;

    template <class T>
    void Set(const std::string& key, const T& value) {
        SetValue(key, TypeName<T>::FullName, ToSaveValue(value));
    }

    /// The value under `key`; a missing key gives `T{}` and stores nothing.
    template <class T>
    [[nodiscard]] T Get(const std::string& key) {
        return FromSaveValue<T>(
            GetValue(key, TypeName<T>::FullName, IsSupported<T>(), std::nullopt));
    }

    /// The value under `key`; a missing key stores and returns `fallback`.
    template <class T>
    [[nodiscard]] T Get(const std::string& key, T fallback) {
        return FromSaveValue<T>(
            GetValue(key, TypeName<T>::FullName, IsSupported<T>(), ToSaveValue(fallback)));
    }

    virtual void Clear() = 0;
    virtual void Save() = 0;
    virtual void Load(const std::string& from) = 0;

protected:
    /// `value` is empty when the value's type is not one of the five kinds.
    virtual void SetValue(const std::string& key, std::string_view typeName,
                          std::optional<SaveValue> value) = 0;
    /// The value under `key`, of the kind named `typeName` (`supported` false for any other
    /// type); `fallback` is empty for the read without one. Empty for a missing key without
    /// fallback.
    virtual std::optional<SaveValue> GetValue(const std::string& key, std::string_view typeName,
                                              bool supported,
                                              std::optional<SaveValue> fallback) = 0;

private:
    template <class T>
    static constexpr bool IsSupported() {
        return std::is_same_v<T, char> || std::is_same_v<T, bool> ||
               std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
               std::is_same_v<T, std::string>;
    }

    template <class T>
    static std::optional<SaveValue> ToSaveValue(const T& value) {
        if constexpr (IsSupported<T>()) {
            return SaveValue(std::in_place_type<T>, value);
        } else {
            return std::nullopt;
        }
    }

    template <class T>
    static T FromSaveValue(const std::optional<SaveValue>& value) {
        if constexpr (IsSupported<T>()) {
            if (value) {
                if (const T* typed = std::get_if<T>(&*value)) {
                    return *typed;
                }
            }
        }
        return T{};
    }
};

}  // namespace Orvane::Modules::SaveLoad
