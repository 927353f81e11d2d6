#include "engine/io/Prefs.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/PrefsFile.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace Engine {

namespace {

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    PrefsTable values;
    std::uint64_t snapshots = 0;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

/// The file's writer, shared by the main thread and a writer thread: what was written last and
/// the values that writes keep in place.
struct FileWriter {
    std::mutex mutex;
    std::optional<PrefsSnapshot> newest;
    // The values writes keep in place. Under a lock of their own, held only to look at them:
    // the main thread sets preferences while a write is in flight and must not wait for it.
    std::mutex keptMutex;
    std::vector<std::shared_ptr<const PrefsFile::Replacement>> kept;
    // Whether `kept` holds anything, so that most settings take no lock at all.
    std::atomic<bool> keeps{false};
    // Counts the resets: a snapshot taken before the last one belongs to preferences since
    // dropped.
    std::atomic<std::uint64_t> epoch{0};
    // The chunks of entries written last, as the file holds them (under `mutex`).
    PrefsFile::ChunkTexts chunks;
};

FileWriter& Writer() {
    static FileWriter writer;
    return writer;
}

/// The main thread set or deleted `key` itself: a kept value of it gives way.
void Release(std::string_view key) {
    FileWriter& w = Writer();
    if (!w.keeps.load()) {
        return;
    }
    std::lock_guard lock(w.keptMutex);
    std::erase_if(w.kept, [&](const auto& r) { return r->key == key; });
    w.keeps = !w.kept.empty();
}

/// Writes the file from the entries with the replacements, each long value from where it is kept
/// and each unchanged chunk of entries from `chunks`.
void WriteFile(const std::filesystem::path& file, const PrefsTable::Snapshot& entries,
               const std::vector<std::shared_ptr<const PrefsFile::Replacement>>& replacements,
               PrefsFile::ChunkTexts* chunks) {
    std::string glue;
    const auto pieces = PrefsFile::WritePieces(entries, replacements, glue, chunks);
    // The mirror of saved values is the player's own: no one else reads it.
    Files::WritePieces(file, pieces, 0600);
}

/// Writes the newest of `snapshot` and what was written before, with the kept values.
void WriteLocked(FileWriter& w, const PrefsSnapshot& snapshot) {
    if (!w.newest || w.newest->file != snapshot.file || w.newest->sequence <= snapshot.sequence) {
        w.newest = snapshot;
    }
    std::vector<std::shared_ptr<const PrefsFile::Replacement>> kept;
    {
        std::lock_guard lock(w.keptMutex);
        kept = w.kept;
    }
    WriteFile(w.newest->file, w.newest->entries, kept, &w.chunks);
}

const JoinReset joined([] { Prefs::Reset(); });

PrefsState& Loaded() {
    PrefsState& s = State();
    if (s.loaded) {
        return s;
    }
    s.loaded = true;
    const std::filesystem::path file = Prefs::File();
    if (!Files::Exists(file)) {
        return s;
    }
    try {
        s.values = PrefsFile::Read(Files::ReadText(file), file.string());
    } catch (const std::exception& e) {
        // Keep the broken file for a look; the game goes on with empty preferences.
        Log::Error(std::string("The preferences could not be read and start empty: ") + e.what());
        std::error_code ec;
        std::filesystem::rename(file, file.string() + ".broken", ec);
    }
    return s;
}

const JsonValue* Find(std::string_view key) {
    return Loaded().values.Find(key);
}

void Put(std::string_view key, JsonValue value) {
    Release(key);
    PrefsState& s = Loaded();
    if (s.values.Set(key, std::move(value))) {
        s.dirty = true;
    }
}

}  // namespace

bool Prefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const JsonValue* v = Find(key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Prefs::GetInt(std::string_view key, int fallback) {
    const JsonValue* v = Find(key);
    if (v == nullptr || !v->is_number_integer()) {
        return fallback;
    }
    if (v->is_number_unsigned()) {
        const auto n = v->get<unsigned long long>();
        return std::in_range<int>(n) ? static_cast<int>(n) : fallback;
    }
    const auto n = v->get<long long>();
    return std::in_range<int>(n) ? static_cast<int>(n) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    const JsonValue* v = Find(key);
    return v != nullptr && v->is_number_float() ? v->get<float>() : fallback;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, JsonValue(std::string(value)));
}

void Prefs::SetString(std::string_view key, std::string&& value) {
    Put(key, JsonValue(std::move(value)));
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, JsonValue(value));
}

void Prefs::SetFloat(std::string_view key, float value) {
    JsonValue v = Json::FromFloat(value);
    if (!v.is_number_float()) {
        v = JsonValue(0.0);  // NaN and infinities have no JSON form
    }
    Put(key, std::move(v));
}

void Prefs::DeleteKey(std::string_view key) {
    Release(key);
    PrefsState& s = Loaded();
    if (s.values.Erase(key)) {
        s.dirty = true;
    }
}

std::vector<std::string> Prefs::Keys() {
    const PrefsState& s = Loaded();
    std::vector<std::string> keys;
    keys.reserve(s.values.Size());
    s.values.ForEach([&](const PrefsTable::Entry& entry) { keys.push_back(entry.key); });
    return keys;
}

void Prefs::DeleteAll() {
    {
        FileWriter& w = Writer();
        std::lock_guard lock(w.keptMutex);
        w.kept.clear();
        w.keeps = false;
    }
    PrefsState& s = Loaded();
    if (!s.values.Empty()) {
        s.values.Clear();
        s.dirty = true;
    } else if (Files::Exists(File())) {
        s.dirty = true;  // the file on disk still holds keys
    }
}

bool Prefs::Save() {
    PrefsState& s = Loaded();
    if (!s.dirty) {
        return true;
    }
    try {
        const PrefsSnapshot snapshot = Snapshot();
        FileWriter& w = Writer();
        std::lock_guard lock(w.mutex);
        WriteLocked(w, snapshot);
        s.dirty = false;
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("The preferences could not be saved: ") + e.what());
        return false;
    }
}

bool Prefs::Dirty() {
    return State().dirty;
}

std::filesystem::path Prefs::File() {
    return Application::PersistentDataPath() / "prefs.json";
}

PrefsSnapshot Prefs::Snapshot() {
    PrefsState& s = Loaded();
    PrefsSnapshot snapshot;
    snapshot.entries = s.values.Take();
    snapshot.file = File();
    snapshot.sequence = ++s.snapshots;
    snapshot.epoch = Writer().epoch.load();
    return snapshot;
}

void Prefs::WriteSnapshot(const PrefsSnapshot& snapshot, std::string_view key,
                          const std::string& value) {
    const LateValue late[] = {{key, value}};
    WriteSnapshot(snapshot, late);
}

void Prefs::WriteSnapshot(const PrefsSnapshot& snapshot, std::span<const LateValue> values) {
    FileWriter& w = Writer();
    std::lock_guard lock(w.mutex);
    const bool current = snapshot.epoch == w.epoch.load();
    std::vector<std::shared_ptr<const PrefsFile::Replacement>> encoded;
    encoded.reserve(values.size());
    for (const LateValue& late : values) {
        if (late.made) {
            encoded.push_back(std::make_shared<const PrefsFile::Replacement>(
                PrefsFile::Replacement{std::string(late.key), {}, late.source, late.made}));
            continue;
        }
        if (late.source && current) {
            std::lock_guard keptLock(w.keptMutex);
            // The same owner, not merely the same address: a source gone since may have left
            // its address to another.
            const auto it = std::find_if(w.kept.begin(), w.kept.end(), [&](const auto& r) {
                return r->key == late.key && !r->source.owner_before(late.source) &&
                       !late.source.owner_before(r->source);
            });
            if (it != w.kept.end()) {
                encoded.push_back(*it);
                continue;
            }
        }
        encoded.push_back(std::make_shared<const PrefsFile::Replacement>(PrefsFile::Replacement{
            std::string(late.key), PrefsFile::EncodeText(late.value), late.source}));
    }
    if (!current) {
        // Taken before the preferences were dropped (a game torn down while its save was being
        // written): written as it is, and nothing of it reaches the preferences now in use.
        WriteFile(snapshot.file, snapshot.entries, encoded, nullptr);
        return;
    }
    {
        std::lock_guard keptLock(w.keptMutex);
        for (auto& replacement : encoded) {
            const auto it = std::find_if(w.kept.begin(), w.kept.end(),
                                         [&](const auto& r) { return r->key == replacement->key; });
            if (it != w.kept.end()) {
                *it = std::move(replacement);
            } else {
                w.kept.push_back(std::move(replacement));
            }
        }
        w.keeps = !w.kept.empty();
    }
    WriteLocked(w, snapshot);
}

void Prefs::Adopt(std::string_view key, std::string&& value) {
    Loaded().values.Set(key, JsonValue(std::move(value)));
}

PrefsTable::EntryPtr Prefs::MakeText(std::string_view key, std::string&& value,
                                     std::string&& encoded) {
    return std::make_shared<const PrefsTable::Entry>(PrefsTable::Entry{
        std::string(key), JsonValue(std::move(value)), std::move(encoded), {}, false});
}

void Prefs::Adopt(PrefsTable::EntryPtr made) {
    Loaded().values.Put(std::move(made));
}

void Prefs::Reset() {
    {
        FileWriter& w = Writer();
        std::scoped_lock lock(w.mutex, w.keptMutex);
        w.newest.reset();
        w.kept.clear();
        w.keeps = false;
        w.chunks = {};
        ++w.epoch;
    }
    State() = PrefsState{};
}

}  // namespace Engine
