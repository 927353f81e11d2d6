/*
 * Fills and shows the panel that lists what a room treats or produces, one icon slot for each
 * disease or medicine. OnCreate collects the slots and hides them, and Setup subscribes to the
 * room's events, turns the parts for a room on the left side and puts pictures into the slots.
 * After that, focus changes open or close the panel, while Enable and Disable do so for a patient
 * and mark the matching disease. The order of the slots is shared state: slot i stands for entry i
 * of the prototype list, both when filling and when marking.
 */
#include "world_view/overlays/RoomDetails.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/Patient.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/OverlayParts.h"
#include "world_view/overlays/RoomBuildOverview.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

/// The images below `root` (the root's own too) in breadth-first order, inactive ones included
/// unless `activeOnly`.
void ImagesBelow(Engine::SceneObject& root, bool activeOnly, std::vector<Engine::Image*>& out) {
    std::vector<Engine::SceneObject*> queue{&root};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        Engine::SceneObject* current = queue[head];
        // Skipping an inactive object also skips its whole subtree, since its children are never
        // queued. The root is exempt, so a hidden panel or slot can still be searched.
        if (activeOnly && current != &root && !current->ActiveSelf()) {
            continue;
        }
        if (auto* image = current->GetComponent<Engine::Image>()) {
            out.push_back(image);
        }
        for (std::size_t i = 0; i < current->ChildCount(); ++i) {
            queue.push_back(&current->GetChild(i));
        }
    }
}

// Writing the two fields does not by itself announce a change, hence SetDirty. An image without a
// LayoutElement keeps its size.
void SetMinimumSize(Engine::Image& image, float size) {
    if (auto* layout = image.GetSceneObject().GetComponent<Engine::LayoutElement>()) {
        layout->minWidth = size;
        layout->minHeight = size;
        layout->SetDirty();
    }
}

}  // namespace

void RoomDetails::OnCreate() {
    UIItem::OnCreate();
    std::vector<Engine::Image*> images;
    // The list is complete before the first slot is hidden; hiding during the walk would make it
    // skip whatever lies below that slot. Breadth-first order fixes the slot numbers used from
    // here on.
    ImagesBelow(GetSceneObject(), true, images);
    for (Engine::Image* image : images) {
        if (image->GetSceneObject().Name() == "img_Background") {
            icons.emplace_back(image);
            image->GetSceneObject().SetActive(false);
        }
    }
    if (icons.empty()) {
        Overlays::Missing(*this, "RoomDetails", "img_Background");
    }
    // Comes last so that the panel starts closed and isOpen agrees with the object's active state.
    Close();
}

void RoomDetails::Open() {
    GetSceneObject().SetActive(true);
    isOpen = true;
}

void RoomDetails::Close() {
    GetSceneObject().SetActive(false);
    isOpen = false;
}

void RoomDetails::TurnSlotsAndOverview(float degrees) {
    for (const auto& icon : icons) {
        if (auto* image = icon.Get()) {
            Overlays::TurnY(image->GetSceneObject(), degrees);
        }
    }
    // A missing timer is accepted here, unlike in Setup, because a swap can come after the build
    // was collected and the timer removed.
    if (Engine::SceneObject* overlay = GetSceneObject().Parent()) {
        if (auto* timer = ComponentExtensions::FirstBelow<RoomBuildOverview>(*overlay, nullptr)) {
            Overlays::TurnY(timer->GetSceneObject(), degrees);
        }
    }
}

void RoomDetails::Setup(HospitalRoom* room) {
    // Exceptions end the setup early and are logged, not passed on, so what was done before the
    // throw stays in place. This also covers icons.at: with 3 slots and 4 diseases, slots 0 to 2
    // are filled and at(3) throws.
    try {
        if (room == nullptr || !room->Data()) {
            throw std::invalid_argument("room");
        }
        parent = Engine::Ref<HospitalRoom>(room);
        // Both events share one handler, which reads the room's current focus instead of relying
        // on which event fired.
        Listen(room->Focused, [this](HospitalRoom& focused) { Focused(focused); });
        Listen(room->LostFocus, [this](HospitalRoom& focused) { Focused(focused); });
        const Data::HospitalDataRoom& data = *room->Data();
        if (data.IsLeft()) {
            Engine::SceneObject* overlay = GetSceneObject().Parent();
            if (overlay == nullptr) {
                throw std::runtime_error("the details panel has no overlay");
            }
            // Turning the overlay mirrors everything in it, so the slots and the timer are turned
            // back to stay readable: -180 + 180 = 0 degrees. isFlipped records this for OnSwapped.
            Overlays::TurnY(*overlay, -180.0f);
            for (const auto& icon : icons) {
                Overlays::TurnY(icon->GetSceneObject(), 180.0f);
            }
            auto* timer = ComponentExtensions::FirstBelow<RoomBuildOverview>(*overlay, nullptr);
            if (timer == nullptr) {
                throw std::runtime_error("the overlay has no build timer");
            }
            Overlays::TurnY(timer->GetSceneObject(), 180.0f);
            isFlipped = true;
        }
        Listen(room->Swapped, [this](HospitalRoom& swapped) { OnSwapped(swapped); });

        const auto& entry = room->Entry();
        // Without an entry there is nothing to list, but the focus and swap subscriptions made
        // above remain active.
        if (entry == nullptr) {
            return;
        }
        auto& sprites = SpriteResources::Instance();
        const auto& prototypes = Prototype::Prototypes::Instance();
        std::vector<SpriteResources::SpritePtr> pictures;
        if (entry->Type() == "pharmacy") {
            for (const auto& medicine :
                 Prototype::PrototypesExtension::GetMedicinesByProductionRoom(prototypes,
                                                                              entry->Id())) {
                pictures.push_back(sprites.GetFromPath("Art/Medicines/icon_" + medicine->Room()));
            }
            // Pharmacy slots get their cabinet background in a pass of their own, before any slot
            // is shown. With more medicines than slots, at(i) throws here and no slot becomes
            // visible.
            const auto background = sprites.GetFromPath("Art/MedicineCabinet/bg_medicine_normal");
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                icons.at(i)->SetSprite(background);
            }
        } else if (entry->Type() == "treatment") {
            for (const auto& disease :
                 Prototype::PrototypesExtension::GetDiseases(prototypes, entry->Id())) {
                pictures.push_back(sprites.GetFromPath("Art/Diseases/icon_" + disease->Id()));
            }
        }
        // Only slots that have a picture are activated; the rest stay hidden as OnCreate left
        // them.
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            Engine::Image& slot = *icons.at(i);
            slot.GetSceneObject().SetActive(true);
            std::string_view name = "img_Icon";
            Engine::Image* picture =
                slot.GetSceneObject().Name() == name
                    ? &slot
                    : ComponentExtensions::FirstBelow<Engine::Image>(slot.GetSceneObject(), &name);
            if (picture == nullptr) {
                throw std::runtime_error("slot " + std::to_string(i) + " has no img_Icon");
            }
            picture->SetSprite(pictures[i]);
            if (data.IsPharmacy()) {
                picture->GetSceneObject().GetTransform().SetLocalScale({1.0f, 1.0f, 0.0f});
                if (auto* rect = picture->GetSceneObject().GetComponent<Engine::RectTransform>()) {
                    rect->SetOffsetMax({0.0f, 0.0f});
                }
            }
        }
    } catch (const std::exception& failure) {
        Engine::Log::Warning(std::string("[RoomDetails.Setup(") + failure.what() + ")]");
    }
}

// Opens only for a focused room without a patient. A room with no holder counts as having none, so
// focus alone opens the panel there.
void RoomDetails::Focused(HospitalRoom& room) {
    const auto* holder = room.Holder();
    const bool hasPatient =
        holder != nullptr && holder->Slots().Contains<NonPlayerCharacter::PatientData>();
    if (room.HasFocus() && !hasPatient) {
        Open();
    } else {
        Close();
    }
}

// Acts only when the side really changed: a move from left to left finds isFlipped already true
// and does nothing. The flag follows the side for any kind of room, while the turning is done for
// treatment rooms. It relies on the room still having the data that Setup required.
void RoomDetails::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != parent.Get()) {
        return;
    }
    const auto& data = *trigger.Data();
    const bool left = data.IsLeft();
    if (left && !isFlipped) {
        if (data.IsTreatment()) {
            TurnSlotsAndOverview(180.0f);
        }
        isFlipped = true;
    } else if (!left && isFlipped) {
        if (data.IsTreatment()) {
            TurnSlotsAndOverview(-180.0f);
        }
        isFlipped = false;
    }
}

// Activates the object without touching isOpen, which is why Enable calls Open first; Disable acts
// only while isOpen is set.
void RoomDetails::ShowActiveDisease(NonPlayerCharacter::NPC& npc) {
    GetSceneObject().SetActive(true);
    auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(&npc);
    const auto record =
        patient != nullptr
            ? std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(patient->Data())
            : nullptr;
    if (!record || !parent || !parent->Entry()) {
        return;
    }
    const auto disease = record->Disease();
    const auto diseases = Prototype::PrototypesExtension::GetDiseases(
        Prototype::Prototypes::Instance(), parent->Entry()->Id());
    // The list comes from the same query Setup used, so its index is also the slot number: for
    // diseases A, B, C and a patient with B, at becomes 1, the second slot. With no match it stays
    // 0, the first slot.
    std::size_t at = 0;
    for (std::size_t i = 0; i < diseases.size(); ++i) {
        if (disease && diseases[i]->Id() == disease->Id()) {
            at = i;
        }
    }
    if (at >= icons.size() || !icons[at]) {
        return;
    }
    std::vector<Engine::Image*> images;
    // The search includes the slot itself and visits it first, so the slot's own img_Background
    // normally takes the quality sprite. The loop stops at the first match to leave deeper images
    // alone.
    ImagesBelow(icons[at]->GetSceneObject(), true, images);
    for (Engine::Image* image : images) {
        if (image->GetSceneObject().Name().find("Background") != std::string::npos) {
            image->SetSprite(SpriteResources::Instance().GetFromPath(
                "Art/RoomUI/disease_bg_quality_" + std::to_string(record->DiseaseQualityValue())));
            SetMinimumSize(*image, 11.0f);
            break;
        }
    }
}

// Undoes ShowActiveDisease: the quality sprite gives way to the unknown one and the minimum size
// drops from 11 back to 8.
void RoomDetails::ResetDiseaseIcons() {
    const auto unknown = SpriteResources::Instance().GetFromPath("Art/RoomUI/disease_bg_unknown");
    for (const auto& icon : icons) {
        if (auto* image = icon.Get()) {
            image->GetSceneObject().SetActive(true);
            image->SetSprite(unknown);
            SetMinimumSize(*image, 8.0f);
        }
    }
}

// Leaves slot num as it is, hides the others and puts the treatment panel first among the
// children. With 3 slots and num 1, slots 0 and 2 are hidden; a num outside the range, such as -1,
// hides them all and adds no panel.
void RoomDetails::TransformDiseasePanel(int num) {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (static_cast<int>(i) == num) {
            if (Engine::SceneObject* panel =
                    Overlays::Add("Prefabs/IngameUI/Room/panel_Treatment", GetSceneObject())) {
                panel->SetAsFirstSibling();
            }
        } else if (auto* image = icons[i].Get()) {
            image->GetSceneObject().SetActive(false);
        }
    }
}

// Doctors are ignored, and so is any call before Setup has stored a room. Opening comes before
// marking so that isOpen is set for the later Disable.
void RoomDetails::Enable(NonPlayerCharacter::NPC& npc) {
    if (dynamic_cast<NonPlayerCharacter::Doctor*>(&npc) != nullptr || !parent) {
        return;
    }
    if (npc.FitsTo(parent.Get())) {
        Open();
        ShowActiveDisease(npc);
    }
}

void RoomDetails::Disable(NonPlayerCharacter::NPC& npc) {
    if (dynamic_cast<NonPlayerCharacter::Doctor*>(&npc) != nullptr) {
        return;
    }
    // The marks are cleared before closing, so the next opening by focus does not show the last
    // patient's disease.
    if (isOpen) {
        ResetDiseaseIcons();
        Close();
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
