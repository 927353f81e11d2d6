#pragma once

// A played game on the scene "Game" with the doctors dialog, doctors put into the lobby with the
// specialisations a case needs, and taps by the input simulator at the middle of widgets.
#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "commerce/offers/OfferController.h"
#include "core/controller/TapSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QueloTest {

class DoctorsScene : public TapSceneTest {
protected:
    using HospitalRoom = QueloHospitalMobile::Hospital::HospitalRoom;
    using DoctorsDialog = QueloHospitalMobile::UI::DoctorsDialog;
    using DoctorUIItem = QueloHospitalMobile::UI::DoctorUIItem;
    using Assign = HospitalRoom::Assign;

    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
        TakeHand();
    }
    void TearDown() override {
        if (!HasFatalFailure() && Assign::Expected()) {
            Assign::Disable(false);
        }
        TapSceneTest::TearDown();
    }

    static DoctorsDialog& Dialog() {
        auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<DoctorsDialog>();
        if (dialog == nullptr) {
            throw std::runtime_error("no doctors dialog");
        }
        return *dialog;
    }
    static QueloHospitalMobile::UI::InformationDialog* Information() {
        return QueloHospitalMobile::UI::DialogContainer::Instance()
            .Get<QueloHospitalMobile::UI::InformationDialog>();
    }
    /// The practice of a new game, on the first floor's right with its starting doctor.
    static HospitalRoom& Practice() { return *Tower().Levels().at(0)->Right(); }

    /// A new doctor standing in the lobby with those specialisations (type, level).
    static std::shared_ptr<NonPlayerCharacter::DoctorData> LobbyDoctor(
        const std::vector<std::pair<std::string, int>>& specialisations = {}) {
        auto* doctor = NonPlayerCharacter::NPCController::Instance().CreateDoctor();
        if (doctor == nullptr) {
            throw std::runtime_error("no doctor made");
        }
        auto record = std::static_pointer_cast<NonPlayerCharacter::DoctorData>(doctor->Data());
        for (const auto& [type, level] : specialisations) {
            record->Specifications().Add(
                std::make_shared<NonPlayerCharacter::Doctors::Specification>(type, level));
        }
        return record;
    }

    /// The doctor rows of the last fill (offer rows and separators left out).
    static std::vector<DoctorUIItem*> DoctorRows() {
        std::vector<DoctorUIItem*> out;
        for (auto* row : Dialog().Rows()) {
            auto* doctor = dynamic_cast<DoctorUIItem*>(row);
            if (doctor != nullptr && doctor->Offer() == nullptr) {
                out.push_back(doctor);
            }
        }
        return out;
    }
    /// The object names of the last fill's rows, in list order.
    static std::vector<std::string> RowNames() {
        std::vector<std::string> out;
        for (auto* row : Dialog().Rows()) {
            out.push_back(row->GetSceneObject().Name());
        }
        return out;
    }
};

}  // namespace QueloTest
