// The patient pin's decisions that need no scene: which pin an activity cooldown brings, and
// where the pin sits for the camera.
#include "hospital/data/HospitalDataRoom.h"
#include "world_view/handlers/PatientPinHandler.h"

#include <gtest/gtest.h>

namespace {

using QueloHospitalMobile::Hospital::Data::HospitalDataRoom;
using QueloHospitalMobile::Hospital::UI::PatientPinHandler;
using QueloHospitalMobile::Hospital::UI::PinTypes;

// The rows fix the precedence: a special-treatment room gives a bonus whatever the other arguments
// are, then a tutorial rules out power, and then a treatment room compares r with p. That
// comparison is strict, so 0.09 against 0.1 gives power and 0.1 against 0.1 gives an activity pin.
TEST(PatientPinChoice, ACooldownBringsABonusPowerOrActivityPinByRoomChanceAndTutorial) {
    struct Case {
        const char* name;
        const char* room;
        float r;
        float p;
        bool tutorial;
        PinTypes pin;
    };
    const Case cases[] = {
        {"special treatment, always a bonus", "investigation", 0.0f, 1.0f, false, PinTypes::Bonus},
        {"special treatment during a tutorial", "investigation", 0.9f, 0.0f, true, PinTypes::Bonus},
        {"treatment room, r below p", "general_practice", 0.09f, 0.1f, false, PinTypes::Power},
        {"treatment room, r at p", "general_practice", 0.1f, 0.1f, false, PinTypes::Activity},
        {"treatment room, p of 1 or more", "general_practice", 0.999f, 1.0f, false,
         PinTypes::Power},
        {"treatment room during a tutorial", "general_practice", 0.0f, 1.0f, true,
         PinTypes::Activity},
        {"intensive care is a treatment room", "investive_care_unit", 0.0f, 0.5f, false,
         PinTypes::Power},
        {"observation never gives power", "observation", 0.0f, 1.0f, false, PinTypes::Activity},
        {"the lobby never gives power", "lobby", 0.0f, 1.0f, false, PinTypes::Activity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HospitalDataRoom room;
        room.SetRoomId(c.room);
        EXPECT_EQ(PatientPinHandler::ChooseActivityPin(room, c.r, c.p, c.tutorial), c.pin);
    }
}

TEST(PatientPinPlacement, ThePinComesDownAndForwardForPatientsFarBelowTheCamera) {
    using Offset = PatientPinHandler::CameraOffset;
    struct Case {
        const char* name;
        float belowCamera;
        float zoom;
        float h;
    };
    // The first 2 units of depth count for nothing, then the height grows linearly to 6.125.
    // Zoomed in, the full height takes 11 more units: at 7.5 below, 5.5 / 11 = 0.5 and h = 3.0625.
    // Zoomed out it takes 28, so 13 below gives 11 / 28 of it. Patients above the camera are
    // clamped to 0.
    const Case cases[] = {
        {"at the camera's height", 0.0f, 1.0f, 0.0f},
        {"two below: still none", 2.0f, 1.0f, 0.0f},
        {"zoomed in, 7.5 below: half", 7.5f, 1.0f, 3.0625f},
        {"zoomed in, 13 below: full", 13.0f, 1.0f, 6.125f},
        {"zoomed in, far below: full", 40.0f, 1.0f, 6.125f},
        {"zoomed out, 13 below: 11 of 28", 13.0f, 0.0f, 6.125f * 11.0f / 28.0f},
        {"zoomed out, 30 below: full", 30.0f, 0.0f, 6.125f},
        {"above the camera: none", -5.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float cameraY = 20.0f;
        const auto offset = Offset::GetOffset(cameraY - c.belowCamera, cameraY, c.zoom);
        EXPECT_FLOAT_EQ(offset.x, 0.0f);
        EXPECT_NEAR(offset.y, c.h, 1e-5f);
        // Forward movement is tied to the height, so the full 6.125 brings 38.28125 along z. The
        // tolerance is wider because the factor enlarges the rounding as well.
        EXPECT_NEAR(offset.z, 6.25f * c.h, 1e-4f);
    }
}

}  // namespace
