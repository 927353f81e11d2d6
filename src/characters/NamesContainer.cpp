/*
 * Reads three lists of names from text resources, one name a line, and joins random entries into
 * full names. TryToInitialize fills the lists that Generate draws from. While they are empty,
 * before loading or after Reset, Generate returns a lone blank.
 */
#include "characters/NamesContainer.h"

#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"

#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

constexpr const char* kPath = "Config/Names/";

void ReadList(const char* name, std::vector<std::string>& into) {
    const auto text = Engine::Resources::LoadText(std::string(kPath) + name);
    if (!text) {
        throw std::invalid_argument(std::string("Unable to load names: ") + name);
    }
    std::size_t start = 0;
    const std::string& s = *text;
    // Either \r or \n ends a line, so "\r\n" leaves an empty piece in between, which is skipped
    // like any blank line. "Ann\r\n Bo " gives "Ann" and "Bo".
    while (start <= s.size()) {
        std::size_t end = s.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = s.size();
        }
        const auto first = s.find_first_not_of(" \t", start);
        if (first != std::string::npos && first < end) {
            const auto last = s.find_last_not_of(" \t", end - 1);
            into.push_back(s.substr(first, last - first + 1));
        }
        start = end + 1;
    }
}

const std::string& Draw(const std::vector<std::string>& list) {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    if (list.empty()) {
        return none;
    }
    return list[static_cast<std::size_t>(Engine::Random::Next(static_cast<int>(list.size())))];
}

}  // namespace

NamesContainer& NamesContainer::Instance() {
    static Engine::Single<NamesContainer> instance;
    return instance.Get();
}

void NamesContainer::Reset() {
    male.clear();
    female.clear();
    common.clear();
}

void NamesContainer::TryToInitialize() {
    // ReadList appends, so without this a second run would hold each name twice.
    Reset();
    ReadList("Male", male);
    ReadList("Female", female);
    ReadList("Last", common);
}

std::string NamesContainer::Generate(NPCGenders gender) const {
    return Draw(FirstNames(gender)) + " " + Draw(common);
}

}  // namespace NonPlayerCharacter
