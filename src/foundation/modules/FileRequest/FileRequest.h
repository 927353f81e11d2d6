#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Modules::FileRequest {

/// Finds the text of a resource path ("Config/Animations"), or none.
using TextResourceLoader = std::function<std::optional<std::string>(std::string_view path)>;

/// One named text resource to load. Requests are equal when their names are.
class FileRequest {
public:
    FileRequest(std::string name, std::string fileUrl, std::string resourceUrl, bool shallLoadFile);

    bool Loaded = false;
    /// Stored from the caller; loading does not consult it.
    bool ShallLoadFile = false;
    std::string Name;
    /// Stored from the caller and never read.
    std::string FileUrl;
    std::string ResourceUrl;
    std::string Result;

    /// Loads `ResourceUrl` into `Result`; a missing resource is a FileRequestException.
    void LoadTextResource(const TextResourceLoader& loader);
    /// Loads "<persistentDataPath>/Configurations/<Name>.json" into `Result`.
    void LoadLocalTextResource(const std::filesystem::path& persistentDataPath);

    bool operator==(const FileRequest& other) const { return Name == other.Name; }
};

}  // namespace Orvane::Modules::FileRequest
