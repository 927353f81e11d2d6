#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

/// The analytics service: named custom events with a table of named values, the user id they
/// belong to, and store transactions.
class IAnalytics {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    virtual ~IAnalytics() = default;

    virtual void CustomEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Transaction(const std::string& productId, double price,
                             const std::string& currency) = 0;

    /// The service the game uses: the desktop form (which sends nothing; this desktop has no
    /// analytics service) unless a test installed another.
    [[nodiscard]] static IAnalytics& Current();
    /// Installs `service` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(IAnalytics* service);
};

/// Analytics for tests: everything sent is kept in order.
class RecordingAnalytics final : public IAnalytics {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    struct Sale {
        std::string productId;
        double price = 0.0;
        std::string currency;
    };
    void CustomEvent(const std::string& name, const Parameters& parameters) override {
        events.push_back({name, parameters});
    }
    void SetUserId(const std::string& userId) override { userIds.push_back(userId); }
    void Transaction(const std::string& productId, double price,
                     const std::string& currency) override {
        transactions.push_back({productId, price, currency});
    }

    std::vector<Event> events;
    std::vector<std::string> userIds;
    std::vector<Sale> transactions;
};

}  // namespace Platform
