/*
 * Passes file operations on to the system and lets a replacement instance stand in for the real
 * one. The replacement sits in one atomic pointer, where null means the real operations, and
 * Current() reads it afresh at each call. The fault-injecting subclass asks Fail() first and
 * reaches the real operation only when that step may pass.
 */
#include "engine/io/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace Engine {

int FileOps::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t FileOps::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileOps::Sync(int fd) {
    return ::fsync(fd);
}

int FileOps::Close(int fd) {
    return ::close(fd);
}

int FileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str());
}

namespace {

FileOps& RealOps() {
    static FileOps ops;
    return ops;
}

std::atomic<FileOps*>& Installed() {
    static std::atomic<FileOps*> installed{nullptr};
    return installed;
}

}  // namespace

FileOps& FileOps::Current() {
    FileOps* ops = Installed().load();
    return ops != nullptr ? *ops : RealOps();
}

FileOps* FileOps::Install(FileOps* ops) {
    return Installed().exchange(ops);
}

// Counts before comparing, so the first step is 1, and only one step matches: with failAt 3, an
// open and a write pass, the sync fails and later steps work again. Close is not counted.
bool FaultInjectingFileOps::Fail() {
    ++steps;
    if (steps == failAt) {
        failed = true;
        errno = EIO;
        return true;
    }
    return false;
}

int FaultInjectingFileOps::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    return Fail() ? -1 : FileOps::Open(path, flags, mode);
}

ssize_t FaultInjectingFileOps::Write(int fd, const void* data, std::size_t size) {
    return Fail() ? -1 : FileOps::Write(fd, data, size);
}

int FaultInjectingFileOps::Sync(int fd) {
    return Fail() ? -1 : FileOps::Sync(fd);
}

int FaultInjectingFileOps::Rename(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
    return Fail() ? -1 : FileOps::Rename(from, to);
}

}  // namespace Engine
