// The starting tower drawn offscreen: from outside, the facade's picture covers floor 1; once the
// facade has faded out (36 ticks), the lobby (its wall's picture), the general practice on the
// right of floor 1 and the free left side's placeholder each show their colour where the camera
// projects them. The pictures are kept as tower_outside.png and tower_inside.png.
#include "support/TempDir.h"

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

Color32 At(const Engine::Texture& picture, Vector3 screen) {
    const int column = std::clamp(static_cast<int>(screen.x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - screen.y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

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

/// Where the middle of the renderer's face towards the camera lands on the screen, a little
/// below the middle (the room's name is written across its upper part).
Vector3 FaceOnScreen(const Engine::MeshRenderer& renderer) {
    const auto bounds = renderer.Bounds();
    const Vector3 face =
        bounds.center + Vector3(0, -bounds.extents.y * 0.4f, bounds.extents.z + 0.01f);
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

/// Whether the screen shows, at a point, the texel of a wall's picture that the camera's ray
/// through the point meets (one of the texels around it: the picture is drawn smaller and
/// filtered).
bool ShowsPictureAt(const Engine::Texture& shot, Vector3 screen,
                    const Engine::SpriteRenderer& picture, std::string& seen) {
    const auto* camera = Engine::Camera::Main();
    const auto corners = picture.WorldCorners(camera->GetProjection());  // bl, tl, tr, br
    const Engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    if (std::abs(ray.direction.z) < 1e-6f) {
        return false;
    }
    const Vector3 hit = ray.GetPoint((corners[0].z - ray.origin.z) / ray.direction.z);
    const Vector3 right = corners[3] - corners[0];
    const Vector3 up = corners[1] - corners[0];
    float u = Vector3::Dot(hit - corners[0], right) / Vector3::Dot(right, right);
    const float v = Vector3::Dot(hit - corners[0], up) / Vector3::Dot(up, up);
    if (picture.FlipX()) {
        u = 1.0f - u;
    }
    const auto& texture = *picture.GetSprite()->GetTexture();
    const int x = static_cast<int>(u * static_cast<float>(texture.Width()));
    const int y = static_cast<int>((1.0f - v) * static_cast<float>(texture.Height()));
    const Color32 onScreen = At(shot, screen);
    seen = Text(onScreen) + " at u " + std::to_string(u) + ", v " + std::to_string(v);
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) {
        return false;
    }
    // A screen pixel covers this many texels, and the point is found to within a pixel.
    const float across =
        (camera->WorldToScreenPoint(corners[3]) - camera->WorldToScreenPoint(corners[0]))
            .Magnitude();
    const int reach = static_cast<int>(
        std::ceil(2.0f * static_cast<float>(texture.Width()) / std::max(across, 1.0f)));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int tx = std::clamp(x + dx, 0, texture.Width() - 1);
            const int ty = std::clamp(y + dy, 0, texture.Height() - 1);
            if (Near(onScreen, texture.GetPixel(tx, ty))) {
                return true;
            }
        }
    }
    return false;
}

/// Whether the screen shows, at a point, the texel of a box's picture (its material's texture on
/// the face towards the camera, lit as that face is) that the camera's ray through the point
/// meets. The face's picture runs left to right from the box's +x side, as the camera sees it.
bool ShowsFacePictureAt(const Engine::Texture& shot, Vector3 screen,
                        const Engine::MeshRenderer& box, std::string& seen) {
    const auto* camera = Engine::Camera::Main();
    const auto& material = box.GetMaterial();
    if (material == nullptr || material->MainTexture() == nullptr) {
        seen = "no picture on the box";
        return false;
    }
    const auto& texture = *material->MainTexture();
    const auto bounds = box.Bounds();
    const Vector3 min = bounds.center - bounds.extents;
    const Vector3 max = bounds.center + bounds.extents;
    const Engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    if (std::abs(ray.direction.z) < 1e-6f) {
        return false;
    }
    const Vector3 hit = ray.GetPoint((max.z - ray.origin.z) / ray.direction.z);
    const float u = (max.x - hit.x) / (max.x - min.x);
    const float v = (max.y - hit.y) / (max.y - min.y);
    const Color32 onScreen = At(shot, screen);
    seen = Text(onScreen) + " at u " + std::to_string(u) + ", v " + std::to_string(v);
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) {
        return false;
    }
    const float light = Engine::WorldCollector::Shade(camera->GetProjection(), Vector3(0, 0, 1));
    const int x = static_cast<int>(u * static_cast<float>(texture.Width()));
    const int y = static_cast<int>(v * static_cast<float>(texture.Height()));
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const Color32 texel = texture.GetPixel(std::clamp(x + dx, 0, texture.Width() - 1),
                                                   std::clamp(y + dy, 0, texture.Height() - 1));
            const Engine::Color lit = Engine::Color(texel) * box.DrawColor() * light;
            if (Near(onScreen, lit.ToColor32())) {
                return true;
            }
        }
    }
    return false;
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
    const auto& practice = Part(floor + "/GeneralMedicalPractice(right)", "room_right");
    const auto& placeholder = Part(floor + "/Placeholder(left)", "room_left");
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

    const Vector3 practiceAt = FaceOnScreen(practice);
    const Vector3 placeholderAt = FaceOnScreen(placeholder);
    const Vector3 lobbyAt = FaceOnScreen(lobbyWall);
    EXPECT_TRUE(Near(At(*after, practiceAt), Lit(practice)))
        << Text(At(*after, practiceAt)) << " against " << Text(Lit(practice));
    // The lobby's wall is hung with its picture, which is drawn unlit in its own colours.
    std::string seen;
    EXPECT_TRUE(ShowsPictureAt(*after, lobbyAt,
                               Picture("Hospital - 0/Lobby(center)/lobby_wall/interior"), seen))
        << seen;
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
