#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonFields.h"
#include "engine/json/JsonTextWriter.h"
#include "hospital/processes/Process.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::Processes {

/// One owner's processes (a character's observation and treatment, or recoveries and
/// trainings), in the order they were added. Saved as {"json":{"jsonItems":[...]}}, each item
/// the type-tagged wrapper of one process holding its current state.
class Processor {
public:
    using ProcessorEvent = Engine::Event<Processor&, Process&>;

    Processor() = default;
    Processor(const Processor&) = delete;
    Processor& operator=(const Processor&) = delete;

    ProcessorEvent Added;
    ProcessorEvent Removed;

    /// While one lives, lists are read only to check their text: no process read does its
    /// after-load work (registering, countdowns, ticks, constants), which the game does once
    /// its data is loaded.
    class CheckingOnly {
    public:
        CheckingOnly() { ++depth; }
        ~CheckingOnly() { --depth; }
        CheckingOnly(const CheckingOnly&) = delete;
        CheckingOnly& operator=(const CheckingOnly&) = delete;
        [[nodiscard]] static bool Active() { return depth > 0; }

    private:
        static inline int depth = 0;
    };

    /// The first process that has started and not ended, or none.
    [[nodiscard]] Process* Current() const;
    [[nodiscard]] int Count() const { return static_cast<int>(processes.size()); }
    /// Appends a process (`Added`); nothing for none or one already held.
    void AddProcess(const std::shared_ptr<Process>& process);
    /// Removes a held process (`Removed`).
    void RemoveProcess(const Process& process);
    [[nodiscard]] bool Contains(const Process* process) const;
    [[nodiscard]] std::shared_ptr<Process> Find(int id) const;

    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> OfType() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& process : processes) {
            if (auto typed = std::dynamic_pointer_cast<T>(process)) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }
    template <class T>
    [[nodiscard]] std::shared_ptr<T> FirstOrDefault() const {
        for (const auto& process : processes) {
            if (auto typed = std::dynamic_pointer_cast<T>(process)) {
                return typed;
            }
        }
        return nullptr;
    }

    [[nodiscard]] auto begin() const { return processes.begin(); }
    [[nodiscard]] auto end() const { return processes.end(); }

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// The same saved form written straight into `out`: each process's state is written in
    /// place instead of being dumped into a text of its own and escaped again around it.
    void WriteText(Engine::JsonTextWriter& out) const;
    /// Replaces the list with the one saved in `json`. Every item must be a known kind of
    /// process; when any item fails, a `Json::JsonException` names it (`path` first) and the
    /// list is left as it was. After the whole list has read, each process runs its after-load
    /// steps in order.
    void Read(const nlohmann::ordered_json& json, const std::string& path = {});
    [[nodiscard]] std::string ToText() const;
    /// As `Read`, from the saved text.
    void ReadText(std::string_view text);

private:
    std::vector<std::shared_ptr<Process>> processes;
    /// Marks the texts the list was written into changed when it changes.
    mutable Engine::JsonTextMark textMark;
};

}  // namespace Orvane::Modules::Processes

namespace Engine {

/// Records hold a process list as an ordinary described field.
template <>
struct JsonValueTraits<Orvane::Modules::Processes::Processor> {
    static JsonValue Write(const Orvane::Modules::Processes::Processor& v) { return v.ToJson(); }
    static void Read(const JsonValue& j, Orvane::Modules::Processes::Processor& v,
                     const std::string& path) {
        v.Read(j, path);
    }
};

}  // namespace Engine
