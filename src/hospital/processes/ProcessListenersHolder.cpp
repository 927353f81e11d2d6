#include "hospital/processes/ProcessListenersHolder.h"

#include "core/resources/PrefabResources.h"

namespace QueloHospitalMobile::Processes {

const Engine::Template& ProcessListenersHolder::Entry::Prefab() {
    if (!loaded) {
        prefab = PrefabResources::Instance().Get(path);
        loaded = true;
    }
    return prefab;
}

std::vector<ProcessListenersHolder::Entry>& ProcessListenersHolder::Entries() {
    using namespace Hospital::UI;
    static std::vector<Entry> entries = {
        {"Prefabs/IngameUI/Room/panel_treatment", typeid(TreatmentPanel),
         TreatmentPanel::FullTypeName},
        {"Prefabs/IngameUI/Staff/panel_Recovery", typeid(RecoveryPanel),
         RecoveryPanel::FullTypeName},
        {"Prefabs/IngameUI/Room/panel_ObservationSlot", typeid(ObservationPanel),
         ObservationPanel::FullTypeName},
    };
    return entries;
}

ProcessListenersHolder::Entry* ProcessListenersHolder::Find(const std::type_info& type) {
    for (Entry& entry : Entries()) {
        if (entry.ReferencedType == std::type_index(type)) {
            return &entry;
        }
    }
    return nullptr;
}

void ProcessListenersHolder::AdoptInitial() {
    if (loadedInitial) {
        return;
    }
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
