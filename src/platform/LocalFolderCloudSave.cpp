#include "platform/LocalFolderCloudSave.h"

#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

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
    return "Unknown";
}

namespace {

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

void LocalFolderCloudSave::OpenSavedGame(const std::string& name, OpenCallback done) {
    SavedGame game{name, "", std::chrono::milliseconds{0}};
    SavedGameStatus status = SavedGameStatus::Success;
    if (!signedIn) {
        status = SavedGameStatus::AuthenticationError;
    } else if (!ValidName(name)) {
        status = SavedGameStatus::BadInputError;
    } else if (const auto meta = ReadBytes(folder / (name + ".json"))) {
        try {
            const auto json = nlohmann::json::parse(meta->begin(), meta->end());
            game.description = json.value("description", std::string());
            game.playedTime = std::chrono::milliseconds{json.value("playedTimeMs", 0LL)};
        } catch (const nlohmann::json::exception&) {
            status = SavedGameStatus::InternalError;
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
        data = ReadBytes(folder / (game.name + ".data"));
    }
    pending.push_back([done = std::move(done), status, data] { done(status, data); });
}

void LocalFolderCloudSave::CommitUpdate(const SavedGame& game, std::chrono::milliseconds playedTime,
                                        const std::string& description,
                                        std::vector<std::uint8_t> data, CommitCallback done) {
    SavedGame updated{game.name, description, playedTime};
    SavedGameStatus status = SavedGameStatus::Success;
    if (!signedIn) {
        status = SavedGameStatus::AuthenticationError;
    } else if (!ValidName(game.name)) {
        status = SavedGameStatus::BadInputError;
    } else {
        try {
            Engine::Files::CreateFolder(folder);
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
    auto due = std::move(pending);
    pending.clear();
    for (auto& deliver : due) {
        deliver();
    }
}

}  // namespace Platform
