/*
 * Keeps the list of doctors in memory and moves it to and from the save store as one JSON text.
 * Adding a doctor raises HasChanged, which the constructor has wired to Save; Save only sets a
 * mark, and Flush turns the list into text and stores it. Load has to come first, because Save
 * ignores changes until the list has been read. Reading raises no event, so a load does not cause
 * a write.
 */
#include "characters/doctors/DoctorController.h"

#include "characters/doctors/DoctorData.h"
#include "engine/app/FrameLoop.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

namespace NonPlayerCharacter {

DoctorController& DoctorController::Instance() {
    static Engine::Single<DoctorController> instance;
    return instance.Get();
}

DoctorController::DoctorController() {
    saveOnChange = HasChanged.Add([this] { Save(); });
}

// Doctors are compared by value, not by pointer, and the check runs before the list is touched, so
// a rejected doctor leaves the list as it was and raises nothing.
void DoctorController::Add(std::shared_ptr<DoctorData> item) {
    for (const auto& held : data) {
        if (*held == *item) {
            throw NPCException("[DoctorController already contains DoctorData : Add(" +
                               item->ToString() + ")]");
        }
    }
    data.push_back(std::move(item));
    Added.Raise();
    HasChanged.Raise();
}

void DoctorController::Load() {
    if (isLoaded) {
        return;
    }
    auto* store = SaveHandler::Module();
    const std::string text = store != nullptr ? store->Get<std::string>(kKey, kEmpty) : kEmpty;
    // The bad text is copied to its own key because the next flush overwrites the normal one with
    // the new list.
    if (!LoadText(text) && store != nullptr) {
        store->Set<std::string>(kUnreadableKey, text);
    }
    // Set after a failed read too, since Save would otherwise drop every later change.
    isLoaded = true;
}

bool DoctorController::LoadText(const std::string& text) {
    try {
        const Engine::JsonValue json = Engine::Json::Parse(text, kKey);
        if (!json.is_object()) {
            throw Engine::JsonException(std::string("Doctors: expected an object, found ") +
                                        Engine::Json::TypeName(json));
        }
        // Entries collect in a local list, so one bad doctor cannot leave half a list behind; the
        // handler below then empties the registry.
        std::vector<std::shared_ptr<DoctorData>> read;
        if (const auto it = json.find("data"); it != json.end() && !it->is_null()) {
            if (!it->is_array()) {
                throw Engine::JsonException(std::string("data: expected an array, found ") +
                                            Engine::Json::TypeName(*it));
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto doctor = std::make_shared<DoctorData>();
                doctor->FromJson((*it)[i], "data[" + std::to_string(i) + "]");
                read.push_back(std::move(doctor));
            }
        }
        data = std::move(read);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[DoctorController.Load: unreadable doctors (") + e.what() +
                           "); kept under Doctors.unreadable, starting empty]");
        data.clear();
        return false;
    }
}

void DoctorController::Clear() {
    data.clear();
    isLoaded = false;
    // A flush already requested from the loop then finds nothing to write.
    pending = false;
}

void DoctorController::Save() {
    if (!isLoaded) {
        return;
    }
    pending = true;
    Engine::FrameLoop* loop = Engine::FrameLoop::Current();
    if (loop == nullptr) {
        Flush();
        return;
    }
    // One registration per loop; the token expires with the loop's flushes.
    if (flushLoop != loop || !flushToken || flushToken.use_count() < 2) {
        // A count below 2 means the loop's callback no longer holds its copy of the token. The
        // address alone would not show this, as a new loop may sit where the old one was.
        flushToken = std::make_shared<int>(0);
        flushLoop = loop;
        flushId = loop->AddFlush([token = flushToken] {
            (void)token;
            Instance().Flush();
        });
    }
    loop->RequestFlush(flushId);
}

std::string DoctorController::ToText() const {
    Engine::JsonValue list = Engine::JsonValue::array();
    for (const auto& doctor : data) {
        list.push_back(doctor->ToJson());
    }
    Engine::JsonValue json = Engine::JsonValue::object();
    json["data"] = std::move(list);
    return Engine::Json::Dump(json);
}

void DoctorController::Flush() {
    if (!pending) {
        return;
    }
    // Several additions in one frame share this mark, so the first flush writes them all and the
    // following ones return early.
    pending = false;
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>(kKey, ToText());
        store->Save("DoctorController.Save");
    }
}

}  // namespace NonPlayerCharacter
