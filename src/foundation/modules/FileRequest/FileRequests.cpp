/*
 * Holds the requests in the order they were added and looks them up by linear search over their
 * names. Add keeps the names unique, which the lookups and the loading module rely on. OnChanged
 * is the signal by which the module learns that an earlier load result is out of date.
 */
#include "foundation/modules/FileRequest/FileRequests.h"

#include "engine/log/Log.h"
#include "foundation/modules/FileRequest/FileRequestException.h"

#include <algorithm>

namespace Orvane::Modules::FileRequest {

void FileRequests::Add(const FileRequest& request) {
    // Equality compares names alone, so a second request with a known name is dropped even if its
    // resource path differs, and no change is raised.
    if (std::find(items.begin(), items.end(), request) != items.end()) {
        Engine::Log::Info("Request '" + request.Name + "' already exists!");
        return;
    }
    items.push_back(request);
    OnChanged.Raise();
}

void FileRequests::Remove(const std::string& name) {
    std::erase_if(items, [&](const FileRequest& r) { return r.Name == name; });
}

void FileRequests::Remove(const FileRequest& request) {
    const auto found = std::find(items.begin(), items.end(), request);
    // Erasing one match is enough, as Add lets no second request of that name in.
    if (found != items.end()) {
        items.erase(found);
        OnChanged.Raise();
    }
}

void FileRequests::Clear() {
    items.clear();
    // Raised even if the list was already empty.
    OnChanged.Raise();
}

bool FileRequests::ContainsRequest(const std::string& name) const {
    return std::any_of(items.begin(), items.end(),
                       [&](const FileRequest& r) { return r.Name == name; });
}

std::string FileRequests::GetResult(const std::string& name) const {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const FileRequest& r) { return r.Name == name; });
    if (found == items.end()) {
        throw FileRequestException("There is no request with name = " + name);
    }
    // A known name without a text is told apart from an unknown one, so the caller can see whether
    // to wait or to add the request.
    if (!found->Loaded) {
        throw FileRequestException("Request '" + name + "' isn't loaded!");
    }
    return found->Result;
}

std::vector<std::string> FileRequests::GetAllResults() const {
    std::vector<std::string> results;
    results.reserve(items.size());
    for (const FileRequest& request : items) {
        // Loaded is not checked here: a request still waiting contributes its Result as it stands,
        // and positions match the order of the list.
        results.push_back(request.Result);
    }
    return results;
}

}  // namespace Orvane::Modules::FileRequest
