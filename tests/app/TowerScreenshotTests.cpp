// The starting tower drawn offscreen: from outside, the facade's picture covers floor 1; once the
// facade has faded out (36 ticks), the lobby and the general practice on the right of floor 1
// show their back walls' pictures and the free left side's placeholder its see-through grey
// where the camera projects them. The pictures are kept as tower_outside.png and tower_inside.png.
#include "support/TempDir.h"
#include "support/WorldPictures.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldCollector.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector3;
using QueloTest::At;
using QueloTest::Near;
using QueloTest::ReadsAsDrawn;
using QueloTest::ShowsFacePictureAt;
using QueloTest::ShowsPictureAt;
using QueloTest::Text;

/// The renderer named `part` below the object at `path`.
const Engine::MeshRenderer& Part(const std::string& path, const std::string& part) {
    const SceneObject* object = SceneObject::Find("HospitalController");
    EXPECT_NE(object, nullptr);
    const SceneObject* found = object != nullptr ? object->FindChild(path) : nullptr;
    if (found == nullptr) {
        throw std::runtime_error("no " + path);
    }
    const SceneObject* holder = found->Name() == part ? found : found->FindChild(part);
    if (holder == nullptr || holder->GetComponent<Engine::MeshRenderer>() == nullptr) {
        throw std::runtime_error("no " + part + " below " + path);
    }
    return *holder->GetComponent<Engine::MeshRenderer>();
}

/// Where a point of the renderer's face towards the camera lands on the screen: by default a
/// little below the middle (the room's name is written across its upper part); `across` and `up`
/// move it by those fractions of the half width (towards +x) and half height.
Vector3 FaceOnScreen(const Engine::MeshRenderer& renderer, float across = 0.0f, float up = -0.4f) {
    const auto bounds = renderer.Bounds();
    const Vector3 face = bounds.center + Vector3(bounds.extents.x * across, bounds.extents.y * up,
                                                 bounds.extents.z + 0.01f);
    return Engine::Camera::Main()->WorldToScreenPoint(face);
}

Color32 Lit(const Engine::MeshRenderer& renderer) {
    const auto projection = Engine::Camera::Main()->GetProjection();
    return (renderer.DrawColor() * Engine::WorldCollector::Shade(projection, Vector3(0, 0, 1)))
        .ToColor32();
}

/// The sprite renderer of the object at `path` below the tower's controller.
const Engine::SpriteRenderer& Picture(const std::string& path) {
    const SceneObject* object = SceneObject::Find("HospitalController");
    const SceneObject* found = object != nullptr ? object->FindChild(path) : nullptr;
    if (found == nullptr || found->GetComponent<Engine::SpriteRenderer>() == nullptr) {
        throw std::runtime_error("no picture at " + path);
    }
    return *found->GetComponent<Engine::SpriteRenderer>();
}

/// Keeps a picture beside the test's build.
void Keep(const std::filesystem::path& shot, const char* name) {
    std::filesystem::copy_file(shot, std::filesystem::path(QH_TOWER_PICTURES) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

TEST(TowerScreenshot, TheFacadeFadesOutToShowTheLobbyAndTheRoomsOfFloorOne) {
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
    while (!controller->IsRunning() && frames < 300) {
        game.Loop().RunFrame();
        ++frames;
    }
    ASSERT_TRUE(controller->IsRunning());
    // This looks at the tower, not at the interface: once the start screen offers Play, the
    // game runs on behind it (as when its pause is refused) and the screen is set aside, so
    // the camera stays where the start put it.
    using QueloHospitalMobile::UI::StartScreen;
    while ((StartScreen::Instance() == nullptr || !StartScreen::Instance()->PlayEnabled()) &&
           frames < 300) {
        game.Loop().RunFrame();
        ++frames;
    }
    ASSERT_NE(StartScreen::Instance(), nullptr);
    controller->PerformResume();
    StartScreen::Instance()->GetSceneObject().SetActive(false);
    game.Loop().RunFrame();
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    const std::string floor = "Hospital - 0/HospitalLevel-1";
    const auto& practice = Part(floor + "/GeneralMedicalPractice(right)", "room_right/back_wall");
    const auto& placeholder = Part(floor + "/Placeholder(left)", "room_left/back_wall");
    const auto& lobbyWall = Part("Hospital - 0/Lobby(center)", "lobby_wall");
    const auto& facade = Part(floor, "building_front_floor");

    // From outside: the facade's picture stands in front of the practice and of the lobby.
    const auto outside = data / "outside.png";
    presentation.SaveScreenshot(outside);
    Keep(outside, "tower_outside.png");
    const auto before = Engine::Texture::LoadFile(outside.string());
    const auto& lobbyFront = Part("Hospital - 0/Lobby(center)", "building_front_lobby");
    for (const auto* front : {&facade, &lobbyFront}) {
        SCOPED_TRACE(front->GetSceneObject().Name());
        std::string seen;
        EXPECT_TRUE(ShowsFacePictureAt(*before, FaceOnScreen(*front), *front, seen)) << seen;
    }
    // The floor and the lobby each show their own picture.
    EXPECT_NE(facade.GetMaterial()->MainTexture(), lobbyFront.GetMaterial()->MainTexture());

    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    tower->DeactivateFaccade();
    for (int i = 0; i < 36; ++i) {
        game.Loop().RunFrame();
    }
    EXPECT_FALSE(facade.GetSceneObject().ActiveInHierarchy());
    const auto inside = data / "inside.png";
    presentation.SaveScreenshot(inside);
    Keep(inside, "tower_inside.png");
    const auto after = Engine::Texture::LoadFile(inside.string());

    // The practice's wall is looked at towards its outer end (screen right, -x), clear of the
    // overlay's row of widgets that stands in front of its middle.
    const Vector3 practiceAt = FaceOnScreen(practice, -0.6f, -0.4f);
    const Vector3 placeholderAt = FaceOnScreen(placeholder);
    const Vector3 lobbyAt = FaceOnScreen(lobbyWall);
    // The practice is open at the front: its interior's picture hangs on its back wall and is
    // what shows there, drawn unlit in its own colours, as the lobby's.
    std::string seen;
    EXPECT_TRUE(
        ShowsPictureAt(*after, practiceAt,
                       Picture(floor + "/GeneralMedicalPractice(right)/room_right/interior"), seen))
        << seen;
    const auto& lobbyPicture = Picture("Hospital - 0/Lobby(center)/lobby_wall/interior");
    EXPECT_TRUE(ShowsPictureAt(*after, lobbyAt, lobbyPicture, seen)) << seen;
    // The lobby's side door is at its screen-right end, as its picture is drawn; a room on the
    // right shows its picture as drawn too (the left ones are its mirror image).
    EXPECT_TRUE(ReadsAsDrawn(lobbyPicture));
    EXPECT_TRUE(
        ReadsAsDrawn(Picture(floor + "/GeneralMedicalPractice(right)/room_right/interior")));
    // The camera looks down on the reception desk: its top shows the counter top's own picture,
    // not the desk's front again (a box shows its picture on every face, and the world is drawn
    // far to near, so the front's box must not be drawn over the top). Looked at towards the
    // desk's screen-right end, clear of the main door's glass in front of its middle.
    const auto& deskTop = Part("Hospital - 0/Lobby(center)", "lobby_desk/desk_top");
    const auto& deskFront = Part("Hospital - 0/Lobby(center)", "lobby_desk");
    EXPECT_NE(deskTop.GetMaterial()->MainTexture(), deskFront.GetMaterial()->MainTexture());
    {
        const auto box = deskTop.Bounds();
        const Vector3 top = box.center + Vector3(-box.extents.x * 0.7f, box.extents.y + 0.001f, 0);
        const Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(top);
        const Color32 shown = At(*after, screen);
        const float light = Engine::WorldCollector::Shade(Engine::Camera::Main()->GetProjection(),
                                                          Vector3(0, 1, 0));
        const auto& picture = *deskTop.GetMaterial()->MainTexture();
        bool found = false;
        for (int y = 0; y < picture.Height() && !found; ++y) {
            for (int x = 0; x < picture.Width() && !found; ++x) {
                const Engine::Color lit =
                    Engine::Color(picture.GetPixel(x, y)) * deskTop.DrawColor() * light;
                found = Near(shown, lit.ToColor32());
            }
        }
        EXPECT_TRUE(found) << "the desk's top shows " << Text(shown) << " at " << screen.x << ", "
                           << screen.y;
    }
    // The placeholder is see-through grey: neutral, and not the wall behind it.
    const Color32 free = At(*after, placeholderAt);
    EXPECT_LE(std::abs(free.r - free.g), 12) << Text(free);
    EXPECT_LE(std::abs(free.g - free.b), 12) << Text(free);
    EXPECT_FALSE(Near(free, Lit(practice))) << Text(free);
    // +x is screen-left: the right room is drawn right of the middle, the left one left of it,
    // both above the lobby.
    const float middle = static_cast<float>(after->Width()) * 0.5f;
    EXPECT_GT(practiceAt.x, middle);
    EXPECT_LT(placeholderAt.x, middle);
    EXPECT_GT(practiceAt.y, lobbyAt.y);
    EXPECT_GT(placeholderAt.y, lobbyAt.y);
    game.Quit();
}

}  // namespace
