#pragma once

#include "foundation/TypeName.h"

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

/// Typed flags that live for one run only, so one part of the game can leave a value that another
/// polls without either knowing the other. Nothing here is saved. Main thread only.
class RuntimePrefs {
public:
    class RuntimePrefException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    RuntimePrefs() = delete;

    /// Stores `value` under `key`; an existing key is replaced only with `autoReplace`.
    template <class T>
    static void Set(const std::string& key, T value, bool autoReplace) {
        auto& table = Prefs();
        const auto found = table.find(key);
        if (found != table.end()) {
            if (!autoReplace) {
                throw RuntimePrefException("Key already exists! " + key);
            }
            table.erase(found);
        }
        table.emplace(key, std::any(std::move(value)));
    }

    /// The stored value; a missing key takes `fallbackValue`, so the first read fixes what later
    /// reads see.
    template <class T>
    [[nodiscard]] static T Get(const std::string& key, T fallbackValue) {
        auto& table = Prefs();
        const auto found = table.find(key);
        if (found == table.end()) {
            table.emplace(key, std::any(fallbackValue));
            return fallbackValue;
        }
        if (const T* stored = std::any_cast<T>(&found->second)) {
            return *stored;
        }
        throw RuntimePrefException("Value of '" + key + "' doesn't match the required Type '" +
                                   std::string(NameOf<T>()) + "'!");
    }

    /// Empties the table. The game never does this during a run; tests start from a clean table.
    static void ClearForTests() { Prefs().clear(); }

private:
    template <class T>
    static std::string_view NameOf() {
        if constexpr (HasTypeName<T>) {
            return TypeName<T>::FullName;
        } else {
            return typeid(T).name();
        }
    }

    static std::map<std::string, std::any>& Prefs();
};
