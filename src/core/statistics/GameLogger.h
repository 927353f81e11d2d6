#pragma once

namespace QueloHospitalMobile::Core {

/// The persistent book of statistics counters. For now it only marks itself initialised.
class GameLogger {
public:
    static GameLogger& Instance() {
        static GameLogger instance;
        return instance;
    }
    void Initialize() { initialized = true; }
    [[nodiscard]] bool IsInitialized() const { return initialized; }

private:
    bool initialized = false;
};

}  // namespace QueloHospitalMobile::Core
