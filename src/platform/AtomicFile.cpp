/*
 * Replaces a file's content by filling a temporary neighbour and renaming it over the target. The
 * order matters: the bytes are flushed before the rename, and the folder after it. A failure up to
 * the rename throws and leaves the target alone.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Platform {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

/// Owns the descriptor of the temporary file; a write that stops half-way leaves the file behind
/// as a crash would, and the next write truncates it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int Get() const { return fd; }

private:
    int fd;
};

void WriteAll(int fd, std::string_view content, const std::string& temporary) {
    std::size_t written = 0;
    // A write may take fewer bytes than asked: if 4 of 10 go through, the next call sends the
    // remaining 6. An interrupted call is simply repeated.
    while (written < content.size()) {
        const auto n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", temporary);
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view content,
                       const StepHook& hook) {
    const auto step = [&](Step s) {
        if (hook) {
            hook(s, path);
        }
    };
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    const auto temporary = path.string() + ".tmp";
    step(Step::Create);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        Fail("cannot create", temporary);
    }
    try {
        step(Step::Write);
    } catch (...) {
        // Imitates a disk failing midway: of 9 bytes, 4 are written before the hook's exception
        // travels on.
        WriteAll(fd.Get(), content.substr(0, content.size() / 2), temporary);
        throw;
    }
    WriteAll(fd.Get(), content, temporary);
    step(Step::Flush);
    if (::fsync(fd.Get()) != 0) {
        Fail("cannot flush", temporary);
    }
    step(Step::Rename);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail("cannot rename over", path);
    }
    // The rename itself reaches the disk with the folder's entry.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Failures here are not reported, because the target has already been replaced and an
    // exception would promise that it had not.
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

}  // namespace Platform
