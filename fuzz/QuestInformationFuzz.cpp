// The saved daily quests "QuestInformation": any text reads as quests or is refused with a
// failure (the quests then as they were), never a crash; what a read text writes reads back to
// the same text.
#include "FuzzPreparation.h"

#include "tutorial/quests/QuestController.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

bool Prepare() {
    Fuzzing::QuietAndStill();
    Fuzzing::ReadStaticData();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    auto& quests = Quests::QuestController::Instance();
    const std::string before = quests.ToText();
    try {
        quests.ReadText(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        if (quests.ToText() != before) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string first = quests.ToText();
    try {
        quests.ReadText(first);
    } catch (const std::exception&) {
        __builtin_trap();
    }
    if (quests.ToText() != first) {
        __builtin_trap();
    }
    quests.Clear();
    return 0;
}
