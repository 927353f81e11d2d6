// The save text reader: the plain text of the hand-over file and the cloud, and the encrypted
// text of the preference and the save files, and the writer of any stored text. The first byte
// picks the road.
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/Encryption/EncryptionException.h"
#include "foundation/modules/SaveLoad/SaveLoadException.h"
#include "foundation/modules/SaveLoad/SaveText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

namespace {

using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;
using Orvane::Modules::AdvancedEncryption::EncryptionException;
using Orvane::Modules::SaveLoad::SaveLoadException;
using Orvane::Modules::SaveLoad::SaveTable;
using Orvane::Modules::SaveLoad::SaveText;

/// The same entries; a float that is not a number reads back as one, though it equals nothing.
bool Same(const SaveTable& a, const SaveTable& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end()) {
            return false;
        }
        const auto* x = std::get_if<float>(&value);
        const auto* y = std::get_if<float>(&it->second);
        if (x != nullptr && y != nullptr && std::isnan(*x) && std::isnan(*y)) {
            continue;
        }
        if (value != it->second) {
            return false;
        }
    }
    return true;
}

void Read(std::string_view text) {
    SaveTable table;
    try {
        SaveText::Parse(text, table);
        // What was read must write and read back to the same table.
        SaveTable again;
        SaveText::Parse(SaveText::Write(table), again);
        if (!Same(again, table)) {
            __builtin_trap();
        }
    } catch (const SaveLoadException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AdvancedEncryptionModule cipher("fuzzpass", {1, 2, 3, 4, 5, 6, 7, 8});
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 4) {
            case 3: {
                // Whatever text the game stores as a value, the save it writes must read back.
                SaveTable table{{"k", std::string(rest)}}, again;
                try {
                    SaveText::Parse(SaveText::Write(table), again);
                } catch (const SaveLoadException&) {
                    __builtin_trap();
                }
                break;
            }
            case 0:
                Read(rest);
                break;
            case 1:
                Read(cipher.DecryptString(rest, "", false));
                break;
            default:
                Read(cipher.DecryptString(cipher.EncryptString(rest, "", false), "", false));
                break;
        }
    } catch (const EncryptionException&) {
    }
    return 0;
}
