#pragma once

#include "foundation/modules/ExceptionHandler/ReportSender.h"

namespace Orvane::Modules::ExceptionHandler {

/// Sends reports with the engine's web requests (HTTPS with checked certificates, plain HTTP to
/// this machine only), giving up after `kTimeoutSeconds`.
class WebReportSender : public IReportSender {
public:
    static constexpr double kTimeoutSeconds = 30.0;

    [[nodiscard]] std::unique_ptr<PendingReport> Post(const std::string& url,
                                                      const std::string& body) override;
};

}  // namespace Orvane::Modules::ExceptionHandler
