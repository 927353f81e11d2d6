#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace Orvane::Extensions {

/// The maker's array helpers. A two-dimensional array is a vector of rows, filled row by row,
/// each row from column 0.
class ArrayExtensions {
public:
    ArrayExtensions() = delete;

    /// Calls `action` with each element, or with each element and its index.
    template <class T, class F>
    static std::vector<T>& ForEach(std::vector<T>& array, F&& action) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            if constexpr (std::is_invocable_v<F&, T&, int>) {
                action(array[i], static_cast<int>(i));
            } else {
                action(array[i]);
            }
        }
        return array;
    }

    template <class T>
    static std::vector<T>& InitializeDefault(std::vector<T>& array) {
        for (T& cell : array) {
            cell = T{};
        }
        return array;
    }

    template <class T, class F>
    static std::vector<T>& InitializeValue(std::vector<T>& array, F&& producer) {
        for (T& cell : array) {
            cell = producer();
        }
        return array;
    }

    template <class T>
    static std::vector<std::vector<T>>& InitializeDefault(std::vector<std::vector<T>>& array) {
        for (auto& row : array) {
            InitializeDefault(row);
        }
        return array;
    }

    template <class T, class F>
    static std::vector<std::vector<T>>& InitializeValue(std::vector<std::vector<T>>& array,
                                                        F&& producer) {
        for (auto& row : array) {
            for (T& cell : row) {
                cell = producer();
            }
        }
        return array;
    }
};

}  // namespace Orvane::Extensions
