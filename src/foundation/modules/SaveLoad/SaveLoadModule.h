#pragma once

#include "engine/events/Event.h"
#include "engine/io/SnapshotList.h"
#include "foundation/modules/Checksum/IChecksumCheckerModule.h"
#include "foundation/modules/Encryption/IAdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/ISaveFiles.h"
#include "foundation/modules/SaveLoad/ISaveLoadModule.h"
#include "foundation/modules/SaveLoad/ISavePrefs.h"
#include "foundation/modules/SaveLoad/LateText.h"
#include "foundation/modules/SaveLoad/SaveLoadException.h"
#include "foundation/modules/SaveLoad/SaveValue.h"
#include "foundation/modules/SaveLoad/SaveWriter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvane::Modules::SaveLoad {

/// The key-value save store: typed values under keys (hashed with SHA-256 once a hasher is
/// attached), mirrored into the preferences, written as one save text (encrypted once a cipher is
/// attached) to the preference "SavedGameData" and, encrypted, to the save file.
class SaveLoadModule : public virtual ISaveLoadModule {
public:
    using SaveLoadException = SaveLoad::SaveLoadException;
    using Encryption = std::shared_ptr<AdvancedEncryption::IAdvancedEncryptionModule>;
    using KeyHashing = std::shared_ptr<ChecksumChecker::IChecksumCheckerModule>;

    /// When on, the store writes its diagnostics to the log; off in the game.
    static inline bool log = false;
    static constexpr const char* hashAlgorithm = "SHA256";
    static constexpr const char* kPreferenceKey = "SavedGameData";
    static constexpr const char* kHandOverFile = "gpspclouddata.txt";

    /// `files` and `prefs` outlive the store; its writer thread uses them until it is destroyed.
    SaveLoadModule(std::string fileName, std::string password, ISaveFiles& files,
                   ISavePrefs& prefs);
    /// Writes what was handed to the writer and still waits, then stops it.
    ~SaveLoadModule() override;
    SaveLoadModule(const SaveLoadModule&) = delete;
    SaveLoadModule& operator=(const SaveLoadModule&) = delete;

    void OnRegister() override;
    void OnGameInitialized() override {}
    void Dispose() override {}

    [[nodiscard]] bool UsesEncryption() const override { return cryptor != nullptr; }
    [[nodiscard]] bool UsesKeyHashing() const override { return hasher != nullptr; }
    void UseEncryption(Encryption encryption) override { cryptor = std::move(encryption); }
    void UseKeyHashing(KeyHashing checker) override {
        hasher = std::move(checker);
        hashedKeys.clear();
    }

    using ISaveLoadModule::Get;
    using ISaveLoadModule::Set;
    void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
    [[nodiscard]] std::string Get(const std::string& key, const char* fallback) {
        return Get<std::string>(key, std::string(fallback));
    }

    /// Sets the text under `key` to what `make` returns, made later: by the writer thread when
    /// the store is saved, or by the main thread when the key is read before that (a read while
    /// the writer makes it waits for it). The table, the save text and the preference mirror then
    /// hold that text, as after `Set` with it; IsDirty until it is written. `make` must use only
    /// what it holds, on any thread.
    void SetLater(const std::string& key, std::function<std::string()> make);
    /// As above; `encode` makes the same text as a JSON string (quotes included), by a faster
    /// way than escaping it, for the preferences' mirror, on the writer thread.
    void SetLater(const std::string& key, std::function<std::string()> make,
                  std::function<std::string()> encode);

    [[nodiscard]] bool ContainsKey(const std::string& key);
    /// Empties the table; before the first load, that load starts empty and reads nothing.
    void Clear() override;
    /// True until the write of the table as it is now has finished.
    [[nodiscard]] bool IsDirty() const { return changes != written; }
    [[nodiscard]] bool IsLoaded() const { return isLoaded; }

    /// Writes the table out when it changed since the last load or save. The text and the
    /// preferences are taken now; the writer thread encrypts and writes them (Poll reports it).
    void Save() override;
    /// Saves on a named game event, except while a tutorial runs.
    virtual void Save(const std::string& trigger);
    /// Writes the plain save text as the hand-over file.
    virtual void SaveAsCloudData();
    /// The save text encrypted, as the bytes of its Base64 text.
    [[nodiscard]] virtual std::vector<std::uint8_t> GetSaveGame();
    /// The plain save text.
    [[nodiscard]] virtual std::string GetSaveGameAsString();
    /// Loads once: the hand-over file, else the preference; a new game when there is no save.
    void Load(const std::string& from) override;
    /// Replaces the table with the entries of an encrypted save text; no file is read.
    virtual void LoadFromData(const std::string& str);
    /// Replaces the table with the entries of a plain save text in UTF-8.
    virtual void LoadFromData(std::span<const std::uint8_t> data);

    /// Collects the writes the writer finished: the store is clean once the write of its
    /// latest state is done; a failed write is logged and the next save tries again. Main
    /// thread, once a frame.
    void Poll();
    /// Waits for the write in flight and the one waiting, then polls: whatever was saved is on
    /// storage when this returns (quit, focus loss, a system pause).
    void WaitForWrites();
    /// Waits for the write in flight and the one waiting and reports nothing: for a store whose
    /// game is being torn down, before the data folder and the preferences it writes to go.
    void FinishWrites();

    /// Raised after every save that wrote, with the save file's full path.
    Engine::Event<const std::string&> Saved;
    /// Raised first in every save (outside loading), before the store decides whether anything
    /// changed: a part that writes its entry at the end of the frame puts a pending change in.
    Engine::Event<> BeforeSave;

    /// A check the text entry under `key` must pass for a copy of the save to be read: `check`
    /// throws when the entry cannot be used, and the copy then counts as unreadable, so that the
    /// load takes its next copy. A copy without the entry passes.
    void AddEntryCheck(std::string key, std::function<void(std::string_view)> check);

    /// What the writer thread keeps of one write for the next (its own business).
    struct WriterMemory;

    /// Asked by `Save(trigger)`: whether a tutorial is running. Unset means none is.
    void SetTutorialCheck(std::function<bool()> check) { tutorialActive = std::move(check); }
    /// Called after every save that wrote in encrypted mode (the cloud upload).
    void SetCloudUpload(std::function<void()> upload) { cloudUpload = std::move(upload); }

protected:
    void SetValue(const std::string& key, std::string_view typeName,
                  std::optional<SaveValue> value) override;
    std::optional<SaveValue> GetValue(const std::string& key, std::string_view typeName,
                                      bool supported, std::optional<SaveValue> fallback) override;

    /// The key as stored: its hash text, made once per key and kept (the key itself without a
    /// hasher; then the reference is the argument's).
    [[nodiscard]] const std::string& HashKey(const std::string& key);
    /// Puts a value into the table with its entry of the save text.
    void Store(const std::string& hashed, SaveValue value);
    /// Replaces the whole table.
    void ReplaceTable(SaveTable table);
    void ClearTable();
    /// Makes every late text now, on this thread, and puts it into the table, its entry and the
    /// preference mirror (what reads the whole table needs them).
    void SettleLateTexts();
    void MarkDirty() { ++changes; }
    /// The table is as storage holds it (after a load).
    void MarkClean() {
        written = changes;
        handedOver.reset();
    }
    /// Decrypts (when `encrypted`) and parses `text` into a fresh table. On success the table
    /// replaces the store's; on failure the store's table is untouched and the failure is thrown.
    void ReadSave(std::string_view text, bool encrypted);
    /// Whether `text` would read as ReadSave reads it, without touching the store.
    [[nodiscard]] bool IsReadable(std::string_view text, bool encrypted);
    /// The plain save text of one stored copy; an empty copy throws.
    [[nodiscard]] std::string PlainCopy(std::string_view text, bool encrypted) const;
    /// Throws when the table's "Started" is not an int.
    void CheckStarted(const SaveTable& table);
    /// Throws when an entry of the table fails its check.
    void CheckEntries(const SaveTable& table);
    /// Marks loaded and clean; counts "Started" when an existing save was read.
    void FinishLoad(bool readASave);
    /// A file the next save writes before the save file (the backup of the copy a load read).
    /// Nothing is written at load: a run that stops before its first save leaves every copy as
    /// it was. The file is written again by each save until one of them has finished.
    void WriteBeforeNextSave(std::string name, std::string text);
    /// No save anywhere: an empty table, and only the store's own preferences are deleted.
    void StartNewGame();
    void DeleteOwnPreferences();
    void Diagnostic(std::string_view message) const;
    [[nodiscard]] std::string NowText() const;

    std::string password;
    std::string fileName;
    ISaveFiles& files;
    ISavePrefs& prefs;
    Encryption cryptor;
    KeyHashing hasher;
    SaveTable values;
    /// Each entry's lines of the save text, made when the value is set: a save joins them on
    /// the writer thread, so the main thread only takes the list.
    Engine::SnapshotList<std::string> entryTexts;
    std::unordered_map<std::string, std::size_t> entryPlaces;
    /// The texts set with SetLater and not set otherwise since, by hashed key, with the change
    /// count of their set; their entries' places are empty until a save makes them.
    struct LateEntry {
        std::shared_ptr<const LateText> text;
        std::uint64_t setAt = 0;
    };
    std::unordered_map<std::string, LateEntry> lateTexts;
    /// Keys once late and set plainly since: the next save writes their mirrors again, so that
    /// a late text an earlier write kept in the preferences gives way to the newer value.
    std::unordered_map<std::string, std::string> mirrorsToRewrite;
    std::vector<std::pair<std::string, std::function<void(std::string_view)>>> entryChecks;
    /// Each plain key's hash, made once: the game reads and writes the same keys again and again.
    std::unordered_map<std::string, std::string> hashedKeys;
    /// What `WriteBeforeNextSave` was given, and the change count when it was.
    std::shared_ptr<const std::vector<std::pair<std::string, std::string>>> beforeNextSave;
    std::uint64_t beforeNextSaveSince = 0;
    /// The plain text of the copy read last during a load, to recognise its twin cheaply.
    std::string lastReadText;
    /// Counts the changes to the table; `written` is the count storage holds, `handedOver` the
    /// count the writer has been given last (none after a failure, so the next save retries).
    std::uint64_t changes = 0;
    std::uint64_t written = 0;
    std::optional<std::uint64_t> handedOver;
    bool isLoaded = false;
    bool isLoading = false;
    bool needsToClearAfterLoad = false;
    std::function<bool()> tutorialActive;
    std::function<void()> cloudUpload;
    /// What the writer thread keeps from one write for the next.
    std::shared_ptr<WriterMemory> writerMemory;
    // Last: destroyed first, so its thread is done before anything it may use goes.
    std::unique_ptr<SaveWriter> writer;
};

}  // namespace Orvane::Modules::SaveLoad
