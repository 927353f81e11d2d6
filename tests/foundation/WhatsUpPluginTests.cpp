/*
 * Checks that the plugin component passes its questions and launches on to whichever app launcher
 * is installed, using a recording one.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "foundation/helpers/WhatsUpPlugin.h"
#include "platform/RecordingAppLauncher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WhatsUpPlugin, AsksTheDevicesLauncher) {
    QueloTest::SceneWorld world;
    Platform::RecordingAppLauncher device;
    device.installed = {"com.example.chat"};
    // The launcher is handed over as a plain pointer to a local, so the last line of the test
    // clears it before device is destroyed. EXPECT checks carry on after a failure and still reach
    // that line.
    Platform::IAppLauncher::Use(&device);
    WhatsUpPlugin& plugin = Engine::SceneObject::Create("Share").AddComponent<WhatsUpPlugin>();

    EXPECT_TRUE(plugin.IsAppInstalled("com.example.chat"));
    EXPECT_FALSE(plugin.IsAppInstalled("com.example.other"));
    plugin.LaunchApp("com.example.chat");
    EXPECT_EQ(device.launched, std::vector<std::string>{"com.example.chat"});
    EXPECT_TRUE(world.log.Lines().empty());
    Platform::IAppLauncher::Use(nullptr);
}

}  // namespace
