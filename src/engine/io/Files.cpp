/*
 * Reads whole files into memory and replaces files through a temporary neighbour that is renamed
 * into place. The text, piece, byte and copy writers all end in WriteAtomically, whose order of
 * write, sync, close and rename keeps the target untouched until the new content is complete.
 * Write steps go through the FileOps instance fetched at the start of the write, while reads and
 * cleanup call the system directly. RemoveStaleTemporaries relies on the temporary names that
 * WriteAtomically builds.
 */
#include "engine/io/Files.h"

#include "engine/io/FileException.h"
#include "engine/io/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Takes the error code as a value because building the message may itself change errno.
[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw FileException(what + " " + path.string() + ": " + std::strerror(error));
}

std::string ReadRaw(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open", path, errno);
    }
    // Read straight into a text of the file's size; a file that grows meanwhile is read whole.
    std::string data;
    struct stat info {};
    // Stays in use when the size is unknown or reported as 0, as for files under /proc.
    std::size_t capacity = 65536;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // The extra byte leaves room for the read that finds the end: a 100-byte file gets 101
        // bytes, the first read returns 100 and the second 0, without doubling the buffer.
        capacity = static_cast<std::size_t>(info.st_size) + 1;
    }
    data.resize(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size == data.size()) {
            data.resize(data.size() * 2);
        }
        const ssize_t n = ::read(fd, data.data() + size, data.size() - size);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            Fail("cannot read", path, error);
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(size);
    return data;
}

// Best effort: makes the rename itself durable. A failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which open would reject, so "." names the current
    // folder instead.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Pieces of at least this size are written where they are; shorter ones are gathered into
// writes of about kGathered bytes, so that many short pieces cost few write steps.
constexpr std::size_t kPieceWrittenWhereItIs = std::size_t{16} << 10;
constexpr std::size_t kGathered = std::size_t{64} << 10;

void WriteAtomically(const fs::path& path, std::span<const std::string_view> pieces,
                     unsigned permissions) {
    // Tells apart writes within one process, also from several threads; the process id tells
    // processes apart. For "a/prefs.json", process 41 first makes "a/.prefs.json.tmp-41-0".
    // RemoveStaleTemporaries parses this form, so change both together.
    static std::atomic<unsigned> counter{0};
    FileOps& ops = FileOps::Current();
    const fs::path folder = path.parent_path();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on one long "+" chain here.
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    // Kept in the target's folder because rename cannot move a file across file systems.
    const fs::path temp = folder / name;
    // The room for the short pieces is made before the file is: nothing allocates once it is
    // open. A flush comes once they reach the gathering size, so they never pass it by more
    // than one short piece.
    std::string gathered;
    if (pieces.size() > 1) {
        std::size_t total = 0;
        for (const std::string_view piece : pieces) {
            total += piece.size();
        }
        // The cap is 80 KiB: at most 65535 bytes wait unflushed, and a short piece adds at most
        // 16383.
        gathered.reserve(std::min(total, kGathered + kPieceWrittenWhereItIs));
    }
    // O_EXCL makes an existing file of that name an error, so another writer's temporary is never
    // overwritten.
    const int fd = ops.Open(temp, O_WRONLY | O_CREAT | O_EXCL, static_cast<mode_t>(permissions));
    if (fd < 0) {
        Fail("cannot create", temp, errno);
    }
    // Never returns, because Fail throws. The steps below rely on that and go on without checking
    // again. errno is saved before the cleanup can change it.
    auto abandon = [&](const char* what) {
        const int error = errno;
        ops.Close(fd);
        ::unlink(temp.c_str());
        Fail(what, path, error);
    };
    // The umask may have narrowed the mode; the caller's mode is what the file must have.
    if (::fchmod(fd, static_cast<mode_t>(permissions)) != 0) {
        abandon("cannot set the mode of");
    }
    // A write may take fewer bytes than offered, so the loop continues from where the last one
    // stopped; an interrupted call is simply repeated.
    const auto writeAll = [&](std::string_view bytes) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ops.Write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                abandon("cannot write");
            }
            written += static_cast<std::size_t>(n);
        }
    };
    if (pieces.size() == 1) {
        writeAll(pieces.front());
    } else {
        // With no pieces at all, the flush after the loop writes nothing and the result is an
        // empty file.
        const auto flush = [&] {
            writeAll(gathered);
            gathered.clear();
        };
        for (const std::string_view piece : pieces) {
            if (piece.size() >= kPieceWrittenWhereItIs) {
                // The short pieces gathered so far come before this one in the file, so they must
                // go out first.
                flush();
                writeAll(piece);
                continue;
            }
            gathered += piece;
            if (gathered.size() >= kGathered) {
                flush();
            }
        }
        flush();
    }
    // Must come before the rename; otherwise a crash could leave the final name on a file whose
    // data never reached the disk.
    if (ops.Sync(fd) != 0) {
        abandon("cannot flush");
    }
    // Does not use abandon, which would close the descriptor a second time; by then its number
    // could belong to a file opened by another thread.
    if (ops.Close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot close", path, error);
    }
    if (ops.Rename(temp, path) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", path, error);
    }
    SyncFolder(folder);
}

}  // namespace

bool Files::Exists(const fs::path& path) {
    // The error code overload does not throw for a failed lookup, so a path that cannot be
    // examined counts as absent.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string Files::ReadText(const fs::path& path) {
    std::string text = ReadRaw(path);
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

std::vector<std::string> Files::ReadLines(const fs::path& path) {
    return SplitLines(ReadText(path));
}

// "a\r\n\nb" gives "a", "" and "b": the pair counts as one break, and the second "\n" ends an
// empty line.
std::vector<std::string> Files::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    // After a final break, start equals the size and nothing is added; empty text gives no lines.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

std::vector<std::uint8_t> Files::ReadBytes(const fs::path& path) {
    const std::string raw = ReadRaw(path);
    return {raw.begin(), raw.end()};
}

void Files::WriteText(const fs::path& path, std::string_view text, unsigned permissions) {
    const std::string_view whole[] = {text};
    WriteAtomically(path, whole, permissions);
}

void Files::WritePieces(const fs::path& path, std::span<const std::string_view> pieces,
                        unsigned permissions) {
    WriteAtomically(path, pieces, permissions);
}

void Files::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes,
                       unsigned permissions) {
    const std::string_view whole[] = {{reinterpret_cast<const char*>(bytes.data()), bytes.size()}};
    WriteAtomically(path, whole, permissions);
}

void Files::Copy(const fs::path& from, const fs::path& to) {
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) {
        Fail("cannot copy", from, errno);
    }
    const std::string data = ReadRaw(from);
    // The mask drops the file type bits from st_mode: 0100640 becomes 0640.
    Files::WriteText(to, data, info.st_mode & 07777);
}

void Files::Copy(const fs::path& from, const fs::path& to, unsigned permissions) {
    const std::string data = ReadRaw(from);
    Files::WriteText(to, data, permissions);
}

int Files::RemoveStaleTemporaries(const fs::path& folder, std::span<const std::string_view> names) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that is missing or cannot be opened counts as having nothing to remove.
    if (ec) {
        return 0;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const std::string file = it->path().filename().string();
        for (const std::string_view name : names) {
            std::string prefix = ".";
            prefix += name;
            prefix += ".tmp-";
            if (!file.starts_with(prefix)) {
                continue;
            }
            // ".NAME.tmp-PID-N": a writer that still runs may be about to rename it.
            const std::string rest = file.substr(prefix.size());
            // For ".prefs.json.tmp-41-7" the rest is "41-7", the dash is at 2 and the process id
            // is 41.
            const auto dash = rest.find('-');
            if (dash == std::string::npos || dash == 0) {
                break;
            }
            long pid = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
            // The digits must fill everything before the dash, so "41x-7" is left alone. Zero must
            // not reach kill, where it means the caller's process group.
            if (error != std::errc() || end != rest.data() + dash || pid <= 0) {
                break;
            }
            // Signal 0 delivers nothing and only tests whether the process exists; EPERM means
            // that it does, under another user.
            const bool running =
                pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
            if (!running && it->is_regular_file(ec) && ::unlink(it->path().c_str()) == 0) {
                ++removed;
            }
            break;
        }
    }
    return removed;
}

void Files::Delete(const fs::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("cannot delete", path, errno);
    }
}

void Files::CreateFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // A folder that already exists is no error here.
    if (ec) {
        Fail("cannot create folder", path, ec.value());
    }
}

}  // namespace Engine
