// The disease pin of a waiting patient drawn offscreen over the game: a game played until a
// patient sits in the lobby is quit, started again on its data folder and played for 200 frames
// (Play tapped when offered), and the picture "pins.png" shows the pin's disease icon where the
// camera projects it over the patient (the picture is kept as pins.png).
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameController.h"
#include "core/controller/StartUpModules.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Hospital::UI::Pin;
using QueloHospitalMobile::Hospital::UI::PinHandler;
using QueloHospitalMobile::Hospital::UI::PinTypes;

Color32 At(const Engine::Texture& picture, Vector2 screen) {
    const int column = std::clamp(static_cast<int>(screen.x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - screen.y), 0,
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

/// A game on its data folder, drawn offscreen, with the clock moving 1/30 s a frame.
struct Session {
    explicit Session(const QueloTest::TempDir& data)
        : presentation(Engine::SdlPresentation::Mode::Offscreen),
          game({data.Path(), data / "settings.json", {}}) {
        game.LeaveOutTutorialScripts();
        game.Start(presentation, {});
        game.LoadScene("Game");
    }
    void Frame() {
        clock->Advance(std::chrono::milliseconds{++frames % 3 == 0 ? 34 : 33});
        game.Loop().RunFrame();
    }
    /// Frames up to `limit` in all, Play tapped as soon as the start screen offers it.
    void PlayUntil(int limit, const std::function<bool()>& done = {}) {
        while (frames < limit && !(done && done())) {
            Frame();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
            }
        }
    }

    Engine::FakeClock* clock = nullptr;
    Engine::SdlPresentation presentation;
    Quelo::GameHarness game;
    int frames = 0;
};

std::vector<NonPlayerCharacter::Patient*> SeatedPatients() {
    std::vector<NonPlayerCharacter::Patient*> seated;
    for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
        if (patient != nullptr && patient->State() == NonPlayerCharacter::NPCStates::Sit) {
            seated.push_back(patient);
        }
    }
    return seated;
}

/// The screen quad of a rectangle of a world canvas.
Engine::UiGeometry::Quad OnScreen(const Engine::RectTransform& rect) {
    const std::function<Vector3(Vector3)> project = [](Vector3 world) {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    };
    return Engine::UiGeometry::ScreenCorners(rect, &project);
}

/// A point of the icon where its sprite is opaque and of one colour for some pixels around,
/// searched along its middle row from the centre outwards: the screen point and the colour.
std::optional<std::pair<Vector2, Color32>> IconProbe(const Engine::Image& icon) {
    const auto& sprite = icon.GetSprite();
    if (!sprite || !sprite->GetTexture()) {
        return std::nullopt;
    }
    const Engine::Texture& texture = *sprite->GetTexture();
    const auto quad = OnScreen(*icon.GetSceneObject().GetComponent<Engine::RectTransform>());
    const int row = texture.Height() / 2;
    for (const float across : {0.5f, 0.45f, 0.55f, 0.4f, 0.6f, 0.35f, 0.65f}) {
        const int column = static_cast<int>(across * static_cast<float>(texture.Width()));
        const Color32 pixel = texture.GetPixel(column, row);
        bool flat = true;
        constexpr int kAround = 4;
        for (int dy = -kAround; dy <= kAround && flat; ++dy) {
            for (int dx = -kAround; dx <= kAround && flat; ++dx) {
                const Color32 other = texture.GetPixel(column + dx, row + dy);
                flat = other.a == 255 && Near(other, pixel, 6);
            }
        }
        if (!flat) {
            continue;
        }
        // Along the bottom and the top edge by the same share, then halfway up between them.
        const Vector2 bottom = quad[0] + (quad[3] - quad[0]) * across;
        const Vector2 top = quad[1] + (quad[2] - quad[1]) * across;
        return std::make_pair((bottom + top) * 0.5f, pixel);
    }
    return std::nullopt;
}

TEST(PinsScreenshot, AWaitingPatientsDiseasePinShowsOverItWhereTheCameraProjectsIt) {
    Engine::Random::Seed(7);
    QueloTest::TempDir data;
    Engine::FakeClock clock;
    {
        // The fixture: a new game played until a patient sits in the lobby, then quit (saved).
        Session first(data);
        first.clock = &clock;
        first.PlayUntil(30 * 60, [] { return !SeatedPatients().empty(); });
        ASSERT_FALSE(SeatedPatients().empty()) << "no patient sat down";
        QueloHospitalMobile::GameController::Instance()->PerformEnd(true);
        first.Frame();
        first.Frame();
        QueloHospitalMobile::StartUpModules::Store()->WaitForWrites();
    }

    Engine::LogCapture log;
    Session game(data);
    game.clock = &clock;
    game.PlayUntil(200);
    ASSERT_EQ(QueloHospitalMobile::UI::StartScreen::Instance(), nullptr) << "Play was not offered";
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    const auto seated = SeatedPatients();
    ASSERT_FALSE(seated.empty()) << "the saved patient does not wait in the lobby";

    const auto shot = data / "pins.png";
    game.presentation.SaveScreenshot(shot);
#ifdef QH_PINS_PICTURE
    std::filesystem::copy_file(shot, QH_PINS_PICTURE,
                               std::filesystem::copy_options::overwrite_existing);
#endif
    const auto picture = Engine::Texture::LoadFile(shot.string());
    ASSERT_NE(picture, nullptr);

    // Every shown pin's quad, to find a waiting patient's pin no other covers.
    std::vector<std::pair<const Pin*, Engine::UiGeometry::Quad>> shown;
    for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        auto* pins = npc->GetPinHandler<PinHandler>();
        if (pins != nullptr && pins->CurrentPin() != nullptr && pins->IsActive()) {
            shown.emplace_back(pins->CurrentPin(), OnScreen(*pins->CurrentPin()->RectTransform()));
        }
    }
    int checked = 0;
    for (NonPlayerCharacter::Patient* patient : seated) {
        auto* pins = patient->GetPinHandler<PinHandler>();
        ASSERT_NE(pins, nullptr);
        ASSERT_EQ(pins->Current(), PinTypes::Disease);
        ASSERT_TRUE(pins->IsActive());
        EXPECT_EQ(pins->GetTransform().LocalScale(), pins->ScaleDestination()) << "full size";
        const Pin& pin = *pins->CurrentPin();
        ASSERT_NE(pin.Icon(), nullptr);
        const auto probe = IconProbe(*pin.Icon());
        ASSERT_TRUE(probe.has_value()) << "no flat colour in the disease icon";
        const bool covered = std::any_of(shown.begin(), shown.end(), [&](const auto& other) {
            return other.first != &pin &&
                   Engine::UiGeometry::ScreenQuadContains(other.second, probe->first);
        });
        if (covered) {
            continue;
        }
        // Over its patient: above the patient's feet on the screen, and close beside them.
        const Vector3 feet =
            Engine::Camera::Main()->WorldToScreenPoint(patient->GetTransform().Position());
        EXPECT_GT(probe->first.y, feet.y);
        EXPECT_LT(std::abs(probe->first.x - feet.x), static_cast<float>(picture->Width()) * 0.1f);
        const Color32 drawn = At(*picture, probe->first);
        EXPECT_TRUE(Near(drawn, probe->second, 12))
            << Text(drawn) << " at " << probe->first.x << ", " << probe->first.y
            << " against the icon's " << Text(probe->second);
        ++checked;
    }
    EXPECT_GE(checked, 1) << "every waiting patient's pin is covered by another";
}

}  // namespace
