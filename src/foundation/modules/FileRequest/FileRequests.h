#pragma once

#include "engine/events/Event.h"
#include "foundation/modules/FileRequest/FileRequest.h"

#include <string>
#include <vector>

namespace Orvane::Modules::FileRequest {

/// The ordered requests of the module. `OnChanged` is raised when a request is added, a request
/// object removed or the list cleared (removal by name does not raise it).
class FileRequests {
public:
    Engine::Event<> OnChanged;

    /// Appends unless a request of that name is already listed (logged, not a failure).
    void Add(const FileRequest& request);
    void Remove(const std::string& name);
    void Remove(const FileRequest& request);
    void Clear();
    [[nodiscard]] bool ContainsRequest(const std::string& name) const;
    /// The result of the first request of that name; fails when there is none or it is not yet
    /// loaded.
    [[nodiscard]] std::string GetResult(const std::string& name) const;
    [[nodiscard]] std::vector<std::string> GetAllResults() const;

    [[nodiscard]] std::vector<FileRequest>& Items() { return items; }
    [[nodiscard]] const std::vector<FileRequest>& Items() const { return items; }

private:
    std::vector<FileRequest> items;
};

}  // namespace Orvane::Modules::FileRequest
