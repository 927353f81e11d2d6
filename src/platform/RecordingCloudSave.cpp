/*
 * Plays a cloud from in-memory maps. Each request is logged, and its answer is fixed at that
 * moment. Changing a status or a map afterwards does not alter an answer already queued for Poll.
 */
#include "platform/RecordingCloudSave.h"

namespace Platform {

void RecordingCloudSave::OpenSavedGame(const std::string& name, OpenCallback done) {
    opened.push_back(name);
    SavedGame game{name, "", std::chrono::milliseconds{0}};
    if (const auto it = games.find(name); it != games.end()) {
        game = it->second;
    }
    pending.push_back([done = std::move(done), status = openStatus, game] { done(status, game); });
}

void RecordingCloudSave::ReadSavedGame(const SavedGame& game, ReadCallback done) {
    read.push_back(game.name);
    // Stays empty for an unknown name, even when the status is Success.
    std::optional<std::vector<std::uint8_t>> bytes;
    if (const auto it = data.find(game.name); it != data.end()) {
        bytes = it->second;
    }
    pending.push_back(
        [done = std::move(done), status = readStatus, bytes] { done(status, bytes); });
}

void RecordingCloudSave::CommitUpdate(const SavedGame& game, std::chrono::milliseconds playedTime,
                                      const std::string& description,
                                      std::vector<std::uint8_t> bytes, CommitCallback done) {
    // The log takes a copy, since `bytes` may be moved into the map below.
    commits.push_back({game.name, playedTime, description, bytes});
    SavedGame updated{game.name, description, playedTime};
    // A commit told to fail is logged but leaves the stored game as it was.
    if (commitStatus == SavedGameStatus::Success) {
        data[game.name] = std::move(bytes);
        games[game.name] = updated;
    }
    pending.push_back(
        [done = std::move(done), status = commitStatus, updated] { done(status, updated); });
}

void RecordingCloudSave::Poll() {
    // Requests made by a callback wait for the next Poll.
    auto due = std::move(pending);
    pending.clear();
    for (auto& deliver : due) {
        deliver();
    }
}

}  // namespace Platform
