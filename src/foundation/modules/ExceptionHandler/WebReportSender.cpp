/*
 * Starts an engine web request for a report and returns it wrapped as a PendingReport, so a
 * waiting routine polls the request itself for completion and error.
 */
#include "foundation/modules/ExceptionHandler/WebReportSender.h"

#include "engine/web/WebRequest.h"

namespace Orvane::Modules::ExceptionHandler {

namespace {

class WebPendingReport : public PendingReport {
public:
    explicit WebPendingReport(std::unique_ptr<Engine::WebRequest> request)
        : request(std::move(request)) {}
    [[nodiscard]] bool IsDone() const override { return request->IsDone(); }
    [[nodiscard]] std::string Error() const override { return request->Error(); }

private:
    // Sole owner of the request, which is therefore destroyed together with the pending report
    // that the caller of Post holds.
    std::unique_ptr<Engine::WebRequest> request;
};

}  // namespace

std::unique_ptr<PendingReport> WebReportSender::Post(const std::string& url,
                                                     const std::string& body) {
    auto request = Engine::WebRequest::Post(url, body, "application/json");
    request->SetTimeout(kTimeoutSeconds);
    request->Send();
    return std::make_unique<WebPendingReport>(std::move(request));
}

}  // namespace Orvane::Modules::ExceptionHandler
