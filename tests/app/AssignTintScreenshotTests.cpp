// The rooms' tints drawn offscreen: a waiting patient's disease pin tapped, the doctor's practice
// (the best room for the patient) shows the green of its pulse over the room and the break room
// beside it (which does not take patients) its dark tint, each blended over what the room showed
// before; the picture is kept as tints.png beside the test.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameController.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/StartScreen.h"
#include "world_view/PinHandler.h"
#include "world_view/overlays/RoomNPCFit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::RoomNPCFit;

Color32 At(const Engine::Texture& picture, Vector2 screen) {
    const int column = std::clamp(static_cast<int>(screen.x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - screen.y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

/// The picture's colour under a tint of colour `tint` over `under`.
Color32 Blended(Color32 under, Color tint) {
    const auto mix = [&](std::uint8_t below, float above) {
        return static_cast<std::uint8_t>(std::clamp(
            static_cast<float>(below) * (1.0f - tint.a) + above * 255.0f * tint.a, 0.0f, 255.0f));
    };
    return {mix(under.r, tint.r), mix(under.g, tint.g), mix(under.b, tint.b), 255};
}

bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 14 && std::abs(a.g - b.g) <= 14 && std::abs(a.b - b.b) <= 14;
}

std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

/// A point of the tint's rectangle on the screen, at (u, v) of its width and height from its
/// bottom left, away from the overlay's widgets.
Vector2 OnScreen(const Engine::RectTransform& rect, float u, float v) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const std::function<Vector3(Vector3)> project = [camera](Vector3 p) {
        return camera->WorldToScreenPoint(p);
    };
    const auto c = Engine::UiGeometry::ScreenCorners(rect, &project);
    // Corners: bottom left, top left, top right, bottom right.
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

/// The upright screen box (x, y, width, height) around a room's open front: its collider's face
/// on the camera's side, where the room's overlay stands.
std::array<float, 4> FrontOnScreen(const HospitalRoom& room) {
    const auto* box = room.GetSceneObject().GetComponent<Engine::BoxCollider>();
    if (box == nullptr) {
        ADD_FAILURE() << "a room without its collider";
        return {};
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    const Vector3 half = box->Size() * 0.5f;
    Engine::UiGeometry::Quad quad{};
    const std::array<Vector2, 4> signs{Vector2{-1, -1}, Vector2{-1, 1}, Vector2{1, 1},
                                       Vector2{1, -1}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 local =
            box->Center() + Vector3{half.x * signs[i].x, half.y * signs[i].y, half.z};
        quad[i] =
            camera->WorldToScreenPoint(room.GetSceneObject().GetTransform().TransformPoint(local))
                .XY();
    }
    return Engine::UiGeometry::Bounds(quad);
}

RoomNPCFit* TintOf(const HospitalRoom& room) {
    return room.Overlay() != nullptr
               ? ComponentExtensions::FirstBelow<RoomNPCFit>(*room.Overlay(), nullptr)
               : nullptr;
}

TEST(TintsScreenshot, ADiseasePinsTapTintsTheBestRoomGreenAndADarkRoomDark) {
    Engine::LogCapture log;
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    Engine::FrameLoop::Options options;
    game.Start(presentation, options);
    game.LoadScene("Game");
    auto* controller = QueloHospitalMobile::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    int frames = 0;
    using QueloHospitalMobile::UI::StartScreen;
    while ((StartScreen::Instance() == nullptr || !StartScreen::Instance()->PlayEnabled()) &&
           frames < 300) {
        game.Loop().RunFrame();
        ++frames;
    }
    ASSERT_NE(StartScreen::Instance(), nullptr);
    controller->PerformResume();
    StartScreen::Instance()->GetSceneObject().SetActive(false);

    auto* tower = HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    auto& floor = *tower->Data()->Levels()[0];
    floor.SetLeft("break");
    floor.Left()->BuildEnd();
    floor.Left()->SetBuildFinished();
    tower->DeactivateFaccade();
    // The facade fades out over 36 frames: the rooms are pictured once it has gone.
    for (int i = 0; i < 40; ++i) {
        game.Loop().RunFrame();
    }
    NonPlayerCharacter::Patient* patient = nullptr;
    for (int i = 0; i < 30 * 40 && patient == nullptr; ++i) {
        game.Loop().RunFrame();
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            auto* candidate = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
            if (candidate != nullptr && candidate->State() == NonPlayerCharacter::NPCStates::Sit) {
                patient = candidate;
            }
        }
    }
    ASSERT_NE(patient, nullptr) << "no patient sat down";
    HospitalRoom* practice = nullptr;
    HospitalRoom* breakRoom = nullptr;
    for (HospitalRoom* room : tower->Rooms()) {
        if (room->Data()->RoomId() == "general_medical_practice") {
            practice = room;
        } else if (room->Data()->IsBreak()) {
            breakRoom = room;
        }
    }
    ASSERT_NE(practice, nullptr);
    ASSERT_NE(breakRoom, nullptr);
    patient->Record().SetDisease(QueloHospitalMobile::Prototype::Prototypes::Instance()
                                     .Get<QueloHospitalMobile::Prototype::Disease>("hiccup_storm"));
    RoomNPCFit* best = TintOf(*practice);
    RoomNPCFit* dark = TintOf(*breakRoom);
    ASSERT_NE(best, nullptr);
    ASSERT_NE(dark, nullptr);
    const auto* bestRect = best->GetSceneObject().GetComponent<Engine::RectTransform>();
    const auto* darkRect = dark->GetSceneObject().GetComponent<Engine::RectTransform>();
    ASSERT_NE(bestRect, nullptr);
    ASSERT_NE(darkRect, nullptr);

    const std::filesystem::path before = data / "before.png";
    presentation.SaveScreenshot(before);
    const auto plain = Engine::Texture::LoadFile(before.string());
    ASSERT_NE(plain, nullptr);

    auto* pins = patient->GetPinHandler<QueloHospitalMobile::Hospital::UI::PinHandler>();
    ASSERT_NE(pins, nullptr);
    pins->PerformClick();  // the disease pin's tap
    ASSERT_TRUE(HospitalRoom::Assign::Expected());
    for (int i = 0; i < 45; ++i) {
        game.Loop().RunFrame();
    }
    ASSERT_EQ(best->Quality(), RoomNPCFit::FitQuality::best);
    ASSERT_FALSE(dark->CanBeReleasedOver());

    const std::filesystem::path shot = data / "tints.png";
    presentation.SaveScreenshot(shot);
    const auto picture = Engine::Texture::LoadFile(shot.string());
    ASSERT_NE(picture, nullptr);
    // Near the bottom corners, clear of the icon, the details and the patients.
    for (const auto& [what, tint, rect] : {std::tuple{"the best room", best, bestRect},
                                           std::tuple{"the dark room", dark, darkRect}}) {
        SCOPED_TRACE(what);
        const Vector2 at = OnScreen(*rect, 0.08f, 0.12f);
        const Color32 expected = Blended(At(*plain, at), tint->CurrentColor());
        EXPECT_TRUE(Near(At(*picture, at), expected))
            << Text(At(*picture, at)) << " against " << Text(expected) << " (before "
            << Text(At(*plain, at)) << ")";
    }
    const Color32 green = At(*picture, OnScreen(*bestRect, 0.08f, 0.12f));
    EXPECT_GT(green.g, green.r) << "the best room is green";
    EXPECT_GT(green.g, green.b);
    // Each tint lies over its whole room, end to end and floor to ceiling: a player reads the
    // room's colour, not a patch in its middle.
    for (const auto& [what, room, rect] : {std::tuple{"the best room", practice, bestRect},
                                           std::tuple{"the dark room", breakRoom, darkRect}}) {
        SCOPED_TRACE(what);
        const Engine::Camera* camera = Engine::Camera::Main();
        const std::function<Vector3(Vector3)> project = [camera](Vector3 p) {
            return camera->WorldToScreenPoint(p);
        };
        const auto tint =
            Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(*rect, &project));
        const auto front = FrontOnScreen(*room);
        const float slack = 1.5f;  // pixels
        EXPECT_NEAR(tint[0], front[0], slack) << "left edge";
        EXPECT_NEAR(tint[1], front[1], slack) << "bottom edge";
        EXPECT_NEAR(tint[0] + tint[2], front[0] + front[2], slack) << "right edge";
        EXPECT_NEAR(tint[1] + tint[3], front[1] + front[3], slack) << "top edge";
    }
    HospitalRoom::Assign::Disable(false);
    const std::filesystem::path kept = QH_TINTS_PICTURE;
    const std::filesystem::path copy = kept.string() + "." + std::to_string(::getpid());
    std::filesystem::copy_file(shot, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(copy, kept);
    game.Quit();
}

}  // namespace
