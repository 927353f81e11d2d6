/*
 * Loads the listed text resources in a routine that runs on a separate runner component. A caller
 * sets the runner, adds requests and calls LoadRequests; Loading then fetches the texts and sets
 * the flags that the other methods test. A finished or failed load keeps its state until a change
 * event from the list reaches SetDirty. Texts are read back singly by name, or all together once
 * isDone is set.
 */
#include "foundation/modules/FileRequest/FileRequestModule.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "foundation/modules/FileRequest/FileRequestException.h"

namespace Orvane::Modules::FileRequest {

FileRequestModule::FileRequestModule()
    : FileRequestModule([](std::string_view path) -> std::optional<std::string> {
          const auto text = Engine::Resources::LoadText(path);
          return text ? std::optional<std::string>(*text) : std::nullopt;
      }) {}

FileRequestModule::FileRequestModule(TextResourceLoader loader) : loader(std::move(loader)) {
    // The connection is declared after requests, so it is destroyed before the list whose event it
    // belongs to.
    dirtyConnection = requests.OnChanged.Add([this] { SetDirty(); });
}

// The routine works on this module's members and must not be resumed once they are gone.
FileRequestModule::~FileRequestModule() {
    StopRunning();
}

void FileRequestModule::Dispose() {
    requests.Clear();
    // Raised here rather than in the change handler, whose failures the event would only log.
    if (isLoading) {
        throw FileRequestException("Modifing the requests during loading is forbidden!");
    }
}

void FileRequestModule::SetDirty() {
    // A running load sets the outcome itself when it ends, so changes made meanwhile leave these
    // fields alone.
    if (!isLoading) {
        isDone = false;
        loadError.clear();
    }
}

void FileRequestModule::AddRequest(const std::string& containername,
                                   const std::string& absoluteFileUrl,
                                   const std::string& resourceUrl, bool useAbsoluteFileUrl) {
    // Loading fixes its list of names at the start; a request added later would stay unloaded
    // although isDone became true.
    if (isLoading) {
        throw FileRequestException("InvalidOperation - Module is loading!");
    }
    requests.Add(FileRequest(containername, absoluteFileUrl, resourceUrl, useAbsoluteFileUrl));
}

void FileRequestModule::RemoveRequest(const std::string& names) {
    requests.Remove(names);
}

void FileRequestModule::StopRunning() {
    if (running) {
        // When the runner no longer exists there is nothing to stop, and only the handle is reset.
        if (Engine::Component* owner = runner.Get()) {
            owner->StopRoutine(running);
        }
        running = {};
    }
}

// Requests that already have their texts keep them, but the next LoadRequests goes through the
// whole list again from the first request.
void FileRequestModule::AbortLoad() {
    if (!isLoading) {
        return;
    }
    isDone = false;
    StopRunning();
    isLoading = false;
}

void FileRequestModule::LoadRequests() {
    Engine::Component* owner = runner.Get();
    if (owner == nullptr) {
        throw FileRequestException(
            "Unset runner! Use IFileRequestModule.SetCoroutineRunner before.");
    }
    if (isLoading) {
        throw FileRequestException("Module is already loading!");
    }
    if (isDone) {
        throw FileRequestException("Module has already loaded everything!");
    }
    if (!loadError.empty()) {
        throw FileRequestException(loadError);
    }
    if (!running) {
        const Engine::RoutineHandle handle = owner->StartRoutine(Loading());
        // The first step runs inside StartRoutine; a load that already ended there (an empty
        // list, a missing first resource) leaves nothing running.
        running = isLoading ? handle : Engine::RoutineHandle{};
    }
}

// With two requests this takes three steps: the first loads text one, the second marks it Loaded
// and loads text two, the third marks that and sets isDone. An empty list finishes in the first
// step.
Engine::Routine FileRequestModule::Loading() {
    isLoading = true;
    // The requests present now, by name (names are unique in the list): a request removed by
    // name while this runs is skipped, and none takes another's place.
    std::vector<std::string> names;
    names.reserve(requests.Items().size());
    for (const FileRequest& request : requests.Items()) {
        names.push_back(request.Name);
    }
    const auto find = [this](const std::string& name) -> FileRequest* {
        for (FileRequest& request : requests.Items()) {
            if (request.Name == name) {
                return &request;
            }
        }
        return nullptr;
    };
    for (const std::string& name : names) {
        FileRequest* request = find(name);
        if (request == nullptr) {
            continue;
        }
        try {
            request->LoadTextResource(loader);
        } catch (const FileRequestException& failure) {
            loadError = failure.what();
            Engine::Log::Error(std::string("FileRequestException: ") + failure.what());
            isLoading = false;
            // LoadRequests starts a routine only while this handle is empty, so a leftover one
            // would block the next load.
            running = {};
            co_return;
        }
        co_await Engine::WaitForNextFrame{};
        // The request is looked up again because other code ran during the wait: a removal may
        // have destroyed it or moved it in memory, leaving the earlier pointer invalid.
        if (FileRequest* loaded = find(name)) {
            loaded->Loaded = true;
        }
    }
    isLoading = false;
    isDone = true;
    running = {};
}

std::string FileRequestModule::GetLoadingResult(const std::string& requestName) {
    // Needs only this one request to be loaded, so a text can be fetched while later ones are
    // still to come.
    return requests.GetResult(requestName);
}

std::vector<std::string> FileRequestModule::GetLoadingResults() {
    // GetAllResults does not look at Loaded, so this test is what holds back the results of an
    // unfinished load.
    if (!isDone) {
        throw FileRequestException("Loading process is not done!");
    }
    return requests.GetAllResults();
}

void FileRequestModule::SetCoroutineRunner(Engine::Component* newRunner) {
    if (runner) {
        StopRunning();
    }
    runner = Engine::Ref<Engine::Component>(newRunner);
}

}  // namespace Orvane::Modules::FileRequest
