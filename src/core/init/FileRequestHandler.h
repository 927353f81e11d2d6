#pragma once

#include "core/init/ILoadAsync.h"
#include "core/init/MultiInitializable.h"
#include "core/init/RawDataContainer.h"
#include "foundation/modules/FileRequest/IFileRequestModule.h"

#include <string>
#include <vector>

namespace QueloHospitalMobile {

/// The queue of containers to fill from text resources through the file-request module. Polled
/// by the loading controller: `Load` starts the module once, `Check` hands every loaded text to
/// its container, once.
class FileRequestHandler : public Core::MultiInitializable, public Core::ILoadAsync {
public:
    /// Fails with InitialisationException "Unable to find IFileRequestModule!" when no
    /// file-request module is registered.
    FileRequestHandler();

    /// Queues `con` with a request named after it; a container already queued is left alone.
    void AddRequest(Container::RawDataContainer* con, const std::string& absoluteFileUrl,
                    const std::string& alternativeResourceUrl, bool shallLoad);
    /// Queues `con` with a request named `name` that loads `absoluteFileUrl` (also as its
    /// resource path); no test for a container already queued.
    void AddRequest(Container::RawDataContainer* con, const std::string& name,
                    const std::string& absoluteFileUrl);

    [[nodiscard]] bool Done() const override;
    [[nodiscard]] bool Checked() const override { return checked; }
    void Load() override;
    void Check() override;

    [[nodiscard]] const std::vector<Container::RawDataContainer*>& Containers() const {
        return container;
    }

private:
    /// The registered module; looked up on each use (a module is never kept past the call).
    [[nodiscard]] static Orvane::Modules::FileRequest::IFileRequestModule& RequestModule();

    bool checked = false;
    std::vector<Container::RawDataContainer*> container;
};

}  // namespace QueloHospitalMobile
