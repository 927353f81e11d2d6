// Start-up reading of the static data: every table and the translation sheet of the shipped
// content through the game's readers, against parsing the same bytes with nlohmann alone.
// The ratio (game / plain parse) is what the readers cost on top of the JSON itself.
#include "core/language/LanguageLoader.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Tables.h"
#include "engine/io/Resources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using namespace QueloHospitalMobile;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Content {
    std::map<std::string, std::string> tables;  // by resource path
    std::string sheet;
    std::size_t bytes = 0;
};

const Content& ShippedContent() {
    static const Content content = [] {
        Content c;
        const auto root = Engine::Resources::Root() / "Config";
        for (const auto name : kTableNames) {
            const std::string text = ReadFile(root / "Assets" / (std::string(name) + ".json"));
            c.bytes += text.size();
            c.tables[ConfigAssetResources::path + std::string(name)] = text;
        }
        c.sheet = ReadFile(root / "Language.txt");
        c.bytes += c.sheet.size();
        return c;
    }();
    return content;
}

void GameReaders(benchmark::State& state) {
    const Content& content = ShippedContent();
    for (auto _ : state) {
        // A fresh start: nothing cached, every text read and wrapped again.
        ConfigAssetResources::Instance().SetSources(
            {{}, [&content](const std::string& path) -> std::optional<std::string> {
                 const auto it = content.tables.find(path);
                 return it == content.tables.end() ? std::nullopt
                                                   : std::optional<std::string>(it->second);
             }});
        Prototype::Prototypes::Instance().Reset();
        Prototype::Constants::Instance().Reset();
        Prototype::Prototypes::Instance().Initialize();
        Prototype::Constants::Instance().Initialize();
        auto& loader = Language::LanguageLoader::Instance();
        loader.Reset();
        loader.SetRawData(content.sheet);
        loader.Initialize();
        benchmark::DoNotOptimize(Prototype::Prototypes::Instance().All().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.bytes));
}

void PlainParse(benchmark::State& state) {
    const Content& content = ShippedContent();
    for (auto _ : state) {
        std::size_t records = 0;
        for (const auto& [path, text] : content.tables) {
            records += nlohmann::json::parse(text).size();
        }
        // The sheet as plain lines and cells, the least any reader must do.
        std::size_t cells = 0;
        for (const char c : content.sheet) {
            cells += c == ';' || c == '\n';
        }
        benchmark::DoNotOptimize(records + cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.bytes));
}

}  // namespace

BENCHMARK(GameReaders)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
