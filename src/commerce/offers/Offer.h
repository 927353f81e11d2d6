#pragma once

#include "commerce/offers/IOffer.h"
#include "foundation/json/Jsonable.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Offers {

/// A reward of a stored offer: its object wrapped with its type name.
class Reward final : public IReward {
public:
    /// Fails with "Null is not valid!" for an empty value.
    Reward(bool isDynamic, std::string identifier, int amount, Json::Jsonable value);
    template <class T>
    requires std::is_base_of_v<Json::JsonRecord, T> Reward(bool isDynamic, std::string identifier,
                                                           int amount, std::shared_ptr<T> value)
        : Reward(isDynamic, std::move(identifier), amount, Json::Jsonable(std::move(value))) {}

    [[nodiscard]] const std::string& Identifier() const override { return identifier; }
    [[nodiscard]] bool IsDynamic() const override { return isDynamic; }
    [[nodiscard]] int Amount() const override { return amount; }
    [[nodiscard]] const Json::Jsonable& Value() const override { return obj; }

    /// {"amount", "identifier", "isDynamic", "obj": {"type", "content"}}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Fails with a JSON error naming the member when a member is missing or of the wrong kind,
    /// or when the object's type is unknown or its content does not read as that type.
    [[nodiscard]] static std::shared_ptr<Reward> FromJson(const nlohmann::ordered_json& json);
    /// The same, the failure naming the member below `path`.
    [[nodiscard]] static std::shared_ptr<Reward> FromJsonAt(const nlohmann::ordered_json& json,
                                                            const std::string& path);

private:
    int amount = 0;
    std::string identifier;
    bool isDynamic = false;
    Json::Jsonable obj;
};

/// A stored offer: identifier, type, currency name, price, rewards and, for an offer that runs
/// for a time, its start and end (kept as ISO 8601 UTC text; older device forms read too).
class Offer final : public IOffer {
public:
    Offer(std::string identifier, std::string type, std::string currency, ::Price price,
          std::vector<RewardPtr> rewards);
    Offer(std::string identifier, std::string type, std::string currency, ::Price price,
          Engine::UtcTime start, Engine::UtcTime end, std::vector<RewardPtr> rewards);

    [[nodiscard]] const std::string& Identifier() const override { return identifier; }
    [[nodiscard]] const std::string& Type() const override { return type; }
    [[nodiscard]] std::optional<Engine::UtcTime> Start() const override;
    [[nodiscard]] std::optional<Engine::UtcTime> End() const override;
    [[nodiscard]] float RemainingTime() const override;
    [[nodiscard]] const ::Price& Price() const override { return price; }
    [[nodiscard]] const std::vector<RewardPtr>& Contents() const override { return rewards; }
    bool Buy() override;
    /// The currency named by the saved text (an offer read from a save names a real one).
    [[nodiscard]] Currencies Currency() const override;

    /// "[Offer] Identifier = …, Price = …, Currency = …, RemainingTime = …".
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Fails with a JSON error naming the member for a member that is missing or of the wrong
    /// kind, a currency that is not one, or a reward that cannot be read.
    [[nodiscard]] static std::shared_ptr<Offer> FromJson(const nlohmann::ordered_json& json);
    /// The same, the failure naming the member below `path`.
    [[nodiscard]] static std::shared_ptr<Offer> FromJsonAt(const nlohmann::ordered_json& json,
                                                           const std::string& path);

private:
    std::string identifier;
    std::string type;
    std::string currency;
    ::Price price;
    std::vector<RewardPtr> rewards;
    std::string startTimeStamp;
    mutable std::optional<Engine::UtcTime> start;
    std::string endTimeStamp;
    mutable std::optional<Engine::UtcTime> end;
};

/// The stored offers in the order they were added.
class OfferContainer {
public:
    [[nodiscard]] const std::vector<std::shared_ptr<Offer>>& All() const { return offers; }
    /// Appends unless that very offer is held.
    void Add(std::shared_ptr<Offer> offer);
    [[nodiscard]] bool Contains(const Offer& offer) const;
    [[nodiscard]] bool Contains(const std::string& identifier) const;
    /// Removes that very offer; false when it was not held.
    bool Remove(const Offer& offer);
    /// The first offer with exactly that identifier; std::invalid_argument "Unable to find an
    /// offer with identifier == " + identifier when none is held.
    [[nodiscard]] const std::shared_ptr<Offer>& Get(const std::string& identifier) const;
    void Clear() { offers.clear(); }

private:
    std::vector<std::shared_ptr<Offer>> offers;
};

}  // namespace QueloHospitalMobile::Offers
