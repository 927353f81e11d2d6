#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Orvane::Modules::SaveLoad {

namespace {
// What this file keeps for the whole run goes back to its start when the game is torn down.
const Engine::JoinReset joined([] { SaveLoadModule::log = false; });
}  // namespace

namespace {

/// The mirror keys of the preferences are the 64 upper-case hex digits of a hashed key.
bool IsHashedKey(const std::string& key) {
    if (key.size() != 64) {
        return false;
    }
    for (const char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

/// What the writer keeps of the last write that finished for the next one (its thread alone
/// uses it): each late text it wrote, with the text's line of the save text. A late text written
/// again unchanged (the tower saved again with the rest of the game) keeps its line, storage
/// keeps its encoded mirror, and the main thread, which took it in already, gets nothing back.
struct SaveLoadModule::WriterMemory {
    struct Late {
        std::shared_ptr<const LateText> text;
        /// The text's line; for a text that goes in as it is, the line before the text.
        std::string entry;
        bool asItIs = false;
    };
    std::unordered_map<std::string, Late> lates;
    /// The entries' lines of each chunk of the list written last, joined: a chunk no change
    /// reached since is the same one in the next save, which copies its lines at once.
    struct Chunk {
        std::shared_ptr<const Engine::SnapshotList<std::string>::Chunk> chunk;
        std::string lines;
        bool used = false;
    };
    std::unordered_map<const void*, Chunk> chunks;
};

SaveLoadModule::SaveLoadModule(std::string fileName, std::string password, ISaveFiles& files,
                               ISavePrefs& prefs)
    : password(std::move(password)),
      fileName(std::move(fileName)),
      files(files),
      prefs(prefs),
      writerMemory(std::make_shared<WriterMemory>()),
      writer(std::make_unique<SaveWriter>()) {}

SaveLoadModule::~SaveLoadModule() {
    writer.reset();
}

void SaveLoadModule::Store(const std::string& hashed, SaveValue value) {
    auto text = std::make_shared<const std::string>(SaveText::WriteEntry(hashed, value));
    if (lateTexts.erase(hashed) > 0 || mirrorsToRewrite.contains(hashed)) {
        mirrorsToRewrite.insert_or_assign(hashed, SaveValueText(value));
    }
    values.insert_or_assign(hashed, std::move(value));
    if (const auto it = entryPlaces.find(hashed); it != entryPlaces.end()) {
        entryTexts.Replace(it->second, std::move(text));
    } else {
        entryPlaces.emplace(hashed, entryTexts.Append(std::move(text)));
    }
}

void SaveLoadModule::ReplaceTable(SaveTable table) {
    values = std::move(table);
    lateTexts.clear();
    mirrorsToRewrite.clear();
    entryTexts.Clear();
    entryPlaces.clear();
    entryPlaces.reserve(values.size());
    for (const auto& [key, value] : values) {
        entryPlaces.emplace(key, entryTexts.Append(std::make_shared<const std::string>(
                                     SaveText::WriteEntry(key, value))));
    }
}

void SaveLoadModule::ClearTable() {
    values.clear();
    lateTexts.clear();
    mirrorsToRewrite.clear();
    entryTexts.Clear();
    entryPlaces.clear();
}

void SaveLoadModule::OnRegister() {
    Diagnostic("[SaveLoadModule: Registered!]");
}

void SaveLoadModule::Diagnostic(std::string_view message) const {
    if (log) {
        Engine::Log::Info(message);
    }
}

const std::string& SaveLoadModule::HashKey(const std::string& key) {
    if (!hasher) {
        return key;
    }
    if (const auto it = hashedKeys.find(key); it != hashedKeys.end()) {
        return it->second;
    }
    return hashedKeys.emplace(key, hasher->CreateHashFromString(key, hashAlgorithm)).first->second;
}

std::string SaveLoadModule::NowText() const {
    return Engine::UtcText(Engine::Clock::UtcNow());
}

void SaveLoadModule::SetValue(const std::string& key, std::string_view typeName,
                              std::optional<SaveValue> value) {
    if (!isLoaded && !isLoading) {
        Load("SaveLoadModule.Set");
    }
    if (!value) {
        throw SaveLoadException("Type is not supported! " + std::string(typeName));
    }
    const std::string& hashed = HashKey(key);
    Diagnostic("[SaveLoadModule.Set(" + key + ")]");
    prefs.SetString(hashed, SaveValueText(*value));
    Store(hashed, std::move(*value));
    MarkDirty();
}

void SaveLoadModule::SetLater(const std::string& key, std::function<std::string()> make) {
    SetLater(key, std::move(make), nullptr);
}

void SaveLoadModule::SetLater(const std::string& key, std::function<std::string()> make,
                              std::function<std::string()> encode) {
    if (!isLoaded && !isLoading) {
        Load("SaveLoadModule.Set");
    }
    const std::string& hashed = HashKey(key);
    Diagnostic("[SaveLoadModule.Set(" + key + ")]");
    // The table says a text is there (its kind, ContainsKey); reads get the late text itself.
    values.insert_or_assign(hashed, SaveValue(std::in_place_type<std::string>));
    if (const auto it = entryPlaces.find(hashed); it != entryPlaces.end()) {
        entryTexts.Replace(it->second, nullptr);
    } else {
        entryPlaces.emplace(hashed, entryTexts.Append(nullptr));
    }
    MarkDirty();
    lateTexts.insert_or_assign(
        hashed,
        LateEntry{std::make_shared<const LateText>(std::move(make), std::move(encode)), changes});
}

void SaveLoadModule::SettleLateTexts() {
    for (const auto& [hashed, late] : lateTexts) {
        const std::string& text = late.text->Text();
        prefs.SetString(hashed, text);
        entryTexts.Replace(entryPlaces.at(hashed),
                           std::make_shared<const std::string>(SaveText::WriteEntry(hashed, text)));
        values.insert_or_assign(hashed, SaveValue(text));
        mirrorsToRewrite.insert_or_assign(hashed, text);
    }
    lateTexts.clear();
}

std::optional<SaveValue> SaveLoadModule::GetValue(const std::string& key, std::string_view typeName,
                                                  bool supported,
                                                  std::optional<SaveValue> fallback) {
    if (!isLoaded && !isLoading) {
        Load(fallback ? "SaveLoadModule.GetWithFallback(" + key + ")" : "SaveLoadModule.Get");
    }
    if (!supported) {
        throw SaveLoadException("Type is not supported! " + std::string(typeName));
    }
    const std::string& hashed = HashKey(key);
    const auto it = values.find(hashed);
    if (it == values.end()) {
        if (fallback) {
            Store(hashed, *fallback);
        }
        return fallback;
    }
    if (SaveTypeNameOf(it->second) != typeName) {
        throw SaveLoadException("Value with key = '" + hashed + "' is not of type '" +
                                std::string(typeName) + "'!");
    }
    if (const auto late = lateTexts.find(hashed); late != lateTexts.end()) {
        return SaveValue(late->second.text->Text());
    }
    return it->second;
}

bool SaveLoadModule::ContainsKey(const std::string& key) {
    if (!isLoaded && !isLoading) {
        Load("SaveLoadModule.Get");
    }
    return values.contains(HashKey(key));
}

void SaveLoadModule::Clear() {
    if (!isLoaded) {
        needsToClearAfterLoad = true;
    }
    ClearTable();
}

std::string SaveLoadModule::PlainCopy(std::string_view text, bool encrypted) const {
    // Every save holds at least "LastSave": an empty copy is a lost one, not an empty game.
    if (text.empty()) {
        throw SaveLoadException("Corrupted save data! The copy is empty");
    }
    if (!encrypted) {
        return std::string(text);
    }
    if (!cryptor) {
        throw SaveLoadException("An encrypted save needs the store's cipher");
    }
    return cryptor->DecryptString(text, password, false);
}

void SaveLoadModule::CheckStarted(const SaveTable& table) {
    // The load counts "Started" on: a copy where it is no number cannot be loaded.
    const auto it = table.find(HashKey("Started"));
    if (it != table.end() && !std::holds_alternative<std::int32_t>(it->second)) {
        throw SaveLoadException("Value with key = '" + it->first + "' is not of type '" +
                                std::string(SaveTypeName<std::int32_t>()) + "'!");
    }
}

void SaveLoadModule::AddEntryCheck(std::string key, std::function<void(std::string_view)> check) {
    entryChecks.emplace_back(std::move(key), std::move(check));
}

void SaveLoadModule::CheckEntries(const SaveTable& table) {
    for (const auto& [key, check] : entryChecks) {
        const auto it = table.find(HashKey(key));
        if (it == table.end()) {
            continue;
        }
        const auto* text = std::get_if<std::string>(&it->second);
        if (text == nullptr) {
            throw SaveLoadException("Value with key = '" + it->first + "' is not of type '" +
                                    std::string(SaveTypeName<std::string>()) + "'!");
        }
        check(*text);
    }
}

void SaveLoadModule::ReadSave(std::string_view text, bool encrypted) {
    std::string plain = PlainCopy(text, encrypted);
    SaveTable fresh;
    SaveText::Parse(plain, fresh, [](std::string_view typeName, std::size_t line) {
        if (log) {
            Engine::Log::Error("Unsupported type '" + std::string(typeName.substr(0, 64)) +
                               "' in line " + std::to_string(line));
        }
    });
    CheckStarted(fresh);
    CheckEntries(fresh);
    ReplaceTable(std::move(fresh));
    lastReadText = std::move(plain);
}

bool SaveLoadModule::IsReadable(std::string_view text, bool encrypted) {
    try {
        const std::string plain = PlainCopy(text, encrypted);
        // The usual case: the other copy of the save just read holds the same text.
        if (plain == lastReadText) {
            return true;
        }
        SaveTable scratch;
        SaveText::Parse(plain, scratch);
        CheckStarted(scratch);
        CheckEntries(scratch);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveLoadModule::FinishLoad(bool readASave) {
    lastReadText = std::string();
    isLoading = false;
    isLoaded = true;
    MarkClean();
    if (readASave) {
        Set<std::int32_t>("Started", Get<std::int32_t>("Started", 0) + 1);
    }
}

void SaveLoadModule::WriteBeforeNextSave(std::string name, std::string text) {
    auto list =
        beforeNextSave
            ? std::make_shared<std::vector<std::pair<std::string, std::string>>>(*beforeNextSave)
            : std::make_shared<std::vector<std::pair<std::string, std::string>>>();
    list->emplace_back(std::move(name), std::move(text));
    beforeNextSave = std::move(list);
    beforeNextSaveSince = changes;
}

void SaveLoadModule::DeleteOwnPreferences() {
    prefs.DeleteKey(kPreferenceKey);
    for (const auto& key : prefs.Keys()) {
        if (IsHashedKey(key)) {
            prefs.DeleteKey(key);
        }
    }
}

void SaveLoadModule::StartNewGame() {
    DeleteOwnPreferences();
    prefs.Flush();
    FinishLoad(false);
    Diagnostic("Unable to find save string at 'SavedGameData'!");
}

void SaveLoadModule::Load(const std::string& from) {
    if (isLoaded || isLoading) {
        return;
    }
    Diagnostic("Start normal Load from " + from + "!");
    isLoading = true;
    ClearTable();
    try {
        if (needsToClearAfterLoad) {
            FinishLoad(false);
            return;
        }
        if (files.Exists(kHandOverFile)) {
            ReadSave(files.ReadText(kHandOverFile), false);
            files.Delete(kHandOverFile);
            FinishLoad(true);
            return;
        }
        const auto stored = prefs.GetString(kPreferenceKey);
        if (!stored) {
            StartNewGame();
            return;
        }
        Diagnostic(UsesEncryption() ? "Read and decrypt saved string!"
                                    : "Read plain saved string!");
        ReadSave(*stored, UsesEncryption());
        FinishLoad(true);
    } catch (...) {
        isLoading = false;
        ClearTable();
        throw;
    }
}

void SaveLoadModule::LoadFromData(const std::string& str) {
    isLoading = true;
    ClearTable();
    try {
        ReadSave(str, true);
    } catch (...) {
        isLoading = false;
        throw;
    }
    isLoading = false;
    isLoaded = true;
    MarkClean();
}

void SaveLoadModule::LoadFromData(std::span<const std::uint8_t> data) {
    isLoading = true;
    ClearTable();
    try {
        ReadSave(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), false);
    } catch (...) {
        isLoading = false;
        throw;
    }
    isLoading = false;
    isLoaded = true;
    MarkClean();
}

std::string SaveLoadModule::GetSaveGameAsString() {
    SettleLateTexts();
    return SaveText::Write(values);
}

std::vector<std::uint8_t> SaveLoadModule::GetSaveGame() {
    if (!cryptor) {
        throw SaveLoadException("An encrypted save needs the store's cipher");
    }
    SettleLateTexts();
    const auto text = cryptor->EncryptString(SaveText::Write(values), password, false);
    return {text.begin(), text.end()};
}

void SaveLoadModule::SaveAsCloudData() {
    Set<std::string>("LastSave", NowText());
    SettleLateTexts();
    files.WriteText(kHandOverFile, SaveText::Write(values));
}

namespace {

using FilesFirst = std::shared_ptr<const std::vector<std::pair<std::string, std::string>>>;
using LateTexts = std::vector<std::pair<std::string, std::shared_ptr<const LateText>>>;
using Mirrors = std::unordered_map<std::string, std::string>;

/// What the writer does for one save: writes the files that go first, makes the late texts,
/// joins the entries' lines into the save text, encrypts it twice (the two copies differ as
/// texts but read the same) and writes the save file, then the preferences with their copy and
/// the late texts' mirrors. Returns the preferences written that the main thread takes in.
SaveWriter::Written WriteSave(const FilesFirst& first,
                              const Engine::SnapshotList<std::string>::Snapshot& entries,
                              const LateTexts& late, const Mirrors& mirrors,
                              const ISavePrefs::Snapshot& preferences,
                              const SaveLoadModule::Encryption& cipher, const std::string& password,
                              const std::string& fileName, ISaveFiles& files, ISavePrefs& prefs,
                              SaveLoadModule::WriterMemory& memory) {
    if (first) {
        for (const auto& [name, content] : *first) {
            files.WriteText(name, content);
        }
    }
    struct LateEntry {
        /// The text's line; when the text goes in as it is (a long text needs no copy of its
        /// own), the line before it.
        std::string line;
        bool asItIs = false;
        bool writtenBefore = false;
    };
    std::vector<LateEntry> lateEntries;
    lateEntries.reserve(late.size());
    std::size_t size = 0;
    constexpr std::string_view kEntryEnd = "\n\n";
    for (const auto& [key, text] : late) {
        const auto known = memory.lates.find(key);
        if (known != memory.lates.end() && known->second.text == text) {
            // Taken out: should this write fail, the next one makes the line again.
            lateEntries.push_back({std::move(known->second.entry), known->second.asItIs, true});
            memory.lates.erase(known);
        } else if (SaveText::GoesInAsItIs(text->Text())) {
            std::string head = SaveText::WriteEntry(key, std::string());
            head.resize(head.size() - kEntryEnd.size());
            lateEntries.push_back({std::move(head), true, false});
        } else {
            lateEntries.push_back({SaveText::WriteEntry(key, text->Text()), false, false});
        }
        size += lateEntries.back().line.size();
        if (lateEntries.back().asItIs) {
            size += text->Text().size() + kEntryEnd.size();
        }
    }
    std::vector<const std::string*> chunkLines;
    entries.ForEachChunk([&](const auto& chunk) {
        auto& known = memory.chunks[chunk.get()];
        if (known.chunk != chunk) {
            known.lines.clear();
            for (const auto& line : chunk->items) {
                if (line) {
                    known.lines += *line;
                }
            }
            known.chunk = chunk;
        }
        known.used = true;
        chunkLines.push_back(&known.lines);
        size += known.lines.size();
    });
    std::string text;
    text.reserve(size);
    for (const std::string* lines : chunkLines) {
        text += *lines;
    }
    for (std::size_t i = 0; i < late.size(); ++i) {
        text += lateEntries[i].line;
        if (lateEntries[i].asItIs) {
            text += late[i].second->Text();
            text += kEntryEnd;
        }
    }
    std::erase_if(memory.chunks, [](auto& known) { return !known.second.used; });
    for (auto& [at, known] : memory.chunks) {
        known.used = false;
    }
    const std::string preferenceKey = SaveLoadModule::kPreferenceKey;
    // The preference's copy is made into what the preferences keep: the file is written from
    // it and the main thread's preferences take the same one in.
    const auto preference = prefs.Make(
        preferenceKey, cipher ? cipher->EncryptString(text, password, false) : std::move(text), {});
    if (cipher) {
        files.WriteText(fileName, cipher->EncryptString(text, password, false));
    }
    std::vector<ISavePrefs::LateValue> values{
        {preferenceKey, preference->Text(), nullptr, preference}};
    // A late text not written before is made into what the preferences keep, with its mirror
    // as its maker gives it; one written before is in the preferences already.
    std::vector<std::shared_ptr<const ISavePrefs::Made>> lateMade(late.size());
    for (std::size_t i = 0; i < late.size(); ++i) {
        const auto& [key, value] = late[i];
        if (!lateEntries[i].writtenBefore) {
            lateMade[i] = prefs.Make(key, value->Text(), value->Encoded());
        }
        values.push_back({key, value->Text(), value, lateMade[i]});
    }
    for (const auto& [key, value] : mirrors) {
        values.push_back({key, value});
    }
    prefs.WriteSnapshot(preferences, values);
    SaveWriter::Written written;
    written.reserve(1 + late.size());
    written.push_back({preferenceKey, {}, preference});
    for (std::size_t i = 0; i < late.size(); ++i) {
        if (lateMade[i]) {
            written.push_back({late[i].first, {}, lateMade[i]});
        }
    }
    memory.lates.clear();
    for (std::size_t i = 0; i < late.size(); ++i) {
        memory.lates.insert_or_assign(
            late[i].first,
            SaveLoadModule::WriterMemory::Late{late[i].second, std::move(lateEntries[i].line),
                                               lateEntries[i].asItIs});
    }
    return written;
}

}  // namespace

void SaveLoadModule::Save() {
    if (isLoading) {
        return;
    }
    BeforeSave.Raise();
    // A state already handed to the writer is not handed over again.
    if (!IsDirty() || handedOver == changes) {
        return;
    }
    Set<std::string>("LastSave", NowText());
    handedOver = changes;
    LateTexts late;
    late.reserve(lateTexts.size());
    for (const auto& [key, entry] : lateTexts) {
        late.emplace_back(key, entry.text);
    }
    Mirrors mirrors;
    mirrors.swap(mirrorsToRewrite);
    writer->Submit(changes,
                   [first = beforeNextSave, entries = entryTexts.Take(), late = std::move(late),
                    mirrors = std::move(mirrors), preferences = prefs.TakeSnapshot(),
                    cipher = cryptor, password = password, fileName = fileName, &files = files,
                    &prefs = prefs, memory = writerMemory] {
                       return WriteSave(first, entries, late, mirrors, *preferences, cipher,
                                        password, fileName, files, prefs, *memory);
                   });
}

void SaveLoadModule::Poll() {
    for (auto& done : writer->TakeDone()) {
        if (!done.ok) {
            Engine::Log::Error("The game could not be saved; the next save tries again: " +
                               done.failure);
            if (handedOver == done.id) {
                handedOver.reset();
            }
            continue;
        }
        written = std::max(written, done.id);
        if (beforeNextSave && done.id > beforeNextSaveSince) {
            beforeNextSave.reset();
        }
        for (auto& value : done.written) {
            // A late text's mirror is taken in only while no later set of its key came since.
            if (value.key != kPreferenceKey) {
                const auto late = lateTexts.find(value.key);
                if (late == lateTexts.end() || late->second.setAt > done.id) {
                    continue;
                }
            }
            if (value.made) {
                prefs.Adopt(value.key, value.made);
            } else {
                prefs.Adopt(value.key, std::move(value.text));
            }
        }
        Diagnostic(cryptor ? "Saved encrypted string!" : "Saved plain string!");
        if (cryptor && cloudUpload) {
            cloudUpload();
        }
        Saved.Raise(files.FullPath(fileName));
    }
}

void SaveLoadModule::WaitForWrites() {
    writer->WaitUntilIdle();
    Poll();
}

void SaveLoadModule::FinishWrites() {
    writer->WaitUntilIdle();
}

void SaveLoadModule::Save(const std::string& trigger) {
    if (tutorialActive && tutorialActive()) {
        return;
    }
    Diagnostic("triggered save from " + trigger);
    Save();
}

}  // namespace Orvane::Modules::SaveLoad
