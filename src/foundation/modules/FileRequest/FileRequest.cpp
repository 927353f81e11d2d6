/*
 * Fills the Result of one request, either through a loader callback or from a JSON file in a local
 * folder. Both ways throw FileRequestException when they find no text, and Result then keeps its
 * earlier value. Neither sets Loaded, so whoever calls them has to.
 */
#include "foundation/modules/FileRequest/FileRequest.h"

#include "engine/log/Log.h"
#include "foundation/modules/FileRequest/FileRequestException.h"

#include <fstream>
#include <sstream>

namespace Orvane::Modules::FileRequest {

FileRequest::FileRequest(std::string name, std::string fileUrl, std::string resourceUrl,
                         bool shallLoadFile)
    : ShallLoadFile(shallLoadFile),
      Name(std::move(name)),
      FileUrl(std::move(fileUrl)),
      ResourceUrl(std::move(resourceUrl)) {}

void FileRequest::LoadTextResource(const TextResourceLoader& loader) {
    Engine::Log::Info("Loading from the text resources: " + ResourceUrl);
    // Calling an empty std::function would throw std::bad_function_call, so an unset loader counts
    // as a missing resource. A text that is found but empty is accepted.
    std::optional<std::string> text = loader ? loader(ResourceUrl) : std::nullopt;
    if (!text) {
        throw FileRequestException("The text resource '" + ResourceUrl + "' was not found!");
    }
    Result = std::move(*text);
}

void FileRequest::LoadLocalTextResource(const std::filesystem::path& persistentDataPath) {
    Engine::Log::Info("Loading from the local folder: " + Name);
    const std::filesystem::path path = persistentDataPath / "Configurations" / (Name + ".json");
    Engine::Log::Info("Path: " + path.string());
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) {
        text << file.rdbuf();
    }
    // Copying an empty file sets the fail bit on text, not on file, so emptiness is tested on the
    // string.
    if (!file || text.str().empty()) {
        throw FileRequestException("The text '" + Name + "' was not found in the local folder!");
    }
    Result = text.str();
}

}  // namespace Orvane::Modules::FileRequest
