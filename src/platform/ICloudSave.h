#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// How a request to the saved games of the games service ended.
enum class SavedGameStatus {
    Success,
    InternalError,
    TimeoutError,
    AuthenticationError,
    BadInputError
};

[[nodiscard]] std::string_view ToString(SavedGameStatus status);

/// A saved game as the service describes it.
struct SavedGame {
    std::string name;
    std::string description;
    std::chrono::milliseconds playedTime{0};
};

/// The saved games of the platform games service. Results never arrive inside the call: they are
/// delivered to the callbacks by Poll, which the game calls once per frame.
class ICloudSave {
public:
    using OpenCallback = std::function<void(SavedGameStatus, const SavedGame&)>;
    /// The data is none when nothing was ever written to the saved game.
    using ReadCallback =
        std::function<void(SavedGameStatus, const std::optional<std::vector<std::uint8_t>>&)>;
    using CommitCallback = std::function<void(SavedGameStatus, const SavedGame&)>;

    virtual ~ICloudSave() = default;

    [[nodiscard]] virtual bool IsAuthenticated() const = 0;
    [[nodiscard]] virtual std::string LocalUserName() const = 0;
    /// Opens (or creates) the saved game `name`, from the device's cache or else the network; of
    /// two versions in conflict the one with the longest played time is kept.
    virtual void OpenSavedGame(const std::string& name, OpenCallback done) = 0;
    virtual void ReadSavedGame(const SavedGame& game, ReadCallback done) = 0;
    virtual void CommitUpdate(const SavedGame& game, std::chrono::milliseconds playedTime,
                              const std::string& description, std::vector<std::uint8_t> data,
                              CommitCallback done) = 0;
    /// Delivers the results of finished requests.
    virtual void Poll() = 0;
};

}  // namespace Platform
