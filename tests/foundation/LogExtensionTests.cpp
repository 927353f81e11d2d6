#include "engine/log/LogCapture.h"
#include "foundation/LogExtension.h"

#include <gtest/gtest.h>

namespace {

struct Doctor {
    void Refresh() { LogExtension::Log(*this, "idle"); }
    void Quiet() { LogExtension::Log(*this); }
};

void Tick() {
    LogExtension::Log("ping");
}

TEST(LogExtension, LinesNameTheCallingMethod) {
    Engine::LogCapture log;
    Tick();
    Doctor doctor;
    doctor.Refresh();
    doctor.Quiet();
    const auto lines = log.Texts(Engine::LogType::Log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Tick: ping\n");
    EXPECT_EQ(lines[1], "[Doctor.Refresh] idle\n");
    EXPECT_EQ(lines[2], "[Doctor.Quiet] Doctor\n");
}

}  // namespace
