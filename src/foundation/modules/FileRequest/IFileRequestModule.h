#pragma once

#include "foundation/modules/Core/IModule.h"

#include <string>
#include <vector>

namespace Engine {
class Component;
}

namespace Orvane::Modules::FileRequest {

/// Loads named text resources during start-up, one per frame, and hands out each text by name.
class IFileRequestModule : public virtual Core::IModule {
public:
    [[nodiscard]] virtual bool IsLoading() const = 0;
    [[nodiscard]] virtual bool IsDone() const = 0;
    virtual void AddRequest(const std::string& containername, const std::string& absoluteFileUrl,
                            const std::string& resourceUrl, bool useAbsoluteFileUrl) = 0;
    virtual void RemoveRequest(const std::string& names) = 0;
    virtual void AbortLoad() = 0;
    virtual void LoadRequests() = 0;
    [[nodiscard]] virtual std::string GetLoadingResult(const std::string& requestName) = 0;
    [[nodiscard]] virtual std::vector<std::string> GetLoadingResults() = 0;
    /// The scene component whose routines carry the loading.
    virtual void SetCoroutineRunner(Engine::Component* runner) = 0;
};

}  // namespace Orvane::Modules::FileRequest
