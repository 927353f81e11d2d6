#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::UI {

/// A registry of interface widgets in registration order, each at most once. It holds weak
/// handles: a widget destroyed meanwhile is skipped by every question and dropped at the next
/// change.
template <class T>
class Container {
public:
    /// Raised after an add or remove that changed the registry.
    Engine::Event<Container&> OnChanged;

    virtual ~Container() = default;

    void Add(T& item) {
        if (Contains(item)) {
            return;
        }
        std::erase_if(items, [](const Engine::Ref<T>& ref) { return !ref; });
        items.emplace_back(&item);
        OnChanged.Raise(*this);
    }
    void Remove(T& item) {
        const auto before = items.size();
        const Engine::Ref<T> target(&item);
        std::erase_if(items, [&](const Engine::Ref<T>& ref) { return ref == target; });
        if (items.size() != before) {
            OnChanged.Raise(*this);
        }
    }
    [[nodiscard]] bool Contains(const T& item) const {
        return std::any_of(items.begin(), items.end(),
                           [&](const Engine::Ref<T>& ref) { return ref.Get() == &item; });
    }

    /// The first live item whose object is named exactly `name`, or none.
    [[nodiscard]] T* Get(std::string_view name) const {
        for (const auto& ref : items) {
            if (T* item = ref.Get(); item != nullptr && item->GetSceneObject().Name() == name) {
                return item;
            }
        }
        return nullptr;
    }
    [[nodiscard]] bool Contains(std::string_view name) const { return Get(name) != nullptr; }

    /// The first live item that is a U (derived types included), or none.
    template <class U>
    [[nodiscard]] U* Get() const {
        for (const auto& ref : items) {
            if (auto* typed = dynamic_cast<U*>(ref.Get())) {
                return typed;
            }
        }
        return nullptr;
    }

    /// Calls `visit` with each live item in registration order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& ref : items) {
            if (T* item = ref.Get()) {
                visit(*item);
            }
        }
    }
    /// The number of live items.
    [[nodiscard]] std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(
            items.begin(), items.end(), [](const Engine::Ref<T>& ref) { return bool(ref); }));
    }

protected:
    std::vector<Engine::Ref<T>> items;
};

}  // namespace QueloHospitalMobile::UI
