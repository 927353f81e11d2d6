// The news service's answer: any bytes end in pages within their limits or in a refusal, never
// in a crash, and the fast reader reads what the JSON library reads (the same pages, or a refusal
// for the same reason).
#include "ui/news/NewsAnswer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Read {
    std::vector<NewsModule::NewsItem> items;
    std::string refusal;
    bool refused = false;
};

template <class Reader>
Read Try(Reader reader, std::string_view answer) {
    Read read;
    try {
        read.items = reader(answer);
    } catch (const NewsModule::NewsError& e) {
        read.refused = true;
        read.refusal = e.what();
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const Read fast = Try(NewsModule::ReadNews, answer);
    const Read library = Try(NewsModule::ReadNewsWithTheJsonLibrary, answer);
    if (fast.refused != library.refused || fast.refusal != library.refusal ||
        fast.items != library.items) {
        std::abort();
    }
    if (fast.items.size() > NewsModule::kMaxItems) {
        std::abort();
    }
    for (const auto& item : fast.items) {
        if (!NewsModule::IsValidUtf8(item.heading) || !NewsModule::IsValidUtf8(item.text)) {
            std::abort();  // a cut must never split a character
        }
    }
    (void)NewsModule::MaskHash(answer);
    return 0;
}
