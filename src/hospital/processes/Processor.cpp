/*
 * Keeps one owner's processes as shared pointers in a vector and turns that vector into saved JSON
 * and back. Saving has two routes that must give the same form: ToJson builds a document,
 * WriteText streams into a writer. Loading goes from ReadText through Read, which fills a separate
 * vector before it replaces the held one. Whatever changes the vector also calls
 * textMark.Changed(), since WriteText ties its output to that mark. The vector holds no null:
 * AddProcess refuses one and Read fails on an item that is no process, so the loops dereference
 * without checking.
 */
#include "hospital/processes/Processor.h"

#include "engine/json/Json.h"
#include "engine/json/JsonException.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/Jsonable.h"
#include "foundation/json/JsonableTypes.h"

#include <algorithm>

namespace Orvane::Modules::Processes {

namespace {

constexpr int kMaxDepth = 64;

std::string Prefixed(const std::string& path, const std::string& member) {
    return path.empty() ? member : path + "." + member;
}

}  // namespace

Process* Processor::Current() const {
    for (const auto& process : processes) {
        if (process->HasStarted() && !process->HasEnded()) {
            return process.get();
        }
    }
    return nullptr;
}

// Already held means the same object, not the same id: two processes with equal ids can both be
// added, and Find then returns the earlier. Listeners of Added already see the process in the
// list.
void Processor::AddProcess(const std::shared_ptr<Process>& process) {
    if (!process || Contains(process.get())) {
        return;
    }
    processes.push_back(process);
    textMark.Changed();
    Added.Raise(*this, *process);
}

void Processor::RemoveProcess(const Process& process) {
    const auto it = std::find_if(processes.begin(), processes.end(),
                                 [&process](const auto& p) { return p.get() == &process; });
    if (it == processes.end()) {
        return;
    }
    // The erase may drop the last owner of the object that `process` refers to; this copy keeps it
    // alive until the Removed listeners have run.
    const std::shared_ptr<Process> removed = *it;
    processes.erase(it);
    textMark.Changed();
    Removed.Raise(*this, *removed);
}

bool Processor::Contains(const Process* process) const {
    return process != nullptr &&
           std::any_of(processes.begin(), processes.end(),
                       [process](const auto& p) { return p.get() == process; });
}

std::shared_ptr<Process> Processor::Find(int id) const {
    for (const auto& process : processes) {
        if (process->Id() == id) {
            return process;
        }
    }
    return nullptr;
}

nlohmann::ordered_json Processor::ToJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& process : processes) {
        // The wrapper's form, {"type":...,"content":...}, with the content text moved in once.
        const Json::Jsonable wrapper(std::static_pointer_cast<Json::JsonRecord>(process));
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        item["type"] = wrapper.Type();
        item["content"] = wrapper.GetJsonString();
        items.push_back(std::move(item));
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    list["jsonItems"] = std::move(items);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["json"] = std::move(list);
    return json;
}

void Processor::WriteText(Engine::JsonTextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("json");
    out.OpenObject();
    out.Key("jsonItems");
    out.OpenArray();
    for (const auto& process : processes) {
        // typeid on the dereferenced pointer gives the actual class, such as Recovery, which is
        // what the kinds are registered under.
        const Json::JsonableType* known = Json::JsonableTypes::FindByType(typeid(*process));
        if (known == nullptr) {
            // As the wrapper refuses it.
            (void)Json::Jsonable(std::static_pointer_cast<Json::JsonRecord>(process));
            throw Json::JsonException("a process of an unregistered kind");
        }
        out.Entry(known->fullName, [&] { process->WriteText(out); });
    }
    out.Close();
    out.Close();
    out.Close();
}

void Processor::Read(const nlohmann::ordered_json& json, const std::string& path) {
    const auto fail = [](const std::string& where, const std::string& what) {
        throw Json::JsonException(where + ": " + what);
    };
    if (!json.is_object()) {
        fail(path.empty() ? "process list" : path, "expected an object");
    }
    // A missing or null `json` or `jsonItems` leaves this empty, so such a save gives an empty
    // list, not an error.
    std::vector<std::shared_ptr<Process>> read;
    const auto list = json.find("json");
    if (list != json.end() && !list->is_null()) {
        const std::string listPath = Prefixed(path, "json");
        if (!list->is_object()) {
            fail(listPath, "expected an object");
        }
        const auto items = list->find("jsonItems");
        if (items != list->end() && !items->is_null()) {
            const std::string itemsPath = listPath + ".jsonItems";
            if (!items->is_array()) {
                fail(itemsPath, "expected an array");
            }
            read.reserve(items->size());
            for (std::size_t i = 0; i < items->size(); ++i) {
                // Only a failure names the item; a list of thousands reads without the paths.
                const auto itemPath = [&itemsPath, i] {
                    return itemsPath + "[" + std::to_string(i) + "]";
                };
                try {
                    const Json::Jsonable wrapper = Json::Jsonable::FromJson((*items)[i]);
                    auto process = wrapper.As<Process>();
                    if (!process) {
                        fail(itemPath(), "the type '" + wrapper.Type() + "' is no process");
                    }
                    read.push_back(std::move(process));
                } catch (const Json::JsonException& e) {
                    // The failure for a wrong kind above lands here too and already carries its
                    // path, such as `json.jsonItems[2]:`; passing it on unchanged keeps the path
                    // from appearing twice.
                    if (std::string_view(e.what()).starts_with(itemPath() + ":")) {
                        throw;
                    }
                    fail(itemPath(), e.what());
                } catch (const Engine::JsonException& e) {
                    fail(itemPath(), e.what());
                }
            }
        }
    }
    // The checks of the input all come before this line. The replacement is silent: neither Added
    // nor Removed is raised.
    processes = std::move(read);
    textMark.Changed();
    // The list is replaced even while checking; only the after-load work is left out.
    if (CheckingOnly::Active()) {
        return;
    }
    for (const auto& process : processes) {
        process->AfterLoad();
    }
}

// Writes without line breaks or indents; bytes that are not valid UTF-8 become the replacement
// character, where the library's default would throw.
std::string Processor::ToText() const {
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Processor::ReadText(std::string_view text) {
    nlohmann::ordered_json json;
    try {
        // Saved lists nest a few levels; a hostile text cannot make the reader recurse deeply.
        json = nlohmann::ordered_json::parse(
            text, [](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
                // The outermost object is depth 0 and an item's own members are depth 4, so a list
                // written by ToJson stays far below the limit.
                if (depth > kMaxDepth) {
                    throw Json::JsonException("process list: nested too deeply");
                }
                return true;
            });
    } catch (const nlohmann::ordered_json::exception& e) {
        throw Json::JsonException("process list: " + Engine::Json::ErrorText(e.what()));
    }
    Read(json);
}

}  // namespace Orvane::Modules::Processes
