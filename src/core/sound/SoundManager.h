#pragma once

/// Named sound effects and background music. For now it only marks itself initialised.
class SoundManager {
public:
    static SoundManager& Instance() {
        static SoundManager instance;
        return instance;
    }
    void Initialize() { initialized = true; }
    [[nodiscard]] bool IsInitialized() const { return initialized; }

private:
    bool initialized = false;
};
