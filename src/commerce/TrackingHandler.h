#pragma once

#include <string>

namespace QueloHospitalMobile::Core {

/// Analytics of purchases and progress. For now it only marks itself initialised.
class TrackingHandler {
public:
    static TrackingHandler& Instance();

    void Initialize() { initialized = true; }
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    void Track(const std::string& action, float value) {
        (void)action;
        (void)value;
    }

private:
    bool initialized = false;
};

}  // namespace QueloHospitalMobile::Core
