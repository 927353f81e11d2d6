#pragma once

#include "support/TestPaths.h"

#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace QueloTest {

inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The message `f` fails with, or "(no failure)".
template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

/// A fresh game whose static data is the shipped tables, read as the records read them in the
/// game, with the shared generator seeded by `seed`; torn down again at the end of the case.
class ShippedStaticDataTest : public ::testing::Test {
protected:
    explicit ShippedStaticDataTest(std::uint32_t seed) : seed(seed) {}

    void SetUp() override {
        Engine::ResetList::ResetAll();
        ConfigAssetResources::Instance().SetSources(
            {{},
             [](const std::string& path) { return ReadFile(ResourcesDir() / (path + ".json")); }});
        QueloHospitalMobile::Prototype::Prototypes::Instance().Initialize();
        QueloHospitalMobile::Prototype::Constants::Instance().Initialize();
        ASSERT_TRUE(QueloHospitalMobile::Prototype::Prototypes::Instance().IsInitialized());
        Engine::Random::Seed(seed);
    }
    void TearDown() override { Engine::ResetList::ResetAll(); }

private:
    std::uint32_t seed;
};

}  // namespace QueloTest
