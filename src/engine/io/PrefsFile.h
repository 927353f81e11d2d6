#pragma once

#include "engine/io/SnapshotList.h"
#include "engine/json/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// The preferences in memory: values (texts and numbers) in the order their keys were first set,
/// with an index by key, so a look-up costs the same for the first key as for the ten-thousandth.
/// An entry is never changed once made: setting a key makes a new one, so a list of the entries
/// taken at one moment (a snapshot) stays as it was and can be written on another thread.
class PrefsTable {
public:
    struct Entry {
        std::string key;
        JsonValue value;
        // Cache: the value as the file writes it, so that a save re-encodes only what changed;
        // empty when not known. Filled by the file's writer, one write at a time.
        mutable std::string encoded;
        // Cache: the key as the file writes it, with the colon after it; filled the same way.
        mutable std::string encodedKey;
        // Cache: the value is a long text with nothing to escape, which the file writes between
        // quotes from where it is kept; `encoded` then stays empty. Filled the same way.
        mutable bool plainText = false;
    };
    using EntryPtr = std::shared_ptr<const Entry>;
    using Snapshot = SnapshotList<Entry>::Snapshot;

    PrefsTable() = default;
    PrefsTable(const PrefsTable&) = delete;
    PrefsTable& operator=(const PrefsTable&) = delete;
    PrefsTable(PrefsTable&&) noexcept = default;
    PrefsTable& operator=(PrefsTable&&) noexcept = default;

    [[nodiscard]] const JsonValue* Find(std::string_view key) const;
    /// Sets `key` (a new key goes to the end); false when it already held this very value, of
    /// the same JSON type. `encoded`, when given, is the value exactly as Write would encode it.
    bool Set(std::string_view key, JsonValue value, std::string encoded = {});
    /// Puts `entry` under its key as it is (a new key goes to the end), shared with whoever made
    /// it: nothing is copied.
    void Put(EntryPtr entry);
    /// Removes `key`; false when it was not there.
    bool Erase(std::string_view key);
    void Clear();

    [[nodiscard]] bool Empty() const { return index.empty(); }
    [[nodiscard]] std::size_t Size() const { return index.size(); }
    /// Calls `f` with each entry, in order.
    template <typename F>
    void ForEach(F&& f) const {
        entries.ForEach(std::forward<F>(f));
    }
    /// The entries as they are now, in order; cheap (a pointer per 64 entries).
    [[nodiscard]] Snapshot Take() { return entries.Take(); }

    /// Same keys in the same order with values of the same JSON type and value.
    [[nodiscard]] bool operator==(const PrefsTable& other) const;

private:
    // The index holds views of the keys inside the entries at its places.
    SnapshotList<Entry> entries;
    std::unordered_map<std::string_view, std::size_t> index;
};

/// The preferences file: one JSON object whose members are the preferences. Members that are
/// not texts or numbers are skipped; a key given twice keeps its first place and its last value.
class PrefsFile {
public:
    /// Throws JsonException naming `source` when the text is not one JSON object.
    [[nodiscard]] static PrefsTable Read(std::string_view text, std::string_view source);
    /// The table as one compact JSON object, byte for byte what Json::Dump prints for it.
    [[nodiscard]] static std::string Write(const PrefsTable& table);
    /// A text value already encoded as the file holds it, standing in for an entry's value.
    struct Replacement {
        std::string key;
        std::string encoded;
        /// What the text was made from when the writer gave one (an object whose text never
        /// changes): a later write of the same source keeps this encoding.
        std::weak_ptr<const void> source;
        /// When given, the value is this entry's, written as an entry's value is (from where
        /// the entry keeps it), and `encoded` is not used.
        PrefsTable::EntryPtr entry = nullptr;
    };
    /// The entries as Write(table) writes them, each key of `replacements` with its encoded
    /// value instead (a replaced key that is not among the entries goes at the end).
    [[nodiscard]] static std::string Write(
        const PrefsTable::Snapshot& entries,
        const std::vector<std::shared_ptr<const Replacement>>& replacements = {});
    /// What a writer of the file keeps of the chunks of entries it wrote (the entries of a
    /// table's snapshot come in chunks of 64, and a chunk no change reached is the same in the
    /// next snapshot): each chunk's members as the file holds them, so that a later write gives
    /// an unchanged chunk whole instead of entry by entry. One write at a time.
    struct ChunkTexts {
        /// The chunks kept.
        [[nodiscard]] std::size_t Size() const { return byChunk.size(); }

        // The writer's own.
        struct Text {
            std::shared_ptr<const SnapshotList<PrefsTable::Entry>::Chunk> chunk;
            /// The chunk's keys, hashed: a replaced key among them gives the chunk entry by entry.
            std::vector<std::size_t> keys;
            /// Its members, each with the comma before it.
            std::string members;
            bool used = false;
        };
        std::unordered_map<const void*, Text> byChunk;
    };
    /// The same text as Write(entries, replacements), as pieces that make it one after the
    /// other: the values are viewed where they are kept (each entry's encoded form, each
    /// replacement's), the text between them is put into `glue`. With `chunks`, an unchanged
    /// chunk of short entries is given whole from there (and kept there when it is not yet);
    /// what no longer is among the entries is dropped from it. The views last while the
    /// entries, the replacements, `glue` and `chunks` do, unchanged.
    [[nodiscard]] static std::vector<std::string_view> WritePieces(
        const PrefsTable::Snapshot& entries,
        const std::vector<std::shared_ptr<const Replacement>>& replacements, std::string& glue,
        ChunkTexts* chunks = nullptr);
    /// `text` as a JSON string, as Write encodes it.
    [[nodiscard]] static std::string EncodeText(const std::string& text);

    /// The fast reader alone (simdjson): the table the JSON library's reader would give, or
    /// nothing for a text it does not read the same way (numbers beyond 64 bits, -0 members,
    /// broken JSON), which Read leaves to the JSON library.
    [[nodiscard]] static std::optional<PrefsTable> ReadQuick(std::string_view text);
    /// The JSON library's reader alone. Throws like Read.
    [[nodiscard]] static PrefsTable ReadWithLibrary(std::string_view text, std::string_view source);
};

}  // namespace Engine
