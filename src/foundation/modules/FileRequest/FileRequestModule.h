#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/FileRequest/FileRequests.h"
#include "foundation/modules/FileRequest/IFileRequestModule.h"

#include <string>
#include <vector>

namespace Orvane::Modules::FileRequest {

/// Loads the named text resources of start-up, one per frame, on the routines of a runner
/// component, and hands each text out by its request's name. It never reads files or the
/// network: every text comes from the game's resources.
///
/// A missing resource ends the load: the requests before it keep their texts, the failure is
/// logged once and kept (`LoadError`), and `LoadRequests` reports it again instead of starting
/// over, until the list of requests changes.
class FileRequestModule : public IFileRequestModule {
public:
    /// Serves the texts from the game's resources.
    FileRequestModule();
    /// `loader` finds the text of a resource path.
    explicit FileRequestModule(TextResourceLoader loader);
    ~FileRequestModule() override;
    FileRequestModule(const FileRequestModule&) = delete;
    FileRequestModule& operator=(const FileRequestModule&) = delete;

    void OnRegister() override {}
    void OnGameInitialized() override {}
    /// Clears the request list.
    void Dispose() override;

    [[nodiscard]] bool IsLoading() const override { return isLoading; }
    [[nodiscard]] bool IsDone() const override { return isDone; }
    void AddRequest(const std::string& containername, const std::string& absoluteFileUrl,
                    const std::string& resourceUrl, bool useAbsoluteFileUrl) override;
    void RemoveRequest(const std::string& names) override;
    /// While loading: stops the routine and clears both flags.
    void AbortLoad() override;
    void LoadRequests() override;
    [[nodiscard]] std::string GetLoadingResult(const std::string& requestName) override;
    [[nodiscard]] std::vector<std::string> GetLoadingResults() override;
    void SetCoroutineRunner(Engine::Component* runner) override;

    /// Whether the last load ended on a missing resource, and its message.
    [[nodiscard]] bool HasFailed() const { return !loadError.empty(); }
    [[nodiscard]] const std::string& LoadError() const { return loadError; }
    [[nodiscard]] const FileRequests& Requests() const { return requests; }

private:
    void SetDirty();
    void StopRunning();
    Engine::Routine Loading();

    TextResourceLoader loader;
    Engine::Ref<Engine::Component> runner;
    Engine::RoutineHandle running;
    FileRequests requests;
    Engine::Connection dirtyConnection;
    std::string loadError;
    bool isLoading = false;
    bool isDone = false;
};

}  // namespace Orvane::Modules::FileRequest
