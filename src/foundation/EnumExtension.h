#pragma once

#include "foundation/EnumTraits.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

/// Turns the texts that static data, saves and tutorial scripts hold back into enumeration values.
class EnumExtension {
public:
    class EnumExtensionException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    EnumExtension() = delete;

    /// The value of `T` named `name`; `type` must be `T` itself.
    template <class T>
    [[nodiscard]] static T FindEnumValue(const std::type_info& type, std::string_view name,
                                         bool caseSensitive) {
        if (std::type_index(type) != std::type_index(typeid(T))) {
            throw EnumExtensionException("Generic parameter must match type!");
        }
        if constexpr (!std::is_enum_v<T>) {
            throw EnumExtensionException("Type must be an enumeration!");
        } else {
            if (const T* found = Lookup<T>(name, caseSensitive)) {
                return *found;
            }
            throw EnumExtensionException(NotFoundMessage<T>(name));
        }
    }

    /// Shared by the lookups: the first value in ascending order whose name equals `name`, letter
    /// case ignored on both sides unless `caseSensitive`; nothing else is ignored.
    template <NamedEnum T>
    [[nodiscard]] static const T* Lookup(std::string_view name, bool caseSensitive) {
        for (const auto& entry : EnumTraits<T>::Values) {
            if (NamesEqual(entry.second, name, caseSensitive)) {
                return &entry.first;
            }
        }
        return nullptr;
    }

    template <NamedEnum T>
    [[nodiscard]] static std::string NotFoundMessage(std::string_view name) {
        return "Unable to find a value for " + std::string(name) + " in " +
               std::string(EnumTraits<T>::FullName);
    }

private:
    static bool NamesEqual(std::string_view a, std::string_view b, bool caseSensitive);
};
