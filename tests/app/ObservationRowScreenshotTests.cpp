// An observation room's own row, where the camera shows it, at the reference size and at the
// default window's: a new floor with an observation room on each side (the left one mirrored),
// its construction ended (the room's pin shown), then collected and filled with one, two and three
// patients sent from the lobby. Each part of the row has a place of its own that no other part
// covers: the places of the observed patients, the three patients' pins, the patient count, the
// add-patient button, the room's icon and the room's own pin. The pictures are kept beside the
// test as observation_<width>x<height>_<patients>.png.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "dialogs/AssignPatientDialog.h"
#include "dialogs/PatientItem.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::PinHandler;

/// A box on the screen: x, y, width, height in pixels.
using Box = std::array<float, 4>;

Box WorldBounds(const Engine::SceneObject& object) {
    const std::function<Engine::Vector3(Engine::Vector3)> toScreen = [](Engine::Vector3 world) {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    };
    return Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(
        *object.GetComponent<Engine::RectTransform>(), &toScreen));
}

/// The round body of a pin's picture where the camera shows it (its point below left out): each
/// pin picture's bubble spans 88 % of its box's width and the box's top 4 % to 78 %.
Box PinBubble(const Engine::SceneObject& pin) {
    const Box box = WorldBounds(pin);
    return {box[0] + box[2] * 0.06f, box[1] + box[3] * 0.22f, box[2] * 0.88f, box[3] * 0.74f};
}

Box Union(const Box& a, const Box& b) {
    const float x0 = std::min(a[0], b[0]);
    const float y0 = std::min(a[1], b[1]);
    const float x1 = std::max(a[0] + a[2], b[0] + b[2]);
    const float y1 = std::max(a[1] + a[3], b[1] + b[3]);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Box& a, const Box& b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

std::string Describe(const Box& box) {
    char out[64];
    std::snprintf(out, sizeof out, "(%.0f..%.0f, %.0f..%.0f)", box[0], box[0] + box[2], box[1],
                  box[1] + box[3]);
    return out;
}

/// A pin handler with its pin shown at full size.
bool Shown(const PinHandler* handler) {
    return handler != nullptr && handler->CurrentPin() != nullptr && handler->IsActive() &&
           handler->GetTransform().LocalScale() == handler->ScaleDestination();
}

PinHandler* RoomPin(const HospitalRoom& room) {
    const auto* at = room.Overlay()->FindChild("panel_Pins/panel_PinHandler");
    return at != nullptr ? at->GetComponent<PinHandler>() : nullptr;
}

/// The patients in the room, each with his pin handler.
std::vector<std::pair<NonPlayerCharacter::NPC*, PinHandler*>> PatientsIn(const HospitalRoom& room) {
    std::vector<std::pair<NonPlayerCharacter::NPC*, PinHandler*>> out;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc != nullptr && npc->HasData() && npc->Data()->IsPatient() &&
            npc->Data()->Holder() == &room.Data()->Holder()) {
            out.emplace_back(npc, npc->GetPinHandler<PinHandler>());
        }
    }
    return out;
}

struct Part {
    std::string name;
    Box box;
};

/// Every part of the room's row, where the camera shows it: the places (the three as one
/// block), the count, the add-patient button and the icon, whether shown now or not (the button
/// shows again as soon as a place is free, while the patients in the other places stay), the
/// room's own pin as it was shown, and the pin of each patient whose pin is shown.
std::vector<Part> RowParts(const HospitalRoom& room, const Box& roomPin) {
    std::vector<Part> parts;
    const auto& overlay = *room.Overlay();
    const auto* slot0 = overlay.FindChild("panel_Observation/panel_Slot0");
    const auto* slot1 = overlay.FindChild("panel_Observation/panel_Slot1");
    const auto* slot2 = overlay.FindChild("panel_Observation/panel_Slot2");
    EXPECT_TRUE(slot0 != nullptr && slot1 != nullptr && slot2 != nullptr) << "the places";
    if (slot0 != nullptr && slot1 != nullptr && slot2 != nullptr) {
        parts.push_back({"the places", Union(Union(WorldBounds(*slot0), WorldBounds(*slot1)),
                                             WorldBounds(*slot2))});
    }
    for (const char* name : {"panel_PatientCount", "btn_AddPatient", "img_RoomIcon"}) {
        const auto* at = overlay.FindChild(name);
        EXPECT_NE(at, nullptr) << name;
        if (at != nullptr) {
            parts.push_back({name, WorldBounds(*at)});
        }
    }
    parts.push_back({"the room's pin", roomPin});
    for (const auto& [npc, handler] : PatientsIn(room)) {
        if (Shown(handler)) {
            parts.push_back({"the pin of place " + std::to_string(npc->Data()->Slot()),
                             PinBubble(handler->CurrentPin()->GetSceneObject())});
        }
    }
    return parts;
}

/// No two parts of the row overlap; how many pins of patients were among them.
int ExpectEveryPartClear(const HospitalRoom& room, const Box& roomPin) {
    const auto parts = RowParts(room, roomPin);
    int pins = 0;
    for (const auto& part : parts) {
        std::printf("%s %s\n", part.name.c_str(), Describe(part.box).c_str());
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        pins += parts[i].name.rfind("the pin of place", 0) == 0 ? 1 : 0;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(Overlap(parts[i].box, parts[j].box))
                << parts[i].name << " " << Describe(parts[i].box) << " covers " << parts[j].name
                << " " << Describe(parts[j].box);
        }
    }
    return pins;
}

class ObservationRow : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ObservationRow, EachPartOfTheRowHasAPlaceOfItsOwnOnEitherSide) {
    const auto [width, height] = GetParam();
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, width, height);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    using QueloHospitalMobile::UI::StartScreen;
    for (int i = 0;
         i < 600 && (StartScreen::Instance() == nullptr || !StartScreen::Instance()->PlayEnabled());
         ++i) {
        game.Loop().RunFrame();
    }
    ASSERT_NE(StartScreen::Instance(), nullptr);
    ASSERT_TRUE(StartScreen::Instance()->PlayEnabled());
    StartScreen::Instance()->OnPlay();
    for (int i = 0; i < 60; ++i) {
        game.Loop().RunFrame();  // the camera's flight in
    }

    // A new floor, an observation room on each side, their construction ended.
    auto* tower = HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    auto& floor = tower->Data()->GenerateLevel();
    floor.SetLeft("observation");
    floor.SetRight("observation");
    floor.Left()->BuildEnd();
    floor.Right()->BuildEnd();
    tower->DeactivateFaccade();
    std::vector<HospitalRoom*> rooms;
    const auto find = [&] {
        rooms.clear();
        for (auto* room : tower->Rooms()) {
            if (room != nullptr && room->Data() &&
                (room->Data().get() == floor.Left().get() ||
                 room->Data().get() == floor.Right().get())) {
                rooms.push_back(room);
            }
        }
    };
    const auto roomPinsShown = [&] {
        find();
        return rooms.size() == 2 &&
               std::all_of(rooms.begin(), rooms.end(), [](auto* r) { return Shown(RoomPin(*r)); });
    };
    for (int i = 0; i < 120 && !roomPinsShown(); ++i) {
        game.Loop().RunFrame();
    }
    ASSERT_TRUE(roomPinsShown()) << "each room shows its pin once its construction has ended";
    std::array<Box, 2> roomPins{};
    for (std::size_t r = 0; r < 2; ++r) {
        roomPins[r] = PinBubble(RoomPin(*rooms[r])->CurrentPin()->GetSceneObject());
    }
    floor.Left()->SetBuildFinished();
    floor.Right()->SetBuildFinished();
    for (int i = 0; i < 30; ++i) {
        game.Loop().RunFrame();
    }

    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                       .Get<QueloHospitalMobile::UI::AssignPatientDialog>();
    ASSERT_NE(dialog, nullptr);
    using Assign = HospitalRoom::Assign;
    for (int patients = 1; patients <= 3; ++patients) {
        for (std::size_t r = 0; r < 2; ++r) {
            HospitalRoom& room = *rooms[r];
            // A row's tap that placed nobody (the lobby empty for a moment) is tried again; the
            // room takes only a patient whose disease may still worsen.
            for (int attempt = 0;
                 attempt < 40 && static_cast<int>(PatientsIn(room).size()) < patients; ++attempt) {
                dialog->Open();
                dialog->Setup(&room);
                for (auto* row : dialog->Rows()) {
                    if (row->Patient() != nullptr && row->Patient()->FitsTo(&room)) {
                        row->Assign();
                        break;
                    }
                }
                for (int i = 0; i < 30; ++i) {
                    game.Loop().RunFrame();
                }
                if (Assign::IsEnabled()) {
                    Assign::Disable(false);
                }
                if (dialog->IsOpen()) {
                    dialog->Close();
                }
            }
            ASSERT_EQ(static_cast<int>(PatientsIn(room).size()), patients)
                << (room.Data()->IsLeft() ? "left" : "right") << " room's patients";
        }
        // Until every patient's pin shows (his first activity's).
        const auto allPinsShown = [&] {
            return std::all_of(rooms.begin(), rooms.end(), [&](auto* room) {
                const auto in = PatientsIn(*room);
                return std::all_of(in.begin(), in.end(),
                                   [](const auto& p) { return Shown(p.second); });
            });
        };
        for (int i = 0; i < 1500 && !allPinsShown(); ++i) {
            game.Loop().RunFrame();
        }
        int pins = 0;
        for (std::size_t r = 0; r < 2; ++r) {
            SCOPED_TRACE(std::string(rooms[r]->Data()->IsLeft() ? "left" : "right") + " room, " +
                         std::to_string(patients) + " patients");
            pins += ExpectEveryPartClear(*rooms[r], roomPins[r]);
        }
        EXPECT_EQ(pins, 2 * patients) << "the patients' pins looked at";
        const std::string file = "observation_" + std::to_string(width) + "x" +
                                 std::to_string(height) + "_" + std::to_string(patients) + ".png";
        const std::filesystem::path shot = data / file;
        presentation.SaveScreenshot(shot);
        const std::filesystem::path kept = std::filesystem::path(QH_OBSERVATION_PICTURES) / file;
        const std::filesystem::path copy = kept.string() + "." + std::to_string(::getpid());
        std::filesystem::copy_file(shot, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(copy, kept);
    }
    game.Quit();
}

// The default window and the reference layout.
INSTANTIATE_TEST_SUITE_P(Sizes, ObservationRow,
                         ::testing::Values(std::pair{735, 980}, std::pair{1080, 1920}));

}  // namespace
