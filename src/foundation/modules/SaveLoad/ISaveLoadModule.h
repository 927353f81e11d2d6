#pragma once

#include "foundation/modules/Checksum/IChecksumCheckerModule.h"
#include "foundation/modules/Core/IModule.h"
#include "foundation/modules/Encryption/IAdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/SaveValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Modules::SaveLoad {

/// The key-value save store. `Set` and `Get` are typed: any `T` compiles, and a type other than
/// the five save kinds reaches the store with no value, which refuses it naming the type.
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
        SetValue(key, SaveTypeName<T>(), ToSaveValue(value));
    }

    /// The value under `key`; a missing key gives `T{}` and stores nothing.
    template <class T>
    [[nodiscard]] T Get(const std::string& key) {
        return FromSaveValue<T>(GetValue(key, SaveTypeName<T>(), kIsSaveType<T>, std::nullopt));
    }

    /// The value under `key`; a missing key stores and returns `fallback`.
    template <class T>
    [[nodiscard]] T Get(const std::string& key, const T& fallback) {
        return FromSaveValue<T>(
            GetValue(key, SaveTypeName<T>(), kIsSaveType<T>, ToSaveValue(fallback)));
    }

    virtual void Clear() = 0;
    virtual void Save() = 0;
    virtual void Load(const std::string& from) = 0;

protected:
    /// `value` is empty when the value's type is not one of the five kinds.
    virtual void SetValue(const std::string& key, std::string_view typeName,
                          std::optional<SaveValue> value) = 0;
    /// The value under `key` of the kind named `typeName` (`supported` is false for any other
    /// type); `fallback` is empty for the read without one. Empty for a missing key read without
    /// a fallback.
    virtual std::optional<SaveValue> GetValue(const std::string& key, std::string_view typeName,
                                              bool supported,
                                              std::optional<SaveValue> fallback) = 0;

private:
    template <class T>
    static std::optional<SaveValue> ToSaveValue(const T& value) {
        if constexpr (kIsSaveType<T>) {
            return SaveValue(std::in_place_type<T>, value);
        } else {
            return std::nullopt;
        }
    }

    template <class T>
    static T FromSaveValue(const std::optional<SaveValue>& value) {
        if constexpr (kIsSaveType<T>) {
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
