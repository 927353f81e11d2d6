// Prints what a save folder holds, for players and support: which copies of the save read and,
// for `dump`, the entries of the copy the game would load. Reads only; writes nothing.
#include "engine/io/Settings.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"
#include "foundation/modules/SaveLoad/SaveText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace Orvane::Modules::SaveLoad;
using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;

// One place a save may be stored, in one of three states: no text (missing), text and a table (it
// reads), or text without a table, with `problem` saying why.
struct Copy {
    std::string name;
    bool encrypted = true;
    std::optional<std::string> text;  // none when missing
    std::optional<SaveTable> table;   // none when it does not read
    std::string problem;
};

// An empty file gives an empty string, not nullopt, so Read() can report it as empty while a file
// that does not open counts as missing.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Gives nullopt when the file or the entry is absent. A malformed one gives an empty string and
// sets `problem`, so the copy shows as unreadable instead of missing.
std::optional<std::string> ReadPreference(const std::filesystem::path& folder,
                                          std::string& problem) {
    const auto text = ReadFile(folder / "prefs.json");
    if (!text) {
        return std::nullopt;
    }
    // With exceptions switched off, broken JSON yields a discarded value; that is no object
    // either, so the check below covers both cases.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        problem = "prefs.json is not a JSON object";
        return std::string();
    }
    const auto it = json.find("SavedGameData");
    if (it == json.end()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        problem = "SavedGameData is not a text";
        return std::string();
    }
    return it->get<std::string>();
}

// Fills `table` on success and `problem` on failure. A copy that is missing, or whose problem was
// already found by ReadPreference(), is left as it is.
void Read(Copy& copy, const AdvancedEncryptionModule& cipher, const std::string& password) {
    if (!copy.text || !copy.problem.empty()) {
        return;
    }
    // The rules of the game's load: an empty copy is a lost one, and "Started" is a number.
    if (copy.text->empty()) {
        copy.problem = "the copy is empty";
        return;
    }
    try {
        const auto plain =
            copy.encrypted ? cipher.DecryptString(*copy.text, password, false) : *copy.text;
        SaveTable table;
        SaveText::Parse(plain, table);
        // Entries are looked up by the SHA256 hash of their name, not by the name itself. A save
        // without this entry is accepted; only one of another type is turned down.
        const auto started = table.find(
            Orvane::Modules::ChecksumChecker::ChecksumCheckerModule().CreateHashFromString(
                "Started", "SHA256"));
        if (started != table.end() && !std::holds_alternative<std::int32_t>(started->second)) {
            copy.problem = "\"Started\" is not a number";
            return;
        }
        // Set last, so a copy that failed any check above never has a table and cannot be picked
        // in main().
        copy.table = std::move(table);
    } catch (const std::exception& e) {
        copy.problem = e.what();
    }
}

int Usage() {
    std::cerr << "usage: quelo-save [--settings FILE] dump|verify DIR\n"
                 "  verify DIR   says which copies of the save in DIR read\n"
                 "  dump DIR     prints the entries of the copy the game would load\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised only as the first argument, and applied before ReadSettings() below, which needs
    // the chosen file.
    if (args.size() >= 2 && args[0] == "--settings") {
        Engine::Settings::UseFile(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2 || (args[0] != "dump" && args[0] != "verify")) {
        return Usage();
    }
    const std::filesystem::path folder = args[1];
    std::optional<SaveSecrets> secrets;
    try {
        secrets = SaveSecrets::ReadSettings();
    } catch (const std::exception& e) {
        std::cerr << "quelo-save: " << e.what() << "\n";
        return 2;
    }
    if (!secrets) {
        std::cerr << "quelo-save: " << Engine::Settings::File().string()
                  << " holds no usable savePassword and saveSalt\n";
        return 2;
    }
    const AdvancedEncryptionModule cipher(secrets->password, secrets->salt);

    // The order is the order of preference: the first copy that reads is the one loaded. Only the
    // first is plain text. The vector gets its full size here and must not grow later, since
    // `loaded` points into it.
    std::vector<Copy> copies(4);
    copies[0].name = "gpspclouddata.txt";
    copies[0].encrypted = false;
    copies[0].text = ReadFile(folder / copies[0].name);
    copies[1].name = "SavedGameData (prefs.json)";
    copies[1].text = ReadPreference(folder, copies[1].problem);
    copies[2].name = "saveGame.txt";
    copies[2].text = ReadFile(folder / copies[2].name);
    copies[3].name = "saveGame_backup.txt";
    copies[3].text = ReadFile(folder / copies[3].name);

    const Copy* loaded = nullptr;
    for (auto& copy : copies) {
        Read(copy, cipher, secrets->password);
        // With `dump` the report goes to stderr, which leaves stdout with nothing but the entries,
        // ready for a pipe or a file.
        auto& out = args[0] == "verify" ? std::cout : std::cerr;
        out << copy.name << ": ";
        if (!copy.text) {
            out << "missing\n";
        } else if (copy.table) {
            out << copy.table->size() << " entries\n";
            // The loop runs on after the first readable copy, so the others are still reported.
            if (loaded == nullptr) {
                loaded = &copy;
            }
        } else {
            out << "unreadable: " << copy.problem << "\n";
        }
    }
    auto& out = args[0] == "verify" ? std::cout : std::cerr;
    if (loaded == nullptr) {
        out << "no copy reads: the game would keep them aside and begin a new game\n";
        return 1;
    }
    out << "the game loads: " << loaded->name << "\n";
    if (args[0] == "dump") {
        // Copied out and sorted by key, so the printed order does not depend on how the table
        // iterates. `loaded` is set only for a copy with a table, so the dereference holds.
        std::vector<std::pair<std::string, SaveValue>> entries(loaded->table->begin(),
                                                               loaded->table->end());
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, value] : entries) {
            std::cout << key << "\t" << SaveTypeNameOf(value) << "\t" << SaveValueText(value)
                      << "\n";
        }
    }
    return 0;
}
