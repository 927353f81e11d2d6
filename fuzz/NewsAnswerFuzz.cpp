// The news service's answer: any bytes end in pages within their limits or in a refusal, never
// in a crash.
#include "ui/news/NewsAnswer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    try {
        const auto items = NewsModule::ReadNews(answer);
        if (items.size() > NewsModule::kMaxItems) {
            std::abort();
        }
        for (const auto& item : items) {
            if (!NewsModule::IsValidUtf8(item.heading) || !NewsModule::IsValidUtf8(item.text)) {
                std::abort();  // a cut must never split a character
            }
        }
    } catch (const NewsModule::NewsError&) {
    }
    (void)NewsModule::MaskHash(answer);
    return 0;
}
