/*
 * Keeps saved games as files in one folder and answers through callbacks. Opening, reading and
 * committing do their file work during the call, then queue a closure that holds the status and
 * result; Poll runs that queue. Each request checks the sign-in first and the name second, so no
 * path is built from a name that ValidName refused.
 */
#include "platform/LocalFolderCloudSave.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <limits>

namespace Platform {

std::string_view ToString(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success:
            return "Success";
        case SavedGameStatus::InternalError:
            return "InternalError";
        case SavedGameStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameStatus::BadInputError:
            return "BadInputError";
    }
    // Reached only by a value outside the cases above, such as one cast from an integer.
    return "Unknown";
}

namespace {

// An empty file gives an empty vector and one that cannot be opened gives nullopt, so callers can
// tell the two apart.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

LocalFolderCloudSave::LocalFolderCloudSave(std::filesystem::path folder, bool signedIn,
                                           std::string userName)
    : folder(std::move(folder)), signedIn(signedIn), userName(std::move(userName)) {}

// Works on bytes: "slot-1" passes, "a.b" fails at the dot, and a name of 64 bytes is accepted
// while 65 is not.
bool LocalFolderCloudSave::ValidName(const std::string& name) const {
    // The name becomes a file name: letters, digits, '_' and '-' only.
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Both values are gathered in locals and stored in `game` only after the last check, which keeps
// it untouched on failure. A missing key counts as an empty text or 0, and unknown keys are
// ignored.
bool LocalFolderCloudSave::ReadDescription(std::string_view text, SavedGame& game) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return false;
    }
    std::string description;
    if (const auto it = json.find("description"); it != json.end()) {
        if (!it->is_string()) {
            return false;
        }
        description = it->get<std::string>();
    }
    std::int64_t played = 0;
    if (const auto it = json.find("playedTimeMs"); it != json.end()) {
        // Only a whole number of milliseconds that fits: a float would not convert safely.
        if (it->is_number_unsigned()) {
            const auto value = it->get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return false;
            }
            played = static_cast<std::int64_t>(value);
        } else if (it->is_number_integer()) {
            played = it->get<std::int64_t>();
        } else {
            return false;
        }
        if (played < 0) {
            return false;
        }
    }
    game.description = std::move(description);
    game.playedTime = std::chrono::milliseconds{played};
    return true;
}

// A name without a description file still opens with Success, an empty description and zero played
// time, so a new game needs no separate creation step.
void LocalFolderCloudSave::OpenSavedGame(const std::string& name, OpenCallback done) {
    SavedGame game{name, "", std::chrono::milliseconds{0}};
    SavedGameStatus status = SavedGameStatus::Success;
    if (!signedIn) {
        status = SavedGameStatus::AuthenticationError;
    } else if (!ValidName(name)) {
        status = SavedGameStatus::BadInputError;
    } else if (const auto meta = ReadBytes(folder / (name + ".json"))) {
        if (!ReadDescription(
                std::string_view(reinterpret_cast<const char*>(meta->data()), meta->size()),
                game)) {
            // The data file is what counts; the description is made again from the save on
            // the next upload, which replaces the damaged one.
            Engine::Log::Warning("[LocalFolderCloudSave : the description of " + name +
                                 " cannot be read; the next upload replaces it]");
            game = SavedGame{name, "", std::chrono::milliseconds{0}};
        }
    }
    pending.push_back([done = std::move(done), status, game] { done(status, game); });
}

void LocalFolderCloudSave::ReadSavedGame(const SavedGame& game, ReadCallback done) {
    SavedGameStatus status = SavedGameStatus::Success;
    std::optional<std::vector<std::uint8_t>> data;
    if (!signedIn) {
        status = SavedGameStatus::AuthenticationError;
    } else if (!ValidName(game.name)) {
        status = SavedGameStatus::BadInputError;
    } else {
        // A missing data file leaves the status at Success with no data; that pair is how the
        // caller learns there is nothing saved yet.
        data = ReadBytes(folder / (game.name + ".data"));
    }
    pending.push_back([done = std::move(done), status, data] { done(status, data); });
}

void LocalFolderCloudSave::CommitUpdate(const SavedGame& game, std::chrono::milliseconds playedTime,
                                        const std::string& description,
                                        std::vector<std::uint8_t> data, CommitCallback done) {
    // Handed to the callback whatever the outcome, so only the status tells whether these values
    // were stored.
    SavedGame updated{game.name, description, playedTime};
    SavedGameStatus status = SavedGameStatus::Success;
    if (!signedIn) {
        status = SavedGameStatus::AuthenticationError;
    } else if (!ValidName(game.name)) {
        status = SavedGameStatus::BadInputError;
    } else {
        try {
            Engine::Files::CreateFolder(folder);
            // The data goes before its description: if writing stops in between, OpenSavedGame can
            // still work with the old description or none.
            Engine::Files::WriteBytes(folder / (game.name + ".data"), data, 0600);
            nlohmann::ordered_json meta;
            meta["description"] = description;
            meta["playedTimeMs"] = playedTime.count();
            Engine::Files::WriteText(folder / (game.name + ".json"), meta.dump(), 0600);
        } catch (const std::exception&) {
            status = SavedGameStatus::InternalError;
        }
    }
    pending.push_back([done = std::move(done), status, updated] { done(status, updated); });
}

void LocalFolderCloudSave::Poll() {
    // The queue is emptied before any callback runs. A callback that makes another request adds to
    // the fresh `pending`, not to the vector being walked, and is answered at the next Poll.
    auto due = std::move(pending);
    pending.clear();
    for (auto& deliver : due) {
        deliver();
    }
}

}  // namespace Platform
