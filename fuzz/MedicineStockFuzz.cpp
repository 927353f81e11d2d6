// The saved medicine stock: any bytes read as a stock (both the stacks' form and the old
// {"id","quality","amount"} form, entry by entry) or give a clear error, never a crash; the
// stacks that read hold whole, countable amounts, and writing them and reading that text again
// gives the same text.
#include "engine/json/Json.h"
#include "hospital/pharmacy/Medicines.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QueloHospitalMobile::Medicine::Medicines;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = Medicines::Read(text);
    std::int64_t total = 0;
    Engine::JsonValue list = Engine::JsonValue::array();
    for (const auto& stack : read.stacks) {
        if (stack->Amount() < 0) {
            __builtin_trap();
        }
        total += stack->Amount();
        list.push_back(stack->ToJson());
    }
    for (const auto& entry : read.oldEntries) {
        if (!entry.is_object() || !entry.contains("id")) {
            __builtin_trap();
        }
    }
    if (total > std::numeric_limits<int>::max()) {
        __builtin_trap();
    }
    if (!read.error.empty() && !read.stacks.empty()) {
        __builtin_trap();
    }
    Engine::JsonValue record = Engine::JsonValue::object();
    record["data"] = std::move(list);
    const std::string written = Engine::Json::Dump(record);
    const auto again = Medicines::Read(written);
    if (!again.error.empty() || !again.dropped.empty() ||
        again.stacks.size() != read.stacks.size()) {
        __builtin_trap();
    }
    Engine::JsonValue list2 = Engine::JsonValue::array();
    for (const auto& stack : again.stacks) {
        list2.push_back(stack->ToJson());
    }
    Engine::JsonValue record2 = Engine::JsonValue::object();
    record2["data"] = std::move(list2);
    if (Engine::Json::Dump(record2) != written) {
        __builtin_trap();
    }
    return 0;
}
