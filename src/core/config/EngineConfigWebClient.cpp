#include "core/config/EngineConfigWebClient.h"

#include "engine/web/WebRequest.h"

namespace QueloHospitalMobile::Core {

namespace {

class EngineRequest : public IConfigWebClient::IRequest {
public:
    explicit EngineRequest(std::unique_ptr<Engine::WebRequest> request)
        : request(std::move(request)) {}
    [[nodiscard]] bool IsDone() const override { return request->IsDone(); }
    [[nodiscard]] int Status() const override { return static_cast<int>(request->ResponseCode()); }
    [[nodiscard]] const std::string& Body() const override { return request->Text(); }
    [[nodiscard]] const std::string& Error() const override { return request->Error(); }

private:
    std::unique_ptr<Engine::WebRequest> request;  // destroying it cancels a running request
};

}  // namespace

std::unique_ptr<IConfigWebClient::IRequest> EngineConfigWebClient::Get(const std::string& url) {
    auto request = Engine::WebRequest::Get(url);
    // The service waits 10 s of game time; the transfer itself never outlives a minute.
    request->SetTimeout(60.0);
    request->Send();
    return std::make_unique<EngineRequest>(std::move(request));
}

}  // namespace QueloHospitalMobile::Core
