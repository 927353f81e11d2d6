// The tower's rules that need no scene: where a side room stands on its floor, and how long a
// room's process refresher waits after a refresh.
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/RoomProcessController.h"

#include <gtest/gtest.h>

namespace {

using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::RoomProcessController;

TEST(TowerRules, ASideRoomStandsInFromItsSideOfTheFloor) {
    HospitalLevel::Width = 40.0f;
    struct Case {
        float width;
        float leftX;
    };
    const Case cases[] = {
        {16.0f, 20.0f - 8.0f - 1.00878f},
        {20.0f, 20.0f - 10.0f - 1.00878f},
        // Meshes authored in hundredths are placed as if they were a hundred times wider.
        {0.16f, 20.0f - 8.0f - 1.00878f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_NEAR(HospitalLevel::SideX(true, c.width), c.leftX, 1e-4);
        EXPECT_NEAR(HospitalLevel::SideX(false, c.width), -c.leftX, 1e-4);
    }
    HospitalLevel::Width = 0.0f;
}

TEST(TowerRules, TheRefresherWakesJustAfterTheNextEndAndAtTheLatestAfter360Seconds) {
    struct Case {
        const char* name;
        float remaining;  // -2: nothing foreseen
        float wait;
    };
    const Case cases[] = {
        {"a treatment with 100 s left", 100.0f, 101.0f},
        {"1000 s left: first the rest modulo 360", 1000.0f, 281.0f},
        {"then 719 s left", 719.0f, 360.0f},
        {"then 359 s left, woken a second after the end", 359.0f, 360.0f},
        {"2.5 s rounds to the even 2", 2.5f, 3.0f},
        {"3.5 s rounds to the even 4", 3.5f, 5.0f},
        {"0.3 s: the next frame", 0.3f, 0.0f},
        {"a second past its end", -1.0f, 0.0f},
        {"a resting chief doctor's room, 30 s to go", 30.0f, 31.0f},
        {"exactly 360 s left", 360.0f, 360.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            RoomProcessController::WaitFor(RoomProcessController::GetRefreshDelay(c.remaining)),
            c.wait);
    }
    // Nothing foreseen (observation and break rooms whose occupants all have their process).
    EXPECT_EQ(RoomProcessController::WaitFor(-1.0f), 360.0f);
}

}  // namespace
