/*
 * Fills a list with one row per patient that NPCController offers for a room. Setup remembers the
 * room, empties the list and builds rows from the PatientItem prefab, while opening the dialog
 * clears it. The room, the list and the rows are held as Refs and looked up at each use.
 */
#include "dialogs/AssignPatientDialog.h"

#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/PatientItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/scene/HospitalRoom.h"

namespace QueloHospitalMobile::UI {

void AssignPatientDialog::InitializeCustom() {
    // A list that is already set is kept; the search by name is only the fallback.
    if (items.Get() == nullptr) {
        if (auto* container =
                ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                    this, "panel_ListContainer")) {
            items = container->GetSceneObject().GetComponent<VerticalList>();
        }
    }
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        // The handler receives the dialog that opened, so others are ignored. Rows filled before
        // this event are dropped, so Setup has to come after it.
        if (&dialog == this) {
            Clear();
        }
    });
}

void AssignPatientDialog::Clear() {
    rows.clear();
    if (auto* list = items.Get()) {
        list->Clear();
    }
}

void AssignPatientDialog::Setup(Hospital::HospitalRoom* value) {
    room = Engine::Ref<Hospital::HospitalRoom>(value);
    // Cleared even for a null room, so a repeated Setup neither doubles the rows nor leaves
    // another room's patients.
    Clear();
    auto* list = items.Get();
    const auto prefab = PrefabResources::Instance().Get(PatientItem::kTemplate);
    if (value != nullptr && list != nullptr && prefab.Valid()) {
        const std::vector<NonPlayerCharacter::Patient*> patients =
            NonPlayerCharacter::NPCController::Instance().GetPatientsForRoom(*value);
        for (auto* patient : patients) {
            if (patient == nullptr) {
                continue;
            }
            auto& made = Engine::Instantiate(prefab, &list->GetSceneObject());
            auto* row = made.GetComponent<PatientItem>();
            // A prefab without a PatientItem cannot become a row, so the new object is destroyed
            // rather than left under the list.
            if (row == nullptr) {
                Engine::Destroy(&made);
                continue;
            }
            row->Setup(*value, *patient);
            list->Add(*row);
            rows.emplace_back(row);
        }
    }
    if (auto* empty = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            this, "txt_Empty")) {
        // Follows the rows made, not the patients found, so the text also shows for a null room or
        // an invalid prefab.
        empty->GetSceneObject().SetActive(rows.empty());
    }
}

Hospital::HospitalRoom* AssignPatientDialog::Room() const {
    return room.Get();
}

std::vector<PatientItem*> AssignPatientDialog::Rows() const {
    std::vector<PatientItem*> out;
    for (const auto& row : rows) {
        // Rows whose Ref no longer yields an item are skipped, so the result can be shorter than
        // the last fill.
        if (auto* item = row.Get()) {
            out.push_back(item);
        }
    }
    return out;
}

}  // namespace QueloHospitalMobile::UI
