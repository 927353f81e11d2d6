#pragma once

#include "core/config/ConfigRequest.h"

#include <memory>
#include <string>

namespace QueloHospitalMobile::Core {

/// The configuration service's requests as the engine's web requests, advanced by the frame
/// loop's polling.
class EngineConfigWebClient : public IConfigWebClient {
public:
    [[nodiscard]] std::unique_ptr<IRequest> Get(const std::string& url) override;
};

}  // namespace QueloHospitalMobile::Core
