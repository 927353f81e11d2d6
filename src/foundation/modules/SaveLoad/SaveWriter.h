#pragma once

#include "foundation/modules/SaveLoad/ISavePrefs.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Orvane::Modules::SaveLoad {

/// Runs the writes of the save on a thread of its own, one at a time and in the order they were
/// handed over. A write handed over while another waits to start takes the waiting one's place:
/// the newest state wins, and none is written out of order. What finished is collected on the
/// thread that hands the writes over.
class SaveWriter {
public:
    /// What a write hands back to the thread that handed it over: the preferences the write
    /// put into storage, by name, each a text or what storage made of it.
    struct Value {
        std::string key;
        std::string text;
        std::shared_ptr<const ISavePrefs::Made> made;
    };
    using Written = std::vector<Value>;
    /// One write; returns what the thread that handed it over needs of it, throws on failure.
    using Write = std::function<Written()>;

    struct Done {
        std::uint64_t id = 0;
        bool ok = false;
        Written written;
        /// The failure's message.
        std::string failure;
    };

    SaveWriter() = default;
    /// Runs the write in flight and the one waiting, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Hands a write over; it replaces a write that waits and has not started.
    void Submit(std::uint64_t id, Write write);
    /// The writes finished since the last call, in the order they ran.
    [[nodiscard]] std::vector<Done> TakeDone();
    /// Returns once no write runs or waits.
    void WaitUntilIdle();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable changed;
    struct Pending {
        std::uint64_t id = 0;
        Write write;
    };
    std::optional<Pending> waiting;
    bool running = false;
    bool stopping = false;
    std::vector<Done> done;
    std::thread thread;
};

}  // namespace Orvane::Modules::SaveLoad
