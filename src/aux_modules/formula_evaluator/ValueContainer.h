#pragma once

#include "aux_modules/formula_evaluator/FormulaExceptions.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::FormulaEvaluator {

/// Items by exact name; the container owns them and never replaces one.
template <class T>
class ValueContainer {
public:
    /// Enters the item; ValueContainerException when the name is taken (the item is dropped).
    T& Add(const std::string& name, std::unique_ptr<T> item) {
        auto [it, added] = definitions.try_emplace(name);
        if (!added) {
            throw ValueContainerException("Definition " + name + " is already in the container!");
        }
        it->second = std::move(item);
        return *it->second;
    }
    [[nodiscard]] bool Contains(std::string_view name) const {
        return definitions.find(name) != definitions.end();
    }
    /// Is this very item stored.
    [[nodiscard]] bool Contains(const T* item) const {
        for (const auto& [name, stored] : definitions) {
            if (stored.get() == item) {
                return true;
            }
        }
        return false;
    }
    /// ValueContainerException for a missing name.
    [[nodiscard]] T& Get(std::string_view name) const {
        const auto it = definitions.find(name);
        if (it == definitions.end()) {
            throw ValueContainerException("Definition " + std::string(name) + " doesn't exist!");
        }
        return *it->second;
    }
    /// The item of that name, or none.
    [[nodiscard]] T* Find(std::string_view name) const {
        const auto it = definitions.find(name);
        return it != definitions.end() ? it->second.get() : nullptr;
    }
    [[nodiscard]] std::vector<T*> Values() const {
        std::vector<T*> items;
        items.reserve(definitions.size());
        for (const auto& [name, stored] : definitions) {
            items.push_back(stored.get());
        }
        return items;
    }
    void RemoveAll() { definitions.clear(); }
    [[nodiscard]] std::size_t Size() const { return definitions.size(); }

private:
    std::map<std::string, std::unique_ptr<T>, std::less<>> definitions;
};

}  // namespace Orvane::Modules::FormulaEvaluator
