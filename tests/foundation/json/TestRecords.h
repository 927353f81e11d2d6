/*
 * Defines a family of saved records that write themselves to JSON and read themselves back, for
 * tests of wrapping, nesting and type checks. Derived records convert the base's members first and
 * then add their own, so the member order in the text is fixed. Reading keeps the current value of
 * a member that is absent. RegisterAll has to run before any of them is wrapped, because the saved
 * type names are resolved through the registry.
 */
#pragma once

// Small saved records standing in for the game's processes, places and characters.

#include "foundation/json/Jsonable.h"
#include "foundation/json/JsonableList.h"
#include "foundation/json/JsonableTypes.h"

#include <nlohmann/json.hpp>

#include <string>

namespace TestRecords {

// Serves as a common base and as an allowed kind when reading lists. It has no FullTypeName, so it
// is not registered.
struct Process : Json::JsonRecord {
    std::string room;
    double start = 0.0;
    void ToJson(nlohmann::ordered_json& json) const {
        json["room"] = room;
        json["start"] = start;
    }
    void FromJson(const nlohmann::ordered_json& json) {
        // The second argument is the fallback for a missing key, so an older value or default
        // survives. A key that is present with the wrong type, such as a number here, makes value
        // throw.
        room = json.value("room", room);
        start = json.value("start", start);
    }
};

struct Treatment : Process {
    // This text goes into the saved data and is used to find the type again, so the expected texts
    // in the tests depend on it.
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Treatment";
    int disease = 0;
    void ToJson(nlohmann::ordered_json& json) const {
        // Calling the base first puts room and start ahead of disease. Without this call both
        // would be missing from the text.
        Process::ToJson(json);
        json["disease"] = disease;
    }
    void FromJson(const nlohmann::ordered_json& json) {
        Process::FromJson(json);
        disease = json.value("disease", disease);
    }
};

struct Training : Process {
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Training";
    int level = 1;
    void ToJson(nlohmann::ordered_json& json) const {
        Process::ToJson(json);
        json["level"] = level;
    }
    void FromJson(const nlohmann::ordered_json& json) {
        Process::FromJson(json);
        level = json.value("level", level);
    }
};

struct NPCData : Json::JsonRecord {
    std::string identifier;
    // Compares identifiers only. Patients and doctors do not override it, so a patient "b" and a
    // doctor "b" count as equal, while a record outside this family fails the cast and is unequal.
    bool Equals(const Json::JsonRecord& other) const override {
        const auto* npc = dynamic_cast<const NPCData*>(&other);
        return npc != nullptr && npc->identifier == identifier;
    }
    void ToJson(nlohmann::ordered_json& json) const { json["identifier"] = identifier; }
    void FromJson(const nlohmann::ordered_json& json) {
        identifier = json.value("identifier", identifier);
    }
};

struct PatientData : NPCData {
    static constexpr std::string_view FullTypeName = "NonPlayerCharacter.PatientData";
    std::string disease;
    void ToJson(nlohmann::ordered_json& json) const {
        NPCData::ToJson(json);
        json["disease"] = disease;
    }
    void FromJson(const nlohmann::ordered_json& json) {
        NPCData::FromJson(json);
        disease = json.value("disease", disease);
    }
};

struct DoctorData : NPCData {
    static constexpr std::string_view FullTypeName = "NonPlayerCharacter.DoctorData";
    int stamina = 100;
    void ToJson(nlohmann::ordered_json& json) const {
        NPCData::ToJson(json);
        json["stamina"] = stamina;
    }
    void FromJson(const nlohmann::ordered_json& json) {
        NPCData::FromJson(json);
        stamina = json.value("stamina", stamina);
    }
};

/// A place in a room: empty (the empty text) or holding one character record.
struct Slot : Json::JsonRecord {
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Hospital.Slots.Slot";
    int index = 0;
    // A wrapper refuses to hold nothing, so an unoccupied slot needs a real value from the start.
    Json::Jsonable npc{std::string()};
    void ToJson(nlohmann::ordered_json& json) const {
        json["index"] = index;
        json["npc"] = npc.ToJson();
    }
    void FromJson(const nlohmann::ordered_json& json) {
        index = json.value("index", index);
        // A slot saved without this member keeps the npc it already has. When it is present, only
        // a text or a record derived from NPCData is let through, and other kinds throw.
        if (json.contains("npc")) {
            npc = Json::Jsonable::FromJsonOf<std::string, NPCData>(json.at("npc"));
        }
    }
};

/// A room holding its places, so records nest two levels deep.
struct Room : Json::JsonRecord {
    static constexpr std::string_view FullTypeName =
        "QueloHospitalMobile.Hospital.Data.HospitalDataRoom";
    Json::JsonableList json;
    void ToJson(nlohmann::ordered_json& out) const { out["json"] = json.ToJson(); }
    void FromJson(const nlohmann::ordered_json& in) {
        if (in.contains("json")) {
            // Room is allowed inside Room so that tests can nest rooms to any chosen depth.
            json = Json::JsonableList::FromJsonOf<Slot, Room>(in.at("json"));
        }
    }
};

// Covers only the records with a type name, leaving out the bases Process and NPCData. It may be
// called repeatedly. A new record type has to be added here before the tests can wrap it.
inline void RegisterAll() {
    Json::JsonableTypes::Register<Treatment>();
    Json::JsonableTypes::Register<Training>();
    Json::JsonableTypes::Register<PatientData>();
    Json::JsonableTypes::Register<DoctorData>();
    Json::JsonableTypes::Register<Slot>();
    Json::JsonableTypes::Register<Room>();
}

}  // namespace TestRecords
