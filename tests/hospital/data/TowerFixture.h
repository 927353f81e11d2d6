/*
 * Brings the program-wide registries that towers depend on into a known state for each test and
 * supplies fresh characters to put in rooms. SetUp runs the base set-up first, then reloads the
 * walking paths and registers the process and tower types; TearDown empties the path container
 * before the base tears down. The character and path helpers read those shared instances, so call
 * them only once SetUp has finished.
 */
#pragma once

#include "characters/AnimationContainer.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/ShippedStaticData.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/Prototypes.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessTypes.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace QueloTest {

/// The shipped static data and walking paths, the tower's saved types, a fake clock at
/// 2026-01-01 10:00:00 UTC and a game controller present for the processes.
class TowerTest : public ShippedStaticDataTest {
protected:
    TowerTest() : ShippedStaticDataTest(7) {}

    void SetUp() override {
        ShippedStaticDataTest::SetUp();
        auto& paths = QueloHospitalMobile::Animation::AnimationContainer::Instance();
        // The container is a single shared instance, so paths left by an earlier test must go
        // before new raw data is set.
        paths.Reset();
        paths.SetRawData(*ReadFile(ResourcesDir() / "Config" / "Animations.json"));
        paths.Initialize();
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(paths.IsInitialized());
        Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
        QueloHospitalMobile::Processes::RegisterProcessTypes();
        QueloHospitalMobile::Hospital::Data::RegisterTowerTypes();
    }
    void TearDown() override {
        QueloHospitalMobile::Animation::AnimationContainer::Instance().Reset();
        ShippedStaticDataTest::TearDown();
    }

    // Plain duration arithmetic without range checks: At(10, 1, 0) is 10:01:00 UTC, and At(25, 0,
    // 0) would be 01:00 on the next day.
    static Engine::UtcTime At(int hour, int minute, int second, int millisecond = 0) {
        using namespace std::chrono;
        return sys_days{year{2026} / 1 / 1} + hours{hour} + minutes{minute} + seconds{second} +
               milliseconds{millisecond};
    }

    // Each call makes a new record, but the illness is the same: the first disease of the
    // prototypes, whose list must not be empty.
    static std::shared_ptr<NonPlayerCharacter::PatientData> Patient() {
        return std::make_shared<NonPlayerCharacter::PatientData>(
            NPCGenders::Female, NPCAge::Adult,
            QueloHospitalMobile::Prototype::Prototypes::Instance().Diseases().front());
    }
    static std::shared_ptr<NonPlayerCharacter::DoctorData> Doctor() {
        return NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
    }
    static std::vector<QueloHospitalMobile::Animation::AnimationPath*> PathsOf(
        const std::string& roomId, const std::string& side) {
        return QueloHospitalMobile::Animation::AnimationContainer::Instance().GetAllPathsForRoom(
            roomId, side);
    }

    // GoogleTest builds a new fixture object for each test, so time set by one test does not carry
    // into the next.
    Engine::FakeClock clock{At(10, 0, 0)};
};

}  // namespace QueloTest
