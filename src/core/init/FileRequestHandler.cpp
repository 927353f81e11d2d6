/*
 * Passes text requests to the file-request module and keeps its own list of the containers waiting
 * for the results. Requests are queued first, Load then starts the module, and Check distributes
 * the texts once the module is done. The module is fetched again for each step, so any of them can
 * throw if it is gone.
 */
#include "core/init/FileRequestHandler.h"

#include "core/exceptions/GameExceptions.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <algorithm>

namespace QueloHospitalMobile {

using Orvane::Modules::FileRequest::IFileRequestModule;

IFileRequestModule& FileRequestHandler::RequestModule() {
    auto* module = Orvane::Modules::Core::ModuleManager::GetModule<IFileRequestModule>();
    if (module == nullptr) {
        throw Exception::InitialisationException("Unable to find IFileRequestModule!");
    }
    return *module;
}

// The result is dropped; the call is made for its exception, so a missing module shows at
// construction and not at the first request.
FileRequestHandler::FileRequestHandler() {
    (void)RequestModule();
}

void FileRequestHandler::AddRequest(Container::RawDataContainer* con,
                                    const std::string& absoluteFileUrl,
                                    const std::string& alternativeResourceUrl, bool shallLoad) {
    if (std::find(container.begin(), container.end(), con) != container.end()) {
        return;
    }
    RequestModule().AddRequest(con->Name(), absoluteFileUrl, alternativeResourceUrl, shallLoad);
    container.push_back(con);
}

void FileRequestHandler::AddRequest(Container::RawDataContainer* con, const std::string& name,
                                    const std::string& absoluteFileUrl) {
    RequestModule().AddRequest(name, absoluteFileUrl, absoluteFileUrl, true);
    container.push_back(con);
}

bool FileRequestHandler::Done() const {
    return RequestModule().IsDone();
}

void FileRequestHandler::Load() {
    IFileRequestModule& module = RequestModule();
    // Load may be polled repeatedly, so a running or finished module is not started again.
    if (!module.IsLoading() && !module.IsDone()) {
        module.LoadRequests();
    }
}

void FileRequestHandler::Check() {
    IFileRequestModule& module = RequestModule();
    if (checked || !module.IsDone()) {
        return;
    }
    for (Container::RawDataContainer* con : container) {
        con->SetLoaded(module.GetLoadingResult(con->Name()));
    }
    checked = true;
}

}  // namespace QueloHospitalMobile
