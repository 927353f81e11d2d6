#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

/// The enabled components of one kind that a renderer draws, in the order they were enabled.
/// Components add themselves when enabled and leave when disabled.
template <class T>
class RenderList {
public:
    static void Add(T& item) { Items().push_back(&item); }
    static void Remove(T& item) { std::erase(Items(), &item); }
    [[nodiscard]] static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace Engine
