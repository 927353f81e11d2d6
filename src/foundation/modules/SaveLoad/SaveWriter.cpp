#include "foundation/modules/SaveLoad/SaveWriter.h"

#include <exception>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace Orvane::Modules::SaveLoad {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void SaveWriter::Submit(std::uint64_t id, Write write) {
    {
        std::lock_guard lock(mutex);
        waiting = Pending{id, std::move(write)};
        // The thread starts with the first write: a store that never saves never has one.
        if (!thread.joinable()) {
            thread = std::thread([this] { Run(); });
        }
    }
    changed.notify_all();
}

std::vector<SaveWriter::Done> SaveWriter::TakeDone() {
    std::vector<Done> taken;
    std::lock_guard lock(mutex);
    if (!done.empty()) {
        taken.swap(done);
    }
    return taken;
}

void SaveWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !running && !waiting; });
}

namespace {

/// The writer waits for a save as a batch thread, which does not take the processor from the
/// main thread when it wakes: on a machine whose processors are all busy, the frame that hands a
/// save over is not held up while it is written. It writes as an ordinary thread, so that its
/// wake-ups from the disk come as soon as they would.
void WaitAsABatchThread(bool batch) {
#if defined(__linux__)
    sched_param param{};
    pthread_setschedparam(pthread_self(), batch ? SCHED_BATCH : SCHED_OTHER, &param);
#else
    (void)batch;
#endif
}

}  // namespace

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        WaitAsABatchThread(true);
        changed.wait(lock, [this] { return stopping || waiting; });
        if (!waiting) {
            return;  // stopping, and nothing is left to write
        }
        Pending next = std::move(*waiting);
        waiting.reset();
        running = true;
        lock.unlock();
        WaitAsABatchThread(false);
        Done result{next.id, false, {}, {}};
        try {
            result.written = next.write();
            result.ok = true;
        } catch (const std::exception& e) {
            result.failure = e.what();
        } catch (...) {
            result.failure = "unknown failure";
        }
        next.write = nullptr;  // what it held goes now, on this thread
        lock.lock();
        running = false;
        done.push_back(std::move(result));
        changed.notify_all();
    }
}

}  // namespace Orvane::Modules::SaveLoad
