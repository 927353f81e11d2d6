// The translation sheet and the texts it holds: the sheet is read as at start-up, then every id
// of it is translated and its text filled as an interface text would be.
#include "core/language/CSVSheet.h"
#include "core/language/LanguageLoader.h"
#include "core/language/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

using namespace QueloHospitalMobile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& loader = Language::LanguageLoader::Instance();
    loader.Reset();
    loader.SetRawData(text);
    try {
        loader.Initialize();
    } catch (const std::exception&) {
        return 0;
    }
    const std::vector<std::string> values = {"1", "two"};
    try {
        const Core::CSVSheet sheet(false, text);
        const int idColumn = sheet.ColumnIndex("languageId");
        for (int row = 0; row < sheet.Rows() && idColumn >= 0; ++row) {
            const std::string translated = loader.GetTranslation(sheet.GetString(idColumn, row));
            (void)Language::FormatText(Language::GetEscapedString(translated), values);
            (void)Language::FormatForDummies(translated, values);
        }
    } catch (const Core::CSVSheet::CSVSheetException&) {
        // the loader read it, so only cell access of short rows can fail here
    }
    return 0;
}
