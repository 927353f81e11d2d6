/*
 * Keeps the table of listener types and one holder's record of its listeners. The table is static,
 * so an entry set once serves every holder, while each holder has its own list. Get adopts and
 * drops before it counts; Create then looks up the entry and loads its template.
 */
#include "hospital/processes/ProcessListenersHolder.h"

#include "core/resources/PrefabResources.h"

namespace QueloHospitalMobile::Processes {

const Engine::Template& ProcessListenersHolder::Entry::Prefab() {
    if (!loaded) {
        prefab = PrefabResources::Instance().Get(path);
        // Set whatever came back, so a path without a valid template is not looked up again.
        loaded = true;
    }
    return prefab;
}

std::vector<ProcessListenersHolder::Entry>& ProcessListenersHolder::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ProcessListenersHolder::SetEntry(Entry entry) {
    if (Entry* same = Find(entry.ReferencedType)) {
        *same = std::move(entry);
        return;
    }
    Entries().push_back(std::move(entry));
}

// Points into the shared vector: a SetEntry that appends may invalidate it.
ProcessListenersHolder::Entry* ProcessListenersHolder::Find(std::type_index type) {
    for (Entry& entry : Entries()) {
        if (entry.ReferencedType == type) {
            return &entry;
        }
    }
    return nullptr;
}

void ProcessListenersHolder::AdoptInitial() {
    if (loadedInitial) {
        return;
    }
    // Listeners found here count towards the limit: with most = 1 and one present, Get creates
    // nothing.
    loadedInitial = true;
    std::vector<IProcessListener*> own;
    GetSceneObject().GetComponents<IProcessListener>(own);
    for (IProcessListener* listener : own) {
        instantiated.emplace_back(listener);
    }
}

void ProcessListenersHolder::DropDestroyed() {
    std::erase_if(instantiated, [](const Engine::Ref<IProcessListener>& ref) { return !ref; });
}

int ProcessListenersHolder::Count() const {
    int count = 0;
    for (const auto& ref : instantiated) {
        count += ref ? 1 : 0;
    }
    return count;
}

}  // namespace QueloHospitalMobile::Processes
