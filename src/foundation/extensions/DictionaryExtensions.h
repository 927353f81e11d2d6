#pragma once

namespace Orvane::Extensions {

class DictionaryExtensions {
public:
    DictionaryExtensions() = delete;

    /// Calls `action` with every value in the map's order.
    template <class Map, class F>
    static void ForEachValue(Map& map, F&& action) {
        for (auto& entry : map) {
            action(entry.second);
        }
    }
};

}  // namespace Orvane::Extensions
