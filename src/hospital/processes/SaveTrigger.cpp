#include "hospital/processes/SaveTrigger.h"

#include "engine/app/FrameLoop.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "tutorial/Controller.h"

#include <memory>

namespace Orvane::Modules::Processes {

namespace {

// The loop the flush is registered with. The token lives in the flush's captures, so it expires
// when that loop (and its flushes) is destroyed: a later loop, even at the same address, gets a
// registration of its own.
struct Registration {
    Engine::FrameLoop* loop = nullptr;
    std::weak_ptr<int> alive;
    std::size_t id = 0;
};

Registration& Registered() {
    static Registration registration;
    return registration;
}

}  // namespace

void SaveTrigger::Request(const std::string& trigger) {
    if (Tutorial::Controller::Instance().IsActive()) {
        return;
    }
    lastTrigger = trigger;  // keeps its capacity: no allocation once warm
    Engine::FrameLoop* loop = Engine::FrameLoop::Current();
    if (loop == nullptr) {
        pending = true;
        Write();
        return;
    }
    Registration& registration = Registered();
    if (registration.loop != loop || registration.alive.expired()) {
        auto token = std::make_shared<int>(0);
        registration.loop = loop;
        registration.alive = token;
        registration.id = loop->AddFlush([token] { Write(); });
    }
    pending = true;
    loop->RequestFlush(registration.id);
}

void SaveTrigger::Write() {
    if (!pending) {
        return;
    }
    pending = false;
    // A tutorial that started later in the frame keeps the store as it is.
    if (Tutorial::Controller::Instance().IsActive()) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        store->Save(lastTrigger);
    }
}

const Engine::JoinReset SaveTrigger::joinedResetList([] {
    pending = false;
    lastTrigger.clear();
});

}  // namespace Orvane::Modules::Processes
