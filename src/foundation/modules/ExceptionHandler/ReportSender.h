#pragma once

#include "engine/routines/RoutineWaits.h"

#include <memory>
#include <string>

namespace Orvane::Modules::ExceptionHandler {

/// One report on its way; a routine waits on it until it has finished.
class PendingReport : public Engine::IRoutineWait {
public:
    /// Set once finished: the transport's error, empty when the service took the report.
    [[nodiscard]] virtual std::string Error() const = 0;
};

/// Sends a report body (JSON, UTF-8) as an HTTP POST to an address.
class IReportSender {
public:
    virtual ~IReportSender() = default;
    [[nodiscard]] virtual std::unique_ptr<PendingReport> Post(const std::string& url,
                                                              const std::string& body) = 0;
};

}  // namespace Orvane::Modules::ExceptionHandler
