#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// A list of shared, unchangeable items in places that keep their number, of which a snapshot
/// costs a pointer per 64 items instead of one per item: the list is kept in chunks, a snapshot
/// shares them, and the first change to a chunk after a snapshot changes a copy of it. A place
/// may be empty (an item removed). The list itself belongs to one thread; a snapshot can be read
/// on any.
template <typename T>
class SnapshotList {
public:
    using Item = std::shared_ptr<const T>;
    static constexpr std::size_t kChunk = 64;

    struct Chunk {
        std::vector<Item> items;
        std::uint64_t madeAfter = 0;  // the snapshots taken before it was made
    };
    /// The items as they were when it was taken, empty places included.
    class Snapshot {
    public:
        template <typename F>
        void ForEach(F&& f) const {
            for (const auto& chunk : chunks) {
                for (const auto& item : chunk->items) {
                    if (item) {
                        f(*item);
                    }
                }
            }
        }

        /// Calls `f` with each chunk (its items in order, empty places included): a chunk no
        /// change reached since an earlier snapshot is the very same one.
        template <typename F>
        void ForEachChunk(F&& f) const {
            for (const auto& chunk : chunks) {
                f(chunk);
            }
        }

    private:
        friend class SnapshotList;
        std::vector<std::shared_ptr<const Chunk>> chunks;
    };

    /// Adds `item` after the last place; returns its place.
    std::size_t Append(Item item) {
        if (chunks.empty() || chunks.back()->items.size() == kChunk) {
            chunks.push_back(std::make_shared<Chunk>());
            chunks.back()->items.reserve(kChunk);
            chunks.back()->madeAfter = snapshots;
        }
        Writable(chunks.size() - 1).items.push_back(std::move(item));
        return (chunks.size() - 1) * kChunk + chunks.back()->items.size() - 1;
    }
    /// Puts `item` (or nothing) in place `at`.
    void Replace(std::size_t at, Item item) {
        Writable(at / kChunk).items[at % kChunk] = std::move(item);
    }
    [[nodiscard]] const Item& At(std::size_t at) const {
        return chunks[at / kChunk]->items[at % kChunk];
    }
    void Clear() { chunks.clear(); }
    [[nodiscard]] bool Empty() const { return chunks.empty(); }

    template <typename F>
    void ForEach(F&& f) const {
        for (const auto& chunk : chunks) {
            for (const auto& item : chunk->items) {
                if (item) {
                    f(*item);
                }
            }
        }
    }

    [[nodiscard]] Snapshot Take() {
        Snapshot snapshot;
        snapshot.chunks.assign(chunks.begin(), chunks.end());
        ++snapshots;
        return snapshot;
    }

private:
    /// The chunk, copied first when a snapshot may hold it.
    Chunk& Writable(std::size_t index) {
        auto& chunk = chunks[index];
        if (chunk->madeAfter < snapshots) {
            auto copy = std::make_shared<Chunk>();
            copy->items.reserve(kChunk);
            copy->items = chunk->items;
            copy->madeAfter = snapshots;
            chunk = std::move(copy);
        }
        return *chunk;
    }

    std::vector<std::shared_ptr<Chunk>> chunks;
    std::uint64_t snapshots = 0;
};

}  // namespace Engine
