/*
 * Carries the save store's file and preference calls over to the engine. File calls turn a name
 * into a full path through one helper and then use the engine's file functions, with a folder
 * created before a write. Preference calls go to the engine's shared preferences, so these objects
 * hold no values of their own. For a background save, a snapshot is taken first and written later
 * together with texts made in the meantime; such a text travels as an engine entry inside a
 * wrapper, and the same entry can then be adopted into memory.
 */
#include "foundation/modules/SaveLoad/EngineSaveStorage.h"

#include "engine/io/Application.h"
#include "engine/io/FileException.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"

namespace Orvane::Modules::SaveLoad {

EngineSaveFiles::EngineSaveFiles(std::filesystem::path folder) : folder(std::move(folder)) {}

std::filesystem::path EngineSaveFiles::Path(const std::string& name) const {
    // Joined by the path operator: folder `/data` and name `a.txt` give `/data/a.txt`, while an
    // absolute name would replace the folder altogether.
    return (folder.empty() ? Engine::Application::PersistentDataPath() : folder) / name;
}

bool EngineSaveFiles::Exists(const std::string& name) const {
    return Engine::Files::Exists(Path(name));
}

std::string EngineSaveFiles::ReadText(const std::string& name) const {
    return Engine::Files::ReadText(Path(name));
}

void EngineSaveFiles::WriteText(const std::string& name, std::string_view text) {
    // Takes the parent of the full path, not the base folder, so a name with a subfolder gets that
    // folder too.
    Engine::Files::CreateFolder(Path(name).parent_path());
    Engine::Files::WriteText(Path(name), text, 0600);
}

void EngineSaveFiles::Copy(const std::string& from, const std::string& to) {
    Engine::Files::Copy(Path(from), Path(to), 0600);
}

void EngineSaveFiles::Delete(const std::string& name) {
    Engine::Files::Delete(Path(name));
}

void EngineSaveFiles::Rename(const std::string& from, const std::string& to) {
    // A plain rename can silently replace an existing target, so the check has to come first to
    // keep the old file.
    if (Exists(to)) {
        throw Engine::FileException("will not rename over " + Path(to).string());
    }
    std::filesystem::rename(Path(from), Path(to));
}

std::string EngineSaveFiles::FullPath(const std::string& name) const {
    return Path(name).string();
}

bool EngineSavePrefs::HasKey(const std::string& key) const {
    return Engine::Prefs::HasKey(key);
}

std::optional<std::string> EngineSavePrefs::GetString(const std::string& key) const {
    // Asking for the key first lets the caller tell a missing key from a stored empty text.
    if (!Engine::Prefs::HasKey(key)) {
        return std::nullopt;
    }
    return Engine::Prefs::GetString(key);
}

void EngineSavePrefs::SetString(const std::string& key, std::string value) {
    Engine::Prefs::SetString(key, std::move(value));
}

void EngineSavePrefs::DeleteKey(const std::string& key) {
    Engine::Prefs::DeleteKey(key);
}

void EngineSavePrefs::Flush() {
    // The engine reports failure by its return value; the interface promises an exception, so it
    // is converted here.
    if (!Engine::Prefs::Save()) {
        throw Engine::FileException("the preferences could not be written to " +
                                    Engine::Prefs::File().string());
    }
}

namespace {

// Hides the engine's snapshot behind the interface's empty base. WriteSnapshot casts back without
// a check, so it must be given only snapshots that TakeSnapshot of this class returned.
struct EngineSnapshot final : ISavePrefs::Snapshot {
    explicit EngineSnapshot(Engine::PrefsSnapshot taken) : prefs(std::move(taken)) {}
    Engine::PrefsSnapshot prefs;
};

struct EngineMade final : ISavePrefs::Made {
    explicit EngineMade(Engine::PrefsTable::EntryPtr entry) : entry(std::move(entry)) {}
    [[nodiscard]] const std::string& Text() const override {
        // Refers to the string inside the entry without copying it, so the reference must not
        // outlive the entry.
        return entry->value.get_ref<const std::string&>();
    }
    Engine::PrefsTable::EntryPtr entry;
};

}  // namespace

std::shared_ptr<const ISavePrefs::Snapshot> EngineSavePrefs::TakeSnapshot() {
    return std::make_shared<const EngineSnapshot>(Engine::Prefs::Snapshot());
}

void EngineSavePrefs::WriteSnapshot(const Snapshot& snapshot, std::span<const LateValue> values) {
    std::vector<Engine::Prefs::LateValue> late;
    late.reserve(values.size());
    for (const LateValue& value : values) {
        // The cast gives null both for a value without `made` and for one made by another
        // implementation; the engine then gets a null entry along with the key and text.
        const auto* made = dynamic_cast<const EngineMade*>(value.made.get());
        late.push_back({value.key, value.value, value.source, made ? made->entry : nullptr});
    }
    Engine::Prefs::WriteSnapshot(static_cast<const EngineSnapshot&>(snapshot).prefs, late);
}

void EngineSavePrefs::Adopt(const std::string& key, std::string value) {
    Engine::Prefs::Adopt(key, std::move(value));
}

std::shared_ptr<const ISavePrefs::Made> EngineSavePrefs::Make(const std::string& key,
                                                              std::string text,
                                                              std::string encoded) const {
    return std::make_shared<const EngineMade>(
        Engine::Prefs::MakeText(key, std::move(text), std::move(encoded)));
}

void EngineSavePrefs::Adopt(const std::string& key, const std::shared_ptr<const Made>& made) {
    const auto* mine = dynamic_cast<const EngineMade*>(made.get());
    // An entry carries its own key. One made for `a` but adopted as `b` would land under the wrong
    // key, so it takes the base version, which sets `b` from the text. That version reads the text
    // through `made`, which therefore must not be null.
    if (mine == nullptr || mine->entry->key != key) {
        ISavePrefs::Adopt(key, made);
        return;
    }
    Engine::Prefs::Adopt(mine->entry);
}

std::vector<std::string> EngineSavePrefs::Keys() const {
    return Engine::Prefs::Keys();
}

}  // namespace Orvane::Modules::SaveLoad
