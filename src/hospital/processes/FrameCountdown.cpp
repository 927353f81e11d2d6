#include "hospital/processes/FrameCountdown.h"

#include "core/game/Game.h"
#include "engine/reset/ResetList.h"

#include <vector>

namespace QueloHospitalMobile::Processes {

namespace {

struct Entry {
    float remaining;
    FrameCountdown* owner;  // none: a countdown that left; the hole is closed later
};

// The listening countdowns. Leaving leaves a hole, so a walk that ends countdowns (whose
// handlers may start or stop others) never sees the list move under it.
struct Countdowns {
    std::vector<Entry> entries;
    std::size_t holes = 0;
    int walking = 0;
    Engine::Connection preTick;
    Engine::Connection tutorialPreTick;
};

Countdowns& List() {
    static Countdowns list;
    return list;
}

}  // namespace

// A game torn down takes the frame ticks' handlers with it.
const Engine::JoinReset joined([] { FrameCountdown::ForgetAll(); });

void FrameCountdown::ForgetAll() {
    Countdowns& list = List();
    for (const Entry& entry : list.entries) {
        if (entry.owner != nullptr) {
            entry.owner->remainingTime = entry.remaining;
            entry.owner->isListening = false;
            entry.owner->slot = kNone;
        }
    }
    list.entries.clear();
    list.holes = 0;
    list.preTick.Disconnect();
    list.tutorialPreTick.Disconnect();
}

FrameCountdown::~FrameCountdown() {
    Leave();
}

void FrameCountdown::Start(float time) {
    if (isListening) {
        List().entries[slot].remaining = time;
    } else {
        remainingTime = time;
        Listen(true);
    }
}

void FrameCountdown::Stop() {
    Leave();
    remainingTime = 0.0f;
}

float FrameCountdown::RemainingTime() const {
    return isListening ? List().entries[slot].remaining : remainingTime;
}

void FrameCountdown::Tick(float deltaTime) {
    float& remaining = isListening ? List().entries[slot].remaining : remainingTime;
    remaining -= deltaTime;
    if (remaining <= 0.0f) {
        Leave();
        Over.Raise();  // may destroy this countdown: nothing of it is touched after
    }
}

void FrameCountdown::Listen(bool enable) {
    if (!enable) {
        Leave();
        return;
    }
    if (isListening) {
        return;
    }
    Countdowns& list = List();
    if (!list.preTick.Connected()) {
        list.preTick = Game::PreTick.Add([](float dt) { TickAll(dt); });
        list.tutorialPreTick = Game::TutorialPreTick.Add([](float dt) { TickAll(dt); });
    }
    if (list.walking == 0 && list.holes * 2 > list.entries.size()) {
        std::size_t kept = 0;
        for (const Entry& entry : list.entries) {
            if (entry.owner != nullptr) {
                entry.owner->slot = kept;
                list.entries[kept++] = entry;
            }
        }
        list.entries.resize(kept);
        list.holes = 0;
    }
    slot = list.entries.size();
    list.entries.push_back(Entry{remainingTime, this});
    isListening = true;
}

void FrameCountdown::Leave() {
    if (!isListening) {
        return;
    }
    Countdowns& list = List();
    remainingTime = list.entries[slot].remaining;
    list.entries[slot].owner = nullptr;
    ++list.holes;
    slot = kNone;
    isListening = false;
}

void FrameCountdown::TickAll(float deltaTime) {
    Countdowns& list = List();
    ++list.walking;
    // Countdowns that start listening during the walk are first counted next frame.
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = list.entries[i];
        if (entry.owner == nullptr) {
            continue;
        }
        entry.remaining -= deltaTime;
        if (entry.remaining <= 0.0f) {
            FrameCountdown* over = entry.owner;
            over->Leave();
            over->Over.Raise();
        }
    }
    --list.walking;
}

}  // namespace QueloHospitalMobile::Processes
