// The starting tower with its characters drawn offscreen, facade hidden: the doctor stands in the
// general practice and the first patients sit in the lobby, each drawn from its own character
// sheet (the frame its animation shows, the row it faces) where the camera projects it; with the
// facade shown it covers them. Close up, seen from below his floor, the front of the floor's slab
// hides the doctor's feet.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "characters/Doctor.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Color32;
using Engine::Vector3;

Color32 At(const Engine::Texture& picture, float x, float y) {
    const int column = std::clamp(static_cast<int>(x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

/// What the screen should show at a point of a character's billboard, given as a fraction of
/// its width (from its left on screen) and height (from its feet): the sheet's pixel there in the
/// frame and row the skeleton shows.
struct Probe {
    float screenX = 0.0f;
    float screenY = 0.0f;
    Color32 expected;
};

/// A point of the character's billboard, given as a fraction of its width (from its left on
/// screen) and height (from its feet), where its sheet (in the frame and row the skeleton shows)
/// is opaque and of one colour for some pixels around, so the scaled picture keeps that colour.
/// None when the sheet has no such point there.
std::optional<Probe> ProbeOf(const Engine::SkeletonAnimation& skeleton, float across, float up) {
    const Engine::Camera& camera = *Engine::Camera::Main();
    const Vector3 foot = skeleton.GetTransform().Position();
    const Vector3 a = camera.WorldToScreenPoint(foot);
    const Vector3 b = camera.WorldToScreenPoint(foot + Vector3(0, skeleton.billboardSize.y, 0));
    const float height = b.y - a.y;
    const float width = height * skeleton.billboardSize.x / skeleton.billboardSize.y;
    const Vector3 ahead =
        camera.WorldToScreenPoint(foot + Vector3(skeleton.FlipX() ? 1.0f : -1.0f, 0, 0));
    const bool facesRight = ahead.x > a.x;
    const Engine::Texture& sheet = *skeleton.Sheet();
    const int frameWidth = sheet.Width() / skeleton.Data()->SheetColumns();
    const int frameHeight = sheet.Height() / skeleton.Data()->SheetRows();
    const int px = skeleton.FrameColumn() * frameWidth +
                   static_cast<int>(across * static_cast<float>(frameWidth));
    const int py = (facesRight ? frameHeight : 0) +
                   static_cast<int>((1.0f - up) * static_cast<float>(frameHeight));
    const Color32 pixel = sheet.GetPixel(px, py);
    constexpr int kAround = 4;
    for (int dy = -kAround; dy <= kAround; ++dy) {
        for (int dx = -kAround; dx <= kAround; ++dx) {
            const Color32 other = sheet.GetPixel(px + dx, py + dy);
            if (other.a != 255 || !Near(other, pixel, 6)) {
                return std::nullopt;
            }
        }
    }
    return Probe{a.x - width * 0.5f + width * across, a.y + height * up, pixel};
}

/// A flat-coloured point of the character's body, searched from its chest down to its knees.
Probe BodyProbe(const Engine::SkeletonAnimation& skeleton) {
    for (float up = 0.7f; up > 0.2f; up -= 0.01f) {
        for (const float across : {0.5f, 0.45f, 0.55f, 0.4f, 0.6f}) {
            if (const auto probe = ProbeOf(skeleton, across, up)) {
                return *probe;
            }
        }
    }
    ADD_FAILURE() << "no flat body colour in the sheet of " << skeleton.SkinName() << " ("
                  << skeleton.CurrentAnimationName() << ")";
    return {};
}

TEST(CharactersScreenshot, TheDoctorStandsInThePracticeAndPatientsSitInTheLobby) {
    Engine::LogCapture log;
    Engine::Random::Seed(7);
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    Engine::FrameLoop::Options options;
    game.Start(presentation, options);
    game.LoadScene("Game");
    auto* controller = QueloHospitalMobile::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    for (int frames = 0; !controller->IsRunning() && frames < 300; ++frames) {
        game.Loop().RunFrame();
    }
    ASSERT_TRUE(controller->IsRunning());
    // Past the start screen: Play, and the hand-over a quarter second later.
    for (int frames = 0; frames < 300; ++frames) {
        game.Loop().RunFrame();
        auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
        if (screen != nullptr && screen->PlayEnabled()) {
            screen->OnPlay();
            break;
        }
    }
    for (int i = 0; i < 9; ++i) {
        game.Loop().RunFrame();
    }
    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    tower->DeactivateFaccade();
    // Twelve seconds: two patients have walked their lobby path and sat down.
    for (int i = 0; i < 360; ++i) {
        game.Loop().RunFrame();
    }
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    // Close in front of the lobby and floor 1, so a character is many pixels tall.
    Engine::Camera::Main()->GetTransform().SetPosition(Vector3(0, 8, 20));
    game.Loop().RunFrame();

    const auto shot = data / "characters.png";
    presentation.SaveScreenshot(shot);
    const auto picture = Engine::Texture::LoadFile(shot.string());

    std::vector<const Engine::SkeletonAnimation*> doctors;
    std::vector<const Engine::SkeletonAnimation*> seated;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(npc)) {
            doctors.push_back(doctor->Animation());
        } else if (auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
                   patient != nullptr && patient->State() == NonPlayerCharacter::NPCStates::Sit) {
            seated.push_back(patient->Animation());
        }
    }
    ASSERT_EQ(doctors.size(), 1u);
    ASSERT_GE(seated.size(), 2u);

    const Probe doctor = BodyProbe(*doctors[0]);
    EXPECT_EQ(doctors[0]->CurrentAnimationName(), "idle");
    EXPECT_TRUE(Near(At(*picture, doctor.screenX, doctor.screenY), doctor.expected, 24))
        << Text(At(*picture, doctor.screenX, doctor.screenY)) << " against the sheet's "
        << Text(doctor.expected);
    // The doctor is in the right room (screen right of the middle, above the lobby).
    const float middle = static_cast<float>(picture->Width()) * 0.5f;
    EXPECT_GT(doctor.screenX, middle);
    for (const auto* skeleton : seated) {
        const Probe patient = BodyProbe(*skeleton);
        EXPECT_EQ(skeleton->CurrentAnimationName(), "sit_idle");
        EXPECT_TRUE(Near(At(*picture, patient.screenX, patient.screenY), patient.expected, 24))
            << skeleton->SkinName() << ": " << Text(At(*picture, patient.screenX, patient.screenY))
            << " against the sheet's " << Text(patient.expected);
        EXPECT_LT(patient.screenY, doctor.screenY);
    }

    // With the facade shown again it covers them: the characters are painted in the world's
    // depth order, not over it.
    tower->ActivateFaccadeInstant();
    game.Loop().RunFrame();
    const auto covered = data / "facade.png";
    presentation.SaveScreenshot(covered);
    const auto facade = Engine::Texture::LoadFile(covered.string());
    EXPECT_FALSE(Near(At(*facade, doctor.screenX, doctor.screenY), doctor.expected, 24))
        << "the doctor shows through the facade";
    for (const auto* skeleton : seated) {
        const Probe patient = BodyProbe(*skeleton);
        EXPECT_FALSE(Near(At(*facade, patient.screenX, patient.screenY), patient.expected, 24))
            << skeleton->SkinName() << " shows through the facade";
    }
}

}  // namespace

namespace {

/// The floor slab a character stands on: the box of the tower whose top is nearest below his
/// feet, among the boxes wide and deep enough to be a floor.
std::optional<Engine::Bounds> SlabUnder(const Engine::SceneObject& tower, const Vector3& foot) {
    std::vector<Engine::MeshRenderer*> boxes;
    tower.GetComponentsInChildren(boxes);
    std::optional<Engine::Bounds> best;
    for (const auto* box : boxes) {
        const Engine::Bounds b = box->Bounds();
        const bool floorLike = b.Size().x > 20.0f && b.Size().z > 4.0f && b.Size().y < 1.0f;
        const bool under =
            b.Min().x <= foot.x && foot.x <= b.Max().x && b.Min().y <= foot.y + 0.01f;
        if (floorLike && under && (!best || b.Max().y > best->Max().y)) {
            best = b;
        }
    }
    return best;
}

}  // namespace

TEST(CharactersScreenshot, SeenFromBelowHisFloorTheSlabsFrontHidesTheDoctorsFeet) {
    Engine::LogCapture log;
    Engine::Random::Seed(7);
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    auto* controller = QueloHospitalMobile::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    for (int frames = 0; !controller->IsRunning() && frames < 300; ++frames) {
        game.Loop().RunFrame();
    }
    ASSERT_TRUE(controller->IsRunning());
    bool played = false;
    for (int frames = 0; frames < 300 && !played; ++frames) {
        game.Loop().RunFrame();
        auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
        if (screen != nullptr && screen->PlayEnabled()) {
            screen->OnPlay();
            played = true;
        }
    }
    ASSERT_TRUE(played) << "the start screen never offered Play";
    for (int i = 0; i < 60; ++i) {
        game.Loop().RunFrame();
    }
    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    tower->DeactivateFaccade();
    game.Loop().RunFrame();
    const Engine::SkeletonAnimation* doctor = nullptr;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (auto* d = dynamic_cast<NonPlayerCharacter::Doctor*>(npc)) {
            doctor = d->Animation();
        }
    }
    ASSERT_NE(doctor, nullptr);
    const Vector3 foot = doctor->GetTransform().Position();
    const auto slab = SlabUnder(tower->GetSceneObject(), foot);
    ASSERT_TRUE(slab.has_value()) << "no floor under the doctor";

    // Close in front of him, the eye a unit below his floor, looking straight at the tower.
    auto& camera = *Engine::Camera::Main();
    // The game paused, the camera stays where it is put (its control would ease it back into the
    // tower's range) and the doctor keeps his frame between the two pictures.
    controller->PerformPause(false);
    game.Loop().RunFrame();
    ASSERT_TRUE(controller->IsPaused());
    camera.GetTransform().SetEulerAngles(Vector3(0, 180, 0));
    camera.GetTransform().SetPosition(Vector3(foot.x, slab->Min().y - 1.0f, slab->Max().z + 10.0f));
    game.Loop().RunFrame();
    const Vector3 sole = camera.WorldToScreenPoint(foot);
    const Vector3 edge = camera.WorldToScreenPoint(Vector3(foot.x, slab->Max().y, slab->Max().z));
    const Vector3 head = camera.WorldToScreenPoint(foot + Vector3(0, doctor->billboardSize.y, 0));
    // From there his feet lie behind the front of the slab, his head above it.
    ASSERT_LT(sole.y + 6.0f, edge.y);
    ASSERT_GT(head.y, edge.y + 20.0f);

    const auto seen = data / "feet_seen.png";
    presentation.SaveScreenshot(seen);
    auto* skeleton = const_cast<Engine::SkeletonAnimation*>(doctor);
    skeleton->SetEnabled(false);
    game.Loop().RunFrame();
    const auto without = data / "feet_without.png";
    presentation.SaveScreenshot(without);
    skeleton->SetEnabled(true);
    const auto a = Engine::Texture::LoadFile(seen.string());
    const auto b = Engine::Texture::LoadFile(without.string());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Along the middle of his figure: below the slab's edge the picture is the tower's, as if he
    // were not there; above it he shows.
    int below = 0;
    int above = 0;
    for (float y = sole.y + 2.0f; y < head.y - 2.0f; y += 1.0f) {
        const bool differs = !Near(At(*a, sole.x, y), At(*b, sole.x, y), 12);
        if (y < edge.y - 2.0f) {
            below += differs ? 1 : 0;
        } else if (y > edge.y + 2.0f) {
            above += differs ? 1 : 0;
        }
    }
    EXPECT_EQ(below, 0) << "pixels of the doctor drawn over the slab between his feet (" << sole.y
                        << ") and its edge (" << edge.y << ")";
    EXPECT_GT(above, 10) << "the doctor above the slab's edge";
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    game.Quit();
}
