#pragma once

// A played game on the scene "Game" at level 8 with 5 000 soft and 10 hard currency, every
// tutorial played, the practice of a new game and its empty places; taps by the input simulator
// at the middle of widgets and at the projected middle of rooms.
#include "core/controller/TapSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "dialogs/build/BuildModePanel.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Tutorials.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/HUDItem.h"
#include "ui/InformationDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloTest {

class BuildScene : public TapSceneTest {
protected:
    using HospitalRoom = QueloHospitalMobile::Hospital::HospitalRoom;
    using BuildRoomsDialog = QueloHospitalMobile::UI::BuildRoomsDialog;
    using BuildRoomItem = QueloHospitalMobile::UI::BuildRoomItem;
    using Build = HospitalRoom::Build;

    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        // Read once by the game's load, as a finished game's save holds it.
        SaveHandler::Module()->Set<std::string>("PlayedTutorials", PlayedTutorials());
        // Today's login reward taken already: no calendar opens over the HUD at Play.
        SaveHandler::Module()->Set<std::string>("DailyLogin", LocalToday());
        // The starter pack shown once already: it does not open over the HUD when the first
        // dialog closes.
        SaveHandler::Module()->Set<bool>("DisplayedFirstGoPackage", true);
        ASSERT_GT(PressPlay(), 0);
        ThePlayer().SetLevel(8);
        SetBalance(Currencies::SoftCurrency, 5000);
        SetBalance(Currencies::HardCurrency, 10);
        TakeHand();
        Steps(10);
    }

    /// Today's local midnight as the login calendar saves it ("2026-01-01T00:00:00").
    static std::string LocalToday() {
        using namespace std::chrono;
        const year_month_day date{
            sys_days{floor<days>(Engine::Clock::LocalNow()).time_since_epoch()}};
        return std::to_string(static_cast<int>(date.year())) + "-" +
               (static_cast<unsigned>(date.month()) < 10 ? "0" : "") +
               std::to_string(static_cast<unsigned>(date.month())) + "-" +
               (static_cast<unsigned>(date.day()) < 10 ? "0" : "") +
               std::to_string(static_cast<unsigned>(date.day())) + "T00:00:00";
    }

    /// The save's played list: every tutorial but `unplayed`.
    [[nodiscard]] virtual std::string PlayedTutorials() const { return PlayedBut({}); }
    static std::string PlayedBut(std::optional<Tutorial::Tutorials> unplayed) {
        std::string played;
        for (const auto& [tutorial, name] : EnumTraits<Tutorial::Tutorials>::Values) {
            if (tutorial != unplayed) {
                played += std::string(name) + "Tutorial|";
            }
        }
        return played;
    }

    static int Balance(Currencies currency) { return ThePlayer().Get(currency); }
    static BuildRoomsDialog& Catalogue() {
        auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<BuildRoomsDialog>();
        if (dialog == nullptr) {
            throw std::runtime_error("no build-rooms dialog");
        }
        return *dialog;
    }
    static QueloHospitalMobile::UI::BuildModePanel* ModePanel() {
        return QueloHospitalMobile::UI::HUDContainer::Instance()
            .Get<QueloHospitalMobile::UI::BuildModePanel>();
    }
    /// An empty side of a built floor (not the building floor on top).
    static HospitalRoom& EmptyPlace() {
        for (HospitalRoom* room : Tower().Placeholders()) {
            if (room != nullptr && room->Data() && room->Data()->IsEmpty() &&
                room->Level() != Tower().EditLevel()) {
                return *room;
            }
        }
        throw std::runtime_error("no empty place on a built floor");
    }
    /// The row names of the last filling, without "item_BuildRoom(" and ")".
    static std::vector<std::string> RowIds() {
        std::vector<std::string> out;
        for (auto* row : Catalogue().CreatedItems()) {
            out.push_back(row->Data()->Id());
        }
        return out;
    }
    static BuildRoomItem* Row(std::string_view id) {
        for (auto* row : Catalogue().CreatedItems()) {
            if (row->Data()->Id() == id) {
                return row;
            }
        }
        return nullptr;
    }

    /// Frames of 1/30 s each on the clock (33, 33 and 34 ms).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(std::chrono::milliseconds{frame % 3 == 2 ? 34 : 33});
            Frames(1);
        }
    }
    /// A tap's frames move the clock too.
    void RunTapFrames(int frames) override { Steps(frames); }
    /// Taps the projected middle of a room's collider, then runs past the double-tap window.
    void TapRoom(HospitalRoom& room) {
        const auto* collider = room.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        const Engine::Vector3 s =
            Engine::Camera::Main()->WorldToScreenPoint(collider->Bounds().center);
        ASSERT_GT(s.z, 0.0f);
        hand->Click(Engine::Vector2(s.x, s.y));
        // Past the double-tap window, so the tap is the room's alone.
        Steps(18);
    }
    /// Taps the middle of a widget on a world canvas, seen through the main camera, then runs
    /// past the double-tap window.
    void TapInTheWorld(const Engine::Component& widget) {
        auto* rect = widget.GetSceneObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto c = rect->GetWorldCorners();
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
        hand->Click({s.x, s.y});
        Steps(18);
    }
    /// Runs frames until the catalogue's filling is done (at most `limit`).
    void UntilFilled(int limit = 30) {
        for (int i = 0; i < limit && !Catalogue().Filled(); ++i) {
            Steps(1);
        }
        ASSERT_TRUE(Catalogue().Filled());
    }
};

}  // namespace QueloTest
