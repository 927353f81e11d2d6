#pragma once

#include "engine/core/Template.h"
#include "engine/events/Event.h"
#include "world_view/types/PinTypes.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}

namespace QueloHospitalMobile::Hospital::UI {

class Pin;
class PinHandler;

/// Makes every pin: the kind's template below the handler that asked, announced through
/// `Created`. A patient's activity pin during a treatment becomes a video pin when the video
/// rule allows it.
class PinFactory {
public:
    static constexpr std::string_view prefabPath = "Prefabs/IngameUI";

    /// A kind's template is missing from the resources.
    class PinNotFound : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    /// One row of the template table; the template is loaded on first use and kept.
    struct PinPrefabEntry {
        PinTypes Type;
        std::string Path;
        Engine::Template prefab;
        /// The row's template; PinNotFound "Pin with path <path> not found!" when there is none.
        const Engine::Template& GetPrefab();
    };

    /// The number of rooms of the active tower (the lobby, the roof and every built floor
    /// room); set by the pins' wiring, none while unset.
    static inline std::function<std::size_t()> TowerRooms;

    using PinEvent = Engine::Event<Pin&>;
    /// Raised with every new pin, a video pin made in place of an activity pin included.
    static inline PinEvent Created;

    PinFactory() = delete;

    /// A pin of `kind` (or a video pin in its place) as the last child of `parent`, keeping the
    /// template's local placement. std::invalid_argument for a kind without a template
    /// (`Default`); PinNotFound for a missing template.
    static Pin& Create(PinTypes kind, Engine::Transform& parent);
    /// The kind's template instantiated below `parent` (a root without one), the clone suffix
    /// dropped from its name.
    static Pin& InstantiatePin(PinTypes kind, Engine::Transform* parent = nullptr);
    /// Whether a pin of `kind` asked by `handler` becomes a video pin: a patient in treatment
    /// while adverts can be shown at all, the cooldown over (the saved key is read, and stored
    /// when missing, for every kind asked for such a patient), fewer video pins than the tower
    /// allows, an activity pin asked for and no tutorial running.
    [[nodiscard]] static bool BecomesVideo(PinTypes kind, const PinHandler* handler);
    /// The most video pins at once for a tower of `rooms` rooms: one per eight, at least one.
    [[nodiscard]] static int MaximumVideoPins(std::size_t rooms);
    /// The template table, in its order.
    [[nodiscard]] static std::vector<PinPrefabEntry>& Entries();
    /// Adds the reads of what pins show (`ResourcePreload`): each kind's template with the
    /// pictures it names, the disease pin's quality underlays and the activity pin's wishes.
    static void DeclarePictures(std::vector<std::function<void()>>& reads);
};

}  // namespace QueloHospitalMobile::Hospital::UI
