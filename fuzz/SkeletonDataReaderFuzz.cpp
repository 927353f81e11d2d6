// Reads arbitrary bytes as a skeleton file ("Skeletons/<name>", shipped data that may be edited).
// A broken file must end in the reader's clear error, never a crash.
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto skeleton = Engine::SkeletonData::Parse(text, "Skeletons/Fuzz");
        // What parsed must also play: every animation, looped, over a few steps.
        Engine::SkeletonAnimationState state(skeleton);
        for (const auto& a : skeleton->Animations()) {
            state.SetAnimation(0, a.name, true);
            state.AddAnimation(0, a.name, false, -0.5f);
            state.Update(0.37f);
            state.Update(2.5f);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
