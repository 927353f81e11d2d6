/*
 * Replaces the save folder and the preferences with maps, so tests can set up, spoil and inspect
 * what a store reads and writes. Preferences have two layers: live is what the game sees, stored
 * is what survives a Relaunch. A snapshot copies live under a rising number and can be written
 * later; WriteLocked merges snapshots and late values into stored. The mutex covers the storage
 * side, while SetString, DeleteKey and Adopt change live outside it, so live belongs to the main
 * thread.
 */
#pragma once

#include "foundation/modules/SaveLoad/ISaveFiles.h"
#include "foundation/modules/SaveLoad/ISavePrefs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloTest {

/// Files of a data folder kept in memory; counts the writes that reached it.
class MemorySaveFiles final : public Orvane::Modules::SaveLoad::ISaveFiles {
public:
    [[nodiscard]] bool Exists(const std::string& name) const override {
        return content.contains(name);
    }
    [[nodiscard]] std::string ReadText(const std::string& name) const override {
        const auto it = content.find(name);
        if (it == content.end()) {
            throw std::runtime_error("no file " + name);
        }
        return it->second;
    }
    void WriteText(const std::string& name, std::string_view text) override {
        ++writes;
        content[name] = std::string(text);
    }
    void Copy(const std::string& from, const std::string& to) override {
        // A missing source throws in ReadText before WriteText runs, so a failed copy is not
        // counted in writes.
        WriteText(to, ReadText(from));
    }
    void Delete(const std::string& name) override { content.erase(name); }
    void Rename(const std::string& from, const std::string& to) override {
        // An existing target is refused, so a caller has to delete it first.
        if (content.contains(to)) {
            throw std::runtime_error("rename over " + to);
        }
        // The right side is evaluated first, so a missing source throws before an entry for the
        // target is made. A rename does not raise writes.
        content[to] = ReadText(from);
        content.erase(from);
    }
    [[nodiscard]] std::string FullPath(const std::string& name) const override {
        return "/data/" + name;
    }

    std::map<std::string, std::string> content;
    int writes = 0;
};

/// Preferences kept in memory; `stored` is what the last write to storage left there.
class MemorySavePrefs final : public Orvane::Modules::SaveLoad::ISavePrefs {
public:
    [[nodiscard]] bool HasKey(const std::string& key) const override { return live.contains(key); }
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const override {
        const auto it = live.find(key);
        return it == live.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetString(const std::string& key, std::string value) override {
        // Drops a late value kept for this key; otherwise WriteLocked would lay it over the new
        // one at the next write.
        Release(key);
        live[key] = std::move(value);
    }
    void DeleteKey(const std::string& key) override {
        Release(key);
        live.erase(key);
    }
    [[nodiscard]] std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : live) {
            keys.push_back(key);
        }
        return keys;
    }
    void Flush() override {
        const auto snapshot = TakeSnapshot();
        std::lock_guard lock(mutex);
        WriteLocked(static_cast<const Taken&>(*snapshot));
    }
    [[nodiscard]] std::shared_ptr<const Snapshot> TakeSnapshot() override {
        auto taken = std::make_shared<Taken>();
        taken->values = live;
        taken->sequence = ++snapshots;
        return taken;
    }
    using ISavePrefs::WriteSnapshot;
    void WriteSnapshot(const Snapshot& snapshot, std::span<const LateValue> values) override {
        std::lock_guard lock(mutex);
        // Late values are kept before the merge, so they reach storage even when the snapshot is
        // older than one already written.
        for (const LateValue& late : values) {
            kept[late.key] = late.value;
        }
        WriteLocked(static_cast<const Taken&>(snapshot));
    }
    // Unlike SetString, this leaves a kept value for the key in force, so later writes still put
    // that value into storage.
    void Adopt(const std::string& key, std::string value) override { live[key] = std::move(value); }

    /// A new launch: memory holds what storage holds, and nothing is kept from the last run.
    void Relaunch() {
        std::lock_guard lock(mutex);
        live = stored;
        newest.clear();
        kept.clear();
        // Both counters go back together: with snapshots alone at 0, new numbers would fall below
        // newestSequence and their values would be passed over.
        newestSequence = 0;
        snapshots = 0;
    }

    std::map<std::string, std::string> live;
    std::map<std::string, std::string> stored;
    int flushes = 0;

private:
    struct Taken final : Snapshot {
        std::map<std::string, std::string> values;
        std::uint64_t sequence = 0;
    };
    // As the engine's preferences do: storage never goes back to an older snapshot, and a value
    // written for a key stays until the main thread sets or deletes that key.
    void WriteLocked(const Taken& snapshot) {
        ++flushes;
        // If snapshot 2 is written before snapshot 1, the late one fails 1 >= 2 and newest keeps
        // the values of 2. That write still counts as a flush and still lays the kept values on
        // top.
        if (snapshot.sequence >= newestSequence) {
            newest = snapshot.values;
            newestSequence = snapshot.sequence;
        }
        stored = newest;
        for (const auto& [key, value] : kept) {
            stored[key] = value;
        }
    }
    void Release(const std::string& key) {
        // Takes the mutex itself, and std::mutex is not recursive, so this must not be called with
        // the lock held.
        std::lock_guard lock(mutex);
        kept.erase(key);
    }

    std::mutex mutex;
    std::map<std::string, std::string> newest;
    std::map<std::string, std::string> kept;
    std::uint64_t newestSequence = 0;
    std::uint64_t snapshots = 0;
};

}  // namespace QueloTest
