#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace Engine {

/// The system calls a file write is made of. Files goes through the installed instance, so tests
/// can replace it to fail (or stop) at a chosen step. Each call returns -1 and sets errno on
/// failure, like the system call of the same name.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int Open(const std::filesystem::path& path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    /// Flushes the file's data to the disk (fsync).
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);

    /// The installed instance (the real system calls unless replaced).
    [[nodiscard]] static FileOps& Current();
    /// Installs `ops` (nullptr restores the real one); returns the previous. Caller keeps
    /// ownership.
    static FileOps* Install(FileOps* ops);
};

/// Installs file operations for a scope.
class ScopedFileOps {
public:
    explicit ScopedFileOps(FileOps& ops) : previous(FileOps::Install(&ops)) {}
    ~ScopedFileOps() { FileOps::Install(previous); }
    ScopedFileOps(const ScopedFileOps&) = delete;
    ScopedFileOps& operator=(const ScopedFileOps&) = delete;

private:
    FileOps* previous;
};

/// Real file operations that fail the k-th write step (1-based; open, write, sync and rename each
/// count as one step) with EIO, so every point of an atomic write can be tested.
class FaultInjectingFileOps : public FileOps {
public:
    explicit FaultInjectingFileOps(int failAtStep) : failAt(failAtStep) {}
    int Open(const std::filesystem::path& path, int flags, mode_t mode) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Sync(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;

    /// Steps taken so far (including the failed one).
    [[nodiscard]] int Steps() const { return steps; }
    [[nodiscard]] bool Failed() const { return failed; }

private:
    bool Fail();
    int failAt;
    int steps = 0;
    bool failed = false;
};

}  // namespace Engine
