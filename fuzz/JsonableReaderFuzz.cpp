// Reads arbitrary text as a saved list of wrapped records (the shape of the tower's rooms, places
// and processes), writes what it read and reads that again: the second reading must give the same
// text, and nothing may crash whatever the input.

#include "foundation/json/Jsonable.h"
#include "foundation/json/JsonableList.h"
#include "foundation/json/JsonableTypes.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A missing member, a fraction such as 1.5 or a string such as "3" gives the fallback, so an odd
// value does not make the record fail.
int IntMember(const nlohmann::ordered_json& json, const char* name, int fallback) {
    const auto found = json.find(name);
    if (found == json.end() || !found->is_number_integer()) {
        return fallback;
    }
    // Fetched as 64 bits first, so that 2147483648 is seen to be out of range and gives the
    // fallback instead of being narrowed to another number.
    const auto value = found->get<std::int64_t>();
    return (value < INT32_MIN || value > INT32_MAX) ? fallback : static_cast<int>(value);
}

struct Character : Json::JsonRecord {
    static constexpr std::string_view FullTypeName = "NonPlayerCharacter.PatientData";
    std::string identifier;
    void ToJson(nlohmann::ordered_json& json) const { json["identifier"] = identifier; }
    // An absent or non-string identifier leaves the member as it was, which is empty for a new
    // record. ToJson then writes it as "", so the next reading finds a proper string.
    void FromJson(const nlohmann::ordered_json& json) {
        const auto found = json.find("identifier");
        if (found != json.end() && found->is_string()) {
            identifier = found->get<std::string>();
        }
    }
};

struct Treatment : Json::JsonRecord {
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Treatment";
    int disease = 0;
    void ToJson(nlohmann::ordered_json& json) const { json["disease"] = disease; }
    void FromJson(const nlohmann::ordered_json& json) { disease = IntMember(json, "disease", 0); }
};

struct Slot : Json::JsonRecord {
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Hospital.Slots.Slot";
    // Starts as a wrapped empty string, so a slot read without "npc" still has a value to write.
    Json::Jsonable npc{std::string()};
    void ToJson(nlohmann::ordered_json& json) const { json["npc"] = npc.ToJson(); }
    void FromJson(const nlohmann::ordered_json& json) {
        const auto found = json.find("npc");
        if (found != json.end()) {
            npc = Json::Jsonable::FromJsonOf<std::string, Character>(*found);
        }
    }
};

// A room holds a list that may itself hold rooms, so the input decides how deep the reading nests.
struct Room : Json::JsonRecord {
    static constexpr std::string_view FullTypeName =
        "QueloHospitalMobile.Hospital.Data.HospitalDataRoom";
    Json::JsonableList json;
    void ToJson(nlohmann::ordered_json& out) const { out["json"] = json.ToJson(); }
    void FromJson(const nlohmann::ordered_json& in) {
        const auto found = in.find("json");
        if (found != in.end()) {
            // The list is read against these three record types; Character is not among them
            // because it is reached through a slot's npc.
            json = Json::JsonableList::FromJsonOf<Slot, Room, Treatment>(*found);
        }
    }
};

// Returns a value only so that it can initialise a static, which makes the registration run once
// per process, before the first list is read.
bool Registered() {
    Json::JsonableTypes::Register<Character>();
    Json::JsonableTypes::Register<Treatment>();
    Json::JsonableTypes::Register<Slot>();
    Json::JsonableTypes::Register<Room>();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = Registered();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions switched off, text that is not JSON comes back as a discarded value.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    std::string written;
    try {
        // The first writing, not the input, is the text to compare with, since reading may
        // normalise: a Treatment with {"disease":"x"} reads as 0 and writes 0.
        written = Json::JsonableList::FromJson(json).ToJson().dump();
    } catch (const Json::JsonException&) {
        // A refusal is accepted only here. The second reading stands outside the try, so an
        // exception from it ends the run.
        return 0;
    }
    // What we wrote must read back to the very same text.
    const std::string again =
        Json::JsonableList::FromJson(nlohmann::ordered_json::parse(written)).ToJson().dump();
    if (again != written) {
        std::abort();
    }
    return 0;
}
