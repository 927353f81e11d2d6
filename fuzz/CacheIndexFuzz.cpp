// Cache index texts from the data folder: any text reads as an index or fails with a clear
// refusal, and what reads writes back as text that reads the same.
#include "aux_modules/cache/CacheIndex.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Cache::CacheIndexException;
    using Orvane::Cache::CacheWrapper;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CacheWrapper index;
    try {
        CacheWrapper::FromJsonOverwrite(text, index);
    } catch (const CacheIndexException&) {
        return 0;
    }
    for (const auto& pair : index.CachedFiles) {
        if (!pair.Obj.FileName.empty() && !Orvane::Cache::IsUrlHashName(pair.Obj.FileName)) {
            __builtin_trap();
        }
    }
    CacheWrapper again;
    CacheWrapper::FromJsonOverwrite(index.ToJson(), again);
    if (again.ToJson() != index.ToJson()) {
        __builtin_trap();
    }
    return 0;
}
