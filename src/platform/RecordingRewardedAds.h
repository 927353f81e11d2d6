#pragma once

#include "platform/IRewardedAds.h"

#include <string>
#include <utility>
#include <vector>

namespace Platform {

/// Rewarded adverts for tests: on and ready unless told otherwise; a shown advert waits until
/// the test answers it.
class RecordingRewardedAds final : public IRewardedAds {
public:
    [[nodiscard]] bool IsOn() const override { return on; }
    void Initialize(std::string_view gameId) override { initialized.emplace_back(gameId); }
    [[nodiscard]] bool IsReady(std::string_view placement) const override {
        return on && ready && !pending && placement == kPlacement;
    }
    void Show(std::string_view placement, AdCallback done) override {
        shown.emplace_back(placement);
        if (!IsReady(placement)) {
            if (done) {
                done(AdResult::Failed);
            }
            return;
        }
        pending = std::move(done);
    }

    /// Whether an advert is showing and waits for its answer.
    [[nodiscard]] bool Pending() const { return static_cast<bool>(pending); }
    /// Ends the showing advert with `result` (nothing when none shows).
    void Answer(AdResult result) {
        AdCallback done = std::move(pending);
        pending = nullptr;
        if (done) {
            done(result);
        }
    }

    bool on = true;
    bool ready = true;
    /// The ids passed to Initialize, in order.
    std::vector<std::string> initialized;
    /// The placements asked to show, in order (refused ones too).
    std::vector<std::string> shown;

private:
    AdCallback pending;
};

}  // namespace Platform
