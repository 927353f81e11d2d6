/*
 * Finds out whether a file below one root folder can be read and remembers the outcome per path.
 * Check records an entry, has TryRead resolve and read the file, and writes the answer back to the
 * entries that Checked and Available search later. Resolve first tests the text of the path and
 * then compares real locations with links followed. Failures travel from TryRead to Check as a
 * reason string, where empty means success.
 */
#include "foundation/modules/FileRequest/FileChecker.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

#include <exception>
#include <system_error>

namespace Orvane::Modules::FileRequest {

namespace fs = std::filesystem;

namespace {

/// Parts separated by "/", none empty, "." or "..", without backslashes or control characters.
bool IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        // For the last part slash is npos, and the huge count makes substr take the rest:
        // "a/b.json" gives "a", then "b.json".
        const std::string_view part = path.substr(start, slash - start);
        // The empty case also catches a doubled slash and a trailing one.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (const char c : part) {
            // Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where
            // char is signed and count as control characters.
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

/// Whether `path` lies below `folder` (the folder itself is not below it), part by part.
bool IsInside(const fs::path& folder, const fs::path& path) {
    // Whole parts are compared, not characters, so /data/game2 is not inside /data/game.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) {
            break;  // a trailing separator
        }
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    // p now stands on the first part beyond the folder; if there is none, or it is only a trailing
    // separator, path is the folder itself.
    return p != path.end() && !p->empty();
}

}  // namespace

FileChecker::FileChecker() : FileChecker(Engine::Application::PersistentDataPath()) {}

FileChecker::FileChecker(fs::path folder) : root(std::move(folder)) {}

std::optional<fs::path> FileChecker::Resolve(const fs::path& root, std::string_view url,
                                             std::string& error) {
    std::string_view relative = url;
    if (url.starts_with('/')) {
        std::string folder = root.lexically_normal().string();
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        // The added slash keeps out a sibling with the same beginning: for /data/game, the url
        // /data/game2/a.json does not match.
        if (!url.starts_with(folder + "/")) {
            error = "the file is not in the game's data folder";
            return std::nullopt;
        }
        relative = url.substr(folder.size() + 1);
    }
    if (!IsPlainRelativePath(relative)) {
        error = "not a plain path inside the game's data folder";
        return std::nullopt;
    }
    const fs::path full = root / fs::path(std::string(relative));
    // A link inside the folder must not lead out of it.
    std::error_code failure;
    // weakly_canonical accepts a path whose last parts do not exist, so a missing file passes here
    // and is reported by TryRead.
    const fs::path realRoot = fs::weakly_canonical(root, failure);
    // The second call is skipped after a failure because its success would clear the error code.
    const fs::path realFull = failure ? fs::path() : fs::weakly_canonical(full, failure);
    if (failure || !IsInside(realRoot, realFull)) {
        error = "the file is not in the game's data folder";
        return std::nullopt;
    }
    return full;
}

std::string FileChecker::TryRead(std::string_view url) const {
    std::string error;
    const std::optional<fs::path> path = Resolve(root, url, error);
    if (!path) {
        return error;
    }
    // Only regular files: opening a pipe or a device could block or never end.
    if (!Engine::Files::Exists(*path)) {
        return "no such file: " + path->string();
    }
    try {
        (void)Engine::Files::ReadBytes(*path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

Engine::Routine FileChecker::Check(std::string url) {
    // A repeated check adds another entry. The loop below updates all entries of the path, so the
    // first one, which Checked and Available read, carries the newest result.
    info.push_back({url, false, false});
    const std::string error = TryRead(url);
    const bool available = error.empty();
    if (!available) {
        Engine::Log::Error("Error during download: " + error);
    }
    for (CheckInfo& entry : info) {
        if (entry.Path == url) {
            entry.Checked = true;
            entry.Available = available;
        }
    }
    // The only coroutine keyword in the body; it makes this function a routine although it never
    // waits.
    co_return;
}

bool FileChecker::Checked(std::string_view url) const {
    for (const CheckInfo& entry : info) {
        if (entry.Path == url) {
            return entry.Checked;
        }
    }
    return false;
}

bool FileChecker::Available(std::string_view url) const {
    for (const CheckInfo& entry : info) {
        if (entry.Path == url) {
            return entry.Available;
        }
    }
    return false;
}

}  // namespace Orvane::Modules::FileRequest
