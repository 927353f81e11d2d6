#pragma once

#include "engine/json/Json.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The game's shipped data by resource path: "Config/Assets/Rooms" is Rooms.json (or .txt, .csv)
/// under the resources folder. Paths have no extension and use "/"; a path that is absolute or
/// could leave the folder ("..", ".", empty parts, backslash, NUL) is refused and reads as none.
/// Loaded texts and documents are cached. Main thread only.
class Resources {
public:
    /// The text of a resource, or null when there is none (or the path is refused).
    [[nodiscard]] static std::shared_ptr<const std::string> LoadText(std::string_view path);
    /// The parsed JSON of a resource, or null when there is none. Throws JsonException naming the
    /// path when the resource exists but is not valid JSON.
    [[nodiscard]] static std::shared_ptr<const JsonValue> LoadJson(std::string_view path);
    /// The file behind a path with one of these extensions (".png", ".wav", ...), first found
    /// wins; none when missing or refused. For loaders of binary assets.
    [[nodiscard]] static std::optional<std::filesystem::path> FindFile(
        std::string_view path, std::initializer_list<std::string_view> extensions);

    /// Whether the path is acceptable at all (see the class comment).
    [[nodiscard]] static bool IsValidPath(std::string_view path);

    /// The resources folder: $QH_RESOURCES, else "resources" next to the executable, else the
    /// source tree's resources folder.
    [[nodiscard]] static const std::filesystem::path& Root();
    /// Uses another folder (tests), or finds it again when empty; clears the cache.
    static void SetRoot(std::filesystem::path root);
    static void ClearCache();
};

}  // namespace Engine
