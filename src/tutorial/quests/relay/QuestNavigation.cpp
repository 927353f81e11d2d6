/*
 * Resolves a quest goal's condition to a place in the game and takes the player there. A static
 * table gives each known condition either a room kind or a dialog, and NavigateTo hands the
 * looked-up value to Focus or Open by which of the two it holds. Focus searches the rooms of the
 * active hospital, while Open works through the dialog container. An unknown condition throws
 * before anything moves; an absent hospital, matching room or doctors dialog ends the call
 * quietly.
 */
#include "tutorial/quests/relay/QuestNavigation.h"

#include "characters/scene/NPCControllerExtension.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/log/Log.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"

#include <map>
#include <stdexcept>
#include <string>

namespace Quests {

namespace {

using QueloHospitalMobile::Hospital::Data::HospitalDataRoom;

const std::map<std::string, QuestNavigation::Target, std::less<>>& Mapping() {
    using F = QuestNavigation::Focusable;
    using O = QuestNavigation::Openable;
    // The transparent comparator std::less<> lets TargetOf search with a string_view without
    // building a string. Keys match exactly, including case, so "doctorsHire" would not find
    // "DoctorsHire".
    static const std::map<std::string, QuestNavigation::Target, std::less<>> mapping{
        {"diseaseObserved", F::Observation}, {"diseaseTreated", F::Treatment},
        {"DoctorsCare", F::Break},           {"DoctorsHire", O::DoctorBuy},
        {"DoctorsTrain", O::DoctorTraining}, {"medicineProduced", F::Pharmacy},
        {"medicineUsed", F::Treatment},      {"roomBuild", O::RoomBuild},
        {"ActivityPins", F::Treatment},
    };
    return mapping;
}

bool IsOfKind(const HospitalDataRoom& room, QuestNavigation::Focusable target) {
    switch (target) {
        case QuestNavigation::Focusable::Treatment:
            return room.IsTreatment();
        case QuestNavigation::Focusable::Break:
            return room.IsBreak();
        case QuestNavigation::Focusable::Observation:
            return room.IsObservation();
        case QuestNavigation::Focusable::Investigation:
            return room.IsSpecialTreatment();
        case QuestNavigation::Focusable::Pharmacy:
            return room.IsPharmacy();
    }
    // Reached only by a value outside the enum, which then matches no room.
    return false;
}

void OpenDoctors(::DoctorTabTypes tab) {
    auto* doctors = QueloHospitalMobile::UI::DialogContainer::Instance()
                        .Get<QueloHospitalMobile::UI::DoctorsDialog>();
    if (doctors == nullptr) {
        return;
    }
    if (!doctors->IsOpen()) {
        doctors->Open();
    }
    // Set after opening, and also when the dialog was open already, so a goal leads to its own tab
    // even if the player had another one showing.
    doctors->SetActiveTab(tab, std::string(), 0);
}

}  // namespace

QuestNavigation::Target QuestNavigation::TargetOf(std::string_view condition) {
    const auto& mapping = Mapping();
    const auto it = mapping.find(condition);
    if (it == mapping.end()) {
        throw std::invalid_argument("Unable to find object for " + std::string(condition) +
                                    " (Parameter 'condition')");
    }
    return it->second;
}

void QuestNavigation::NavigateTo(std::string_view condition) {
    const Target target = TargetOf(condition);
    if (const auto* focusable = std::get_if<Focusable>(&target)) {
        Focus(*focusable);
    } else {
        Open(std::get<Openable>(target));
    }
}

void QuestNavigation::Focus(Focusable target) {
    // The bounds are the first and last values of Focusable, 0 to 4. A kind added to the enum
    // needs a wider bound here as well as a case in IsOfKind; with only one of them, Focus never
    // reaches a room.
    if (static_cast<int>(target) < 0 || static_cast<int>(target) > 4) {
        Engine::Log::Error("Unhandled focus! " + std::to_string(static_cast<int>(target)));
        return;
    }
    auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
    auto* hospital = controller != nullptr ? controller->Active() : nullptr;
    if (hospital == nullptr) {
        return;
    }
    for (auto* room : hospital->Rooms()) {
        if (room != nullptr && room->Data() && IsOfKind(*room->Data(), target)) {
            // The first match in the order of Rooms() wins. Going on would call SetFocus on
            // further rooms of the kind, and the camera would not stay with the first.
            room->SetFocus();
            return;
        }
    }
}

void QuestNavigation::Open(Openable target) {
    switch (target) {
        case Openable::RoomBuild: {
            // The build-rooms dialog, by its name (it sits above the quests), its tab unchanged.
            auto& dialogs = QueloHospitalMobile::UI::DialogContainer::Instance();
            auto* build = dialogs.Get(std::string_view("dialog_BuildRooms"));
            if (build == nullptr || !build->IsOpen()) {
                (void)dialogs.OpenNamed("dialog_BuildRooms");
            }
            return;
        }
        case Openable::DoctorTraining:
            OpenDoctors(::DoctorTabTypes::Training);
            return;
        case Openable::DoctorBuy:
            OpenDoctors(::DoctorTabTypes::Buy);
            return;
    }
    // Each case above returns, so this logs only a number that is no Openable.
    Engine::Log::Error("Unhandled open! " + std::to_string(static_cast<int>(target)));
}

}  // namespace Quests
