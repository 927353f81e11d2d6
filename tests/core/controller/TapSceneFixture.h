#pragma once

// A game on the scene "Game" tapped by the input simulator at the middle of widgets, with the
// player's balances set directly.
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace QueloTest {

class TapSceneTest : public GameSceneTest {
protected:
    void TearDown() override {
        hand.reset();
        GameSceneTest::TearDown();
    }

    /// The input simulator, made once the game is on (the input it drives is the game's).
    void TakeHand() { hand = std::make_unique<Engine::InputSimulator>(Engine::Input::State()); }

    static QueloHospitalMobile::Core::Player& ThePlayer() { return Controller().Player(); }
    static void SetBalance(Currencies currency, int value) {
        ThePlayer().Add(currency, value - ThePlayer().Get(currency));
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    }

    /// The frames a tap is given to land: frames of the loop, unless a fixture's clock moves too.
    virtual void RunTapFrames(int frames) { Frames(frames); }
    /// Taps the middle of a widget's rectangle.
    void TapWidget(const Engine::Component& widget, int frames = 3) {
        auto* rect = widget.GetSceneObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << widget.GetSceneObject().Name();
        const auto c = rect->GetWorldCorners();
        hand->Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        RunTapFrames(frames);
    }
    /// Taps a shown descendant of `root` by name.
    void TapNamed(const Engine::Component& root, std::string_view name, int frames = 3) {
        auto* rect =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(&root, name);
        ASSERT_NE(rect, nullptr) << name;
        ASSERT_TRUE(rect->GetSceneObject().ActiveInHierarchy()) << name;
        TapWidget(*rect, frames);
    }

    std::unique_ptr<Engine::InputSimulator> hand;
};

}  // namespace QueloTest
