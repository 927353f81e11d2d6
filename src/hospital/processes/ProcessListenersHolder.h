#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "hospital/processes/IProcessListener.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace QueloHospitalMobile::Processes {

/// Makes the timer panels that follow processes: a character or room asks its holder for a
/// listener of a panel type and gets the one it already made, or a new one from the panel's
/// object template, placed under the holder's object; a type may have several (an observation
/// room's panel, one per patient place). The world view tells the holders its panel types.
class ProcessListenersHolder final : public Engine::Component {
public:
    /// One listener type the holder can make, and its template.
    struct Entry {
        Entry(std::string path, std::type_index type, std::string_view fullName, int most = 1)
            : path(std::move(path)), ReferencedType(type), fullName(fullName), most(most) {}

        std::string path;
        std::type_index ReferencedType;
        std::string_view fullName;
        /// How many listeners of the type one holder makes before it hands out the first again.
        int most = 1;
        /// The template, loaded on first use and kept.
        [[nodiscard]] const Engine::Template& Prefab();

    private:
        Engine::Template prefab;
        bool loaded = false;
    };

    /// The listener of type `T` for the caller: an existing one, or a new one when there is
    /// none or fewer than the type's entry allows.
    template <class T>
    T& Get() {
        AdoptInitial();
        DropDestroyed();
        T* first = nullptr;
        int count = 0;
        for (const auto& ref : instantiated) {
            if (auto* typed = dynamic_cast<T*>(ref.Get())) {
                first = first != nullptr ? first : typed;
                ++count;
            }
        }
        const Entry* entry = Find(typeid(T));
        if (first == nullptr || (entry != nullptr && count < entry->most)) {
            return Create<T>();
        }
        return *first;
    }

    /// A new listener of type `T` from its template.
    template <class T>
    T& Create() {
        const std::string name = FullName<T>();
        Entry* entry = Find(typeid(T));
        if (entry == nullptr) {
            throw std::invalid_argument("Unable to find entry for '" + name + "'!");
        }
        const Engine::Template& prefab = entry->Prefab();
        if (!prefab.Valid()) {
            throw std::runtime_error("Unable to find prefab for Type = " + name);
        }
        Engine::SceneObject& made = Engine::Instantiate(prefab, &GetSceneObject());
        T* listener = made.GetComponent<T>();
        if (listener == nullptr) {
            Engine::Destroy(&made);
            throw std::invalid_argument("There is no component of type " + name +
                                        " on the prefab '" + prefab.Name() + "'!");
        }
        auto* asListener = dynamic_cast<IProcessListener*>(listener);
        if (asListener == nullptr) {
            Engine::Destroy(&made);
            throw std::invalid_argument(name + " follows no process!");
        }
        instantiated.emplace_back(asListener);
        return *listener;
    }

    /// `Get`, then destroys the listener; true when there was one.
    template <class T>
    bool Destroy() {
        T& listener = Get<T>();
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            Engine::Destroy(&listener);
        }
        return true;
    }

    /// The listeners this holder owns that are still alive.
    [[nodiscard]] int Count() const;

    /// The types the holder can make, with their template paths.
    [[nodiscard]] static std::vector<Entry>& Entries();
    /// Adds the entry, or replaces the one of its type.
    static void SetEntry(Entry entry);

private:
    template <class T>
    static std::string FullName() {
        if constexpr (requires { T::FullTypeName; }) {
            return std::string(T::FullTypeName);
        } else {
            return typeid(T).name();
        }
    }
    static Entry* Find(std::type_index type);
    void AdoptInitial();
    void DropDestroyed();

    std::vector<Engine::Ref<IProcessListener>> instantiated;
    bool loadedInitial = false;
};

}  // namespace QueloHospitalMobile::Processes
