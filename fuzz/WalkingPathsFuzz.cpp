// The walking paths ("Config/Animations", shipped data that may be edited): any text builds the
// paths or fails with the container's clear error, and every query of a built container answers.
#include "characters/AnimationContainer.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression turns off stderr logging and yields true; being a static's initialiser,
    // it runs only for the first input.
    static const bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    using QueloHospitalMobile::Animation::AnimationContainer;
    auto& container = AnimationContainer::Instance();
    // The container is one instance shared by all inputs of the process, so it is reset before it
    // gets the new text.
    container.Reset();
    container.SetRawData(std::string(reinterpret_cast<const char*>(data), size));
    try {
        container.Initialize();
    } catch (const std::exception&) {
        return 0;
    }
    for (const auto& path : container.Paths()) {
        for (const char* side : {"left", "center", "right"}) {
            (void)container.Get(path->Identifier(), side);
            // A lookup by room and side may return enter paths only; anything else stops the run.
            for (auto* found : container.GetAllPathsForRoom(path->RoomId(), side)) {
                if (!found->IsEnterPath()) {
                    __builtin_trap();
                }
            }
        }
        if (!path->IsValid()) {
            __builtin_trap();
        }
        // Indexes count up from 0 until HasTransition refuses one, so a path without transitions
        // skips the loop.
        for (int i = 0; path->HasTransition(i); ++i) {
            // Written as a negated comparison so that NaN traps as well; a test for <= 0 would let
            // it through.
            if (!(path->GetTransitionTime(i) > 0.0f)) {
                __builtin_trap();
            }
            (void)path->InterpolateTransition(i, 0.5f);
            (void)path->Reversed()->InterpolateTransition(i, 0.5f);
        }
        (void)path->ToString();
    }
    (void)container.GetIdlePaths();
    (void)container.FindOrdered({"door", ""});
    return 0;
}
