/*
 * Turns resource paths without an extension into files under one root folder, and keeps what it
 * has read from them. A load looks in its cache first, then has the path checked, then tries the
 * extensions in turn; parsed documents are built from the cached texts, so one JSON resource fills
 * both caches. Root and caches sit in one static state without a lock, and changing the root
 * empties both caches.
 */
#include "engine/io/Resources.h"

#include "Version.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <unistd.h>

#include <cstdlib>
#include <unordered_map>

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct ResourcesState {
    std::optional<fs::path> root;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> texts;
    std::unordered_map<std::string, std::shared_ptr<const JsonValue>> documents;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

// The cached texts and documents go; the root goes back to the default.
const JoinReset joined([] { State() = ResourcesState{}; });

fs::path FindRoot() {
    // An empty variable counts as unset; any other value is taken as it is, without checking that
    // the folder exists.
    if (const char* env = std::getenv("QH_RESOURCES"); env != nullptr && env[0] != '\0') {
        return fs::path(env);
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec)) {
            return beside;
        }
    }
    return fs::path(Quelo::BuildInfo::kSourceResourcesDir);
}

std::string Shown(std::string_view path) {
    // Paths may come from saves or downloads: keep log lines short and printable.
    std::string out;
    for (const char c : path.substr(0, 80)) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 letters, from counting as negative and
        // turning into '?' where char is signed.
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    return out;
}

// The order decides: with both Rooms.json and Rooms.txt present, Rooms.json is loaded.
constexpr std::string_view kTextExtensions[] = {".json", ".txt", ".csv"};

std::optional<fs::path> Locate(std::string_view path, const std::string_view* begin,
                               const std::string_view* end) {
    if (!Resources::IsValidPath(path)) {
        Log::Warning("Refused resource path \"" + Shown(path) + "\"");
        return std::nullopt;
    }
    const fs::path base = Resources::Root() / fs::path(std::string(path));
    for (const std::string_view* ext = begin; ext != end; ++ext) {
        fs::path candidate = base;
        // += joins without a separator and replaces nothing: "Config/a.b" becomes
        // "Config/a.b.json".
        candidate += std::string(*ext);
        if (Files::Exists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, the size, finds
    // an empty part and refuses the path.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (const char c : part) {
            if (c == '\0' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    ResourcesState& s = State();
    const std::string key(path);
    if (const auto it = s.texts.find(key); it != s.texts.end()) {
        return it->second;
    }
    const auto file = Locate(path, std::begin(kTextExtensions), std::end(kTextExtensions));
    if (!file) {
        return nullptr;  // misses are not cached: content may be added while running tests
    }
    auto text = std::make_shared<const std::string>(Files::ReadText(*file));
    s.texts.emplace(key, text);
    return text;
}

std::shared_ptr<const JsonValue> Resources::LoadJson(std::string_view path) {
    ResourcesState& s = State();
    const std::string key(path);
    if (const auto it = s.documents.find(key); it != s.documents.end()) {
        return it->second;
    }
    const auto text = LoadText(path);
    if (!text) {
        return nullptr;
    }
    // When parsing throws, nothing is stored here but the text stays cached, so later calls parse
    // the same text and throw again until the cache is cleared.
    auto document = std::make_shared<const JsonValue>(Json::Parse(*text, key));
    s.documents.emplace(key, document);
    return document;
}

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) {
    return Locate(path, extensions.begin(), extensions.end());
}

const fs::path& Resources::Root() {
    ResourcesState& s = State();
    if (!s.root) {
        s.root = FindRoot();
    }
    return *s.root;
}

void Resources::SetRoot(fs::path root) {
    ResourcesState& s = State();
    if (root.empty()) {
        s.root.reset();
    } else {
        s.root = std::move(root);
    }
    // Keys are relative to the root, so entries from the former folder would otherwise answer for
    // the new one.
    ClearCache();
}

// Only drops the cache's share: texts and documents handed out earlier live on with their holders.
void Resources::ClearCache() {
    ResourcesState& s = State();
    s.texts.clear();
    s.documents.clear();
}

}  // namespace Engine
