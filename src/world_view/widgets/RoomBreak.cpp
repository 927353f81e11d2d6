/*
 * Keeps the break room's overlay in step with its room and the hospital's waiting queue. Setup
 * binds a room, turns the overlay parts for a left-side room and fills in the counts. From then
 * on, changes to the queue or the room's holder lead to RefreshCount, and a room swap leads to
 * OnSwapped, which moves the waiting doctors and turns the parts again if the side changed. The
 * flipped flag is shared by Setup and OnSwapped to avoid turning twice.
 */
#include "world_view/widgets/RoomBreak.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCControllerExtension.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/WaitingQueueData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "world_view/widgets/WidgetParts.h"

#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

namespace Parts = WidgetParts;

// Null when the controller, the active hospital or its data is absent, so callers check the result
// before use.
Data::WaitingQueueData* Queue() {
    auto* controller = HospitalController::Instance();
    Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
    if (tower == nullptr || tower->Data() == nullptr) {
        return nullptr;
    }
    return tower->Data()->Waitingqueue().get();
}

}  // namespace

void RoomBreak::OnCreate() {
    UIItem::OnCreate();
    Prepare();
}

// Both OnCreate and Setup call this, and whichever comes first does the work; the flag prevents a
// second set of queue connections.
void RoomBreak::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    waitingQueueCount = Parts::Find<Engine::Text>(*this, "txt_DoctorsWaitingCount");
    doctorsCount = Parts::Find<Engine::Text>(*this, "txt_DoctorCount");
    notification = Parts::Find<Engine::Image>(*this, "img_Notification");
    waitingPanel = Parts::FindObject(*this, "panel_WaitingQueue");
    circle = Parts::Find<Engine::Transform>(*this, "img_DoctorCircle");
    for (Engine::SceneObject* hidden :
         {waitingPanel, Parts::FindObject(*this, "btn_DoctorCount")}) {
        if (hidden != nullptr) {
            hidden->SetActive(false);
        }
    }
    if (auto* queue = Queue()) {
        queueConnections.push_back(
            queue->Added.Add([this](NonPlayerCharacter::NPCData&) { RefreshCount(); }));
        queueConnections.push_back(
            queue->Removed.Add([this](NonPlayerCharacter::NPCData&) { RefreshCount(); }));
    }
}

void RoomBreak::Mirror(float degrees) {
    if (waitingQueueCount != nullptr) {
        Parts::Turn(waitingQueueCount->GetTransform(), degrees);
    }
    if (circle != nullptr) {
        Parts::Turn(*circle, degrees);
    }
    // The sign carries the new state: 180 marks the parts as flipped, -180 as upright again.
    flipped = degrees > 0.0f;
}

void RoomBreak::Setup(HospitalRoom* value) {
    Prepare();
    if (value == nullptr) {
        return;
    }
    room = value;
    if (room->Data() != nullptr && room->Data()->IsLeft() && !flipped) {
        Mirror(180.0f);
    }
    // The former room's connections go before the new ones are added, so binding again does not
    // pile them up.
    roomConnections.clear();
    roomConnections.push_back(room->Swapped.Add([this](HospitalRoom& r) { OnSwapped(r); }));
    if (auto* holder = room->Holder()) {
        roomConnections.push_back(holder->HasChanged.Add([this] { RefreshCount(); }));
    }
    RefreshCount();
}

void RoomBreak::RefreshCount() {
    if (room == nullptr || room->Holder() == nullptr) {
        return;
    }
    const auto& holder = *room->Holder();
    currentDoctors = 0;
    // The cast result adds 1 for a doctor and 0 for other records. With two doctors among three
    // records and a MinSize of 4, the text reads "2/4".
    for (const auto& record : holder.AllNPCs()) {
        currentDoctors +=
            std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(record) != nullptr;
    }
    if (doctorsCount != nullptr) {
        doctorsCount->SetText(std::to_string(currentDoctors) + "/" +
                              std::to_string(holder.MinSize()));
    }
    const auto* queue = Queue();
    // A missing queue counts as nobody waiting, which also hides the panel below.
    const int waiting = queue != nullptr ? queue->Count() : 0;
    if (waitingQueueCount != nullptr) {
        waitingQueueCount->SetText(std::to_string(waiting));
    }
    if (waitingPanel != nullptr) {
        waitingPanel->SetActive(waiting > 0);
    }
}

void RoomBreak::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != room || room->Data() == nullptr) {
        return;
    }
    // The queue stands in front of the break room's new side at once.
    if (const auto* queue = Queue(); queue != nullptr && HospitalRoom::Characters::Find) {
        for (const auto& record : queue->All()) {
            if (record == nullptr) {
                continue;
            }
            // A record may have no character or no destination point; that doctor is passed over
            // and the rest still move.
            NonPlayerCharacter::NPC* doctor = HospitalRoom::Characters::Find(*record);
            const auto point = queue->GetDestinationPoint(*record);
            if (doctor != nullptr && point != nullptr) {
                doctor->SnapTo(point.get());
            }
        }
    }
    // Only a change of side turns the parts: left to right gives -180, while a swap from left to
    // left leaves them as they are.
    const bool left = room->Data()->IsLeft();
    if (left && !flipped) {
        Mirror(180.0f);
    } else if (!left && flipped) {
        Mirror(-180.0f);
    }
}

void RoomBreak::OpenDialog() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                       .Get<QueloHospitalMobile::UI::DoctorsDialog>();
    if (dialog == nullptr) {
        return;
    }
    // A second call acts as a toggle and returns before the tab is touched.
    if (dialog->IsOpen()) {
        dialog->Close();
        return;
    }
    dialog->Open();
    dialog->SetActiveTab(DoctorTabTypes::Break, "", 0);
}

void RoomBreak::OnDestroy() {
    UIItem::OnDestroy();
    // The handlers capture this overlay, so their connections are given up along with it.
    queueConnections.clear();
    roomConnections.clear();
}

}  // namespace QueloHospitalMobile::Hospital::UI
