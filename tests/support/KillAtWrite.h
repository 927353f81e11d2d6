#pragma once

// A save killed at each of its write steps. For k = 0, 1, 2, … a forked child plays on its own
// copy of one data folder and is killed (SIGKILL): at k = 0 before it acts, otherwise at its
// k-th write step (open, write, sync and rename each count as one) from its action on. Back in
// the test, the next start on that copy is checked: the action's save is either all there or
// not at all. The runs end with the first child whose save was all written.

#include "support/TempDir.h"

#include "engine/io/FileOps.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

namespace QueloTest {

/// Real file operations that kill the process instead of taking the k-th write step.
class KillAtStep final : public Engine::FileOps {
public:
    explicit KillAtStep(int k) : k(k) {}
    int Open(const std::filesystem::path& path, int flags, mode_t mode) override {
        Step();
        return FileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        Step();
        return FileOps::Write(fd, data, size);
    }
    int Sync(int fd) override {
        Step();
        return FileOps::Sync(fd);
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Step();
        return FileOps::Rename(from, to);
    }

private:
    void Step() {
        if (++steps == k) {
            ::raise(SIGKILL);
        }
    }
    int k;
    int steps = 0;
};

/// One child's end, as the check after it sees it.
struct KilledRun {
    /// The write step it was killed at; 0: killed before it acted.
    int step = 0;
    /// It reported its action's save all written before it was killed.
    bool written = false;
};

class KillAtWrite {
public:
    /// In the child: a failure before the action, ending the child with this code.
    using Exit = int;
    /// In the child: plays on `home` up to the action; a nonzero code ends the child there.
    using Prepare = std::function<Exit(const std::filesystem::path& home)>;
    /// In the child: the action whose save is killed, up to the end of its writes.
    using Act = std::function<void()>;
    /// In the test: the next start on the child's folder.
    using Check = std::function<void(const std::filesystem::path& home, const KilledRun& run)>;

    /// Runs the children until one writes its save whole or `maxStep` is passed, checking after
    /// each; stops at a fatal failure. Answers how many children were killed inside the save.
    static int Run(const std::filesystem::path& base, int maxStep, const Prepare& prepare,
                   const Act& act, const Check& check) {
        int killedInTheSave = 0;
        bool written = false;
        for (int k = 0; !written && k <= maxStep; ++k) {
            SCOPED_TRACE(k == 0 ? std::string("killed before the action")
                                : "killed at write step " + std::to_string(k));
            RunChild(base, k, prepare, act, check, written);
            killedInTheSave += k != 0 && !written ? 1 : 0;
            if (::testing::Test::HasFatalFailure()) {
                return killedInTheSave;
            }
        }
        EXPECT_TRUE(written) << "the save took more write steps than were tried";
        return killedInTheSave;
    }

private:
    static constexpr char kWritten = 'W';

    static void RunChild(const std::filesystem::path& base, int step, const Prepare& prepare,
                         const Act& act, const Check& check, bool& written) {
        TempDir home;
        std::filesystem::copy(base, home.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0) << "no pipe";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "no fork";
        if (child == 0) {
            ::close(fds[0]);
            Child(home.Path(), step, fds[1], prepare, act);
        }
        ::close(fds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        char mark = 0;
        written = ::read(fds[0], &mark, 1) == 1 && mark == kWritten;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        check(home.Path(), KilledRun{step, written});
    }

    [[noreturn]] static void Child(const std::filesystem::path& home, int killStep, int pipe,
                                   const Prepare& prepare, const Act& act) {
        if (const Exit failed = prepare(home); failed != 0) {
            ::_exit(failed);
        }
        if (killStep != 0) {
            static KillAtStep kill(killStep);
            Engine::FileOps::Install(&kill);
            act();
            (void)!::write(pipe, &kWritten, 1);
        }
        ::raise(SIGKILL);
        ::_exit(1);
    }
};

}  // namespace QueloTest
