#pragma once

#include "engine/core/Template.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// Object templates by resource path, each read once for the run; a missing template is kept as
/// none and reported every time it is asked for. Main thread only.
class PrefabResources {
public:
    /// Reads a template; throws when there is none. The active scene manager's loading unless a
    /// test counts the reads.
    using Loader = std::function<Engine::Template(std::string_view)>;

    explicit PrefabResources(Loader loader = {});
    PrefabResources(const PrefabResources&) = delete;
    PrefabResources& operator=(const PrefabResources&) = delete;

    [[nodiscard]] static PrefabResources& Instance();

    /// The template at the path; an invalid (empty) template when there is none, logged as
    /// "Unable to find Prefab at path: <path>".
    [[nodiscard]] Engine::Template Get(std::string_view path);
    /// The template of a room: "Prefabs/Rooms/Combined/room_<roomId>".
    [[nodiscard]] Engine::Template GetRoom(std::string_view roomId);

private:
    Loader loader;
    std::map<std::string, Engine::Template, std::less<>> Prefabs;
};
