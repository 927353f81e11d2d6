/*
 * Turns one save text into a table of values, decrypting a local text first and taking a cloud
 * text as it is. All reading happens in the constructor, so Get works on the finished table.
 */
#include "foundation/modules/SaveLoad/SaveGameData.h"

#include "engine/log/Log.h"
#include "foundation/modules/SaveLoad/SaveText.h"

SaveGameData::SaveGameData(
    const std::string& str, bool fromCloud,
    std::shared_ptr<Orvane::Modules::AdvancedEncryption::IAdvancedEncryptionModule> cryptor,
    std::string password) {
    using Orvane::Modules::SaveLoad::SaveText;
    // As for the store, an empty copy is a lost save, not a game without progress.
    if (str.empty()) {
        throw std::runtime_error("The save text is empty");
    }
    // Declared out here because the view below points into it until the parse is done.
    std::string plain;
    std::string_view text = str;
    if (!fromCloud) {
        // A cloud text may come without a cipher.
        if (!cryptor) {
            throw std::runtime_error("A local save needs the save's cipher to be read");
        }
        plain = cryptor->DecryptString(str, password, false);
        text = plain;
    }
    SaveText::Parse(text, values, [](std::string_view typeName, std::size_t line) {
        Engine::Log::Error("Unsupported type '" + std::string(typeName.substr(0, 64)) +
                           "' in line " + std::to_string(line));
    });
}
