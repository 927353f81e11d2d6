#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

/// The one list of the process-wide state of the engine and the game: single instances,
/// catalogues, caches, registries and static handler lists join it where they are made, and
/// ResetAll puts every one of them back to its start state, so a whole game can be torn down
/// and started again in the same process (the tests run many games in one program; the program
/// tears its one game down with it as it ends). Main thread only.
class ResetList {
public:
    ResetList() = delete;

    /// Adds a reset. Call it once for each piece of state, when the state is first made; a
    /// reset stays on the list for the rest of the process.
    static void Join(std::function<void()> reset);

    /// Runs every reset, the latest joined first, so state made from other state goes before
    /// what it was made from. A reset that throws does not stop the others; the first failure
    /// is thrown again once all have run.
    static void ResetAll();

    /// How many resets have joined.
    [[nodiscard]] static std::size_t Size();
};

/// Joins a reset while the program starts, for state kept in variables of a source file. Define
/// one after the state, in the same file:
///
///     const Engine::JoinReset joined([] { cache.clear(); });
class JoinReset {
public:
    explicit JoinReset(std::function<void()> reset) { ResetList::Join(std::move(reset)); }
};

/// A single instance that the reset list destroys: made on first use, and made afresh on the
/// first use after a reset. Keep one as a function-local static:
///
///     Medicines& Medicines::Instance() {
///         static Engine::Single<Medicines> instance;
///         return instance.Get();
///     }
///
/// T's constructor may be private when T befriends Single<T>.
template <class T>
class Single {
public:
    Single() = default;
    Single(const Single&) = delete;
    Single& operator=(const Single&) = delete;

    [[nodiscard]] T& Get() {
        if (!instance) {
            instance.reset(new T());
            // Joined once the first instance is whole: one that its constructor made first
            // joins earlier, so it is reset after this one, which may still use it.
            if (!joined) {
                joined = true;
                ResetList::Join([this] { instance.reset(); });
            }
        }
        return *instance;
    }

    /// The instance if one is made, else nullptr.
    [[nodiscard]] T* Find() const { return instance.get(); }

private:
    std::unique_ptr<T> instance;
    bool joined = false;
};

}  // namespace Engine
