/*
 * Keeps the subscriptions of each process together in one entry, so that leaving the process drops
 * them all at once.
 */
#include "world_view/handlers/CharacterProcessEvents.h"

#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Process.h"

#include <utility>

namespace QueloHospitalMobile::Hospital::UI {

// Nothing looks for an existing entry: listening twice makes every reaction run twice, and leaving
// once removes both entries. When leaving, the reactions are not used.
void CharacterProcessEvents::Listen(Process& process, bool listen, const Reactions& on) {
    if (!listen) {
        std::erase_if(listening, [&](const Listening& l) { return l.process == &process; });
        return;
    }
    Listening entry{&process, {}};
    if (auto* activity = dynamic_cast<QueloHospitalMobile::Processes::ActivityProcess*>(&process)) {
        entry.connections.push_back(activity->ActivityEnded.Add(on.activityEnded));
        entry.connections.push_back(activity->ActivityCollected.Add(on.activityCollected));
    }
    // Tested apart from the activity cast, since a process may be both and then needs both sets.
    if (auto* collectable = dynamic_cast<QueloHospitalMobile::Processes::ICollectable*>(&process)) {
        entry.connections.push_back(collectable->Collected.Add(on.collected));
    }
    entry.connections.push_back(process.Started.Add(on.started));
    entry.connections.push_back(process.Ended.Add(on.ended));
    listening.push_back(std::move(entry));
}

}  // namespace QueloHospitalMobile::Hospital::UI
