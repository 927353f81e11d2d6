#pragma once

#include "foundation/modules/SaveLoad/ISaveFiles.h"
#include "foundation/modules/SaveLoad/ISavePrefs.h"

#include <map>
#include <stdexcept>
#include <string>

namespace QueloTest {

/// Files of a data folder kept in memory; counts the writes that reached it.
class MemorySaveFiles final : public Orvane::Modules::SaveLoad::ISaveFiles {
public:
    [[nodiscard]] bool Exists(const std::string& name) const override {
        return content.contains(name);
    }
    [[nodiscard]] std::string ReadText(const std::string& name) const override {
        const auto it = content.find(name);
        if (it == content.end()) {
            throw std::runtime_error("no file " + name);
        }
        return it->second;
    }
    void WriteText(const std::string& name, std::string_view text) override {
        ++writes;
        content[name] = std::string(text);
    }
    void Copy(const std::string& from, const std::string& to) override {
        WriteText(to, ReadText(from));
    }
    void Delete(const std::string& name) override { content.erase(name); }
    void Rename(const std::string& from, const std::string& to) override {
        if (content.contains(to)) {
            throw std::runtime_error("rename over " + to);
        }
        content[to] = ReadText(from);
        content.erase(from);
    }
    [[nodiscard]] std::string FullPath(const std::string& name) const override {
        return "/data/" + name;
    }

    std::map<std::string, std::string> content;
    int writes = 0;
};

/// Preferences kept in memory; `stored` is what the last flush wrote.
class MemorySavePrefs final : public Orvane::Modules::SaveLoad::ISavePrefs {
public:
    [[nodiscard]] bool HasKey(const std::string& key) const override { return live.contains(key); }
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const override {
        const auto it = live.find(key);
        return it == live.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetString(const std::string& key, std::string value) override {
        live[key] = std::move(value);
    }
    void DeleteKey(const std::string& key) override { live.erase(key); }
    [[nodiscard]] std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : live) {
            keys.push_back(key);
        }
        return keys;
    }
    void Flush() override {
        ++flushes;
        stored = live;
    }

    std::map<std::string, std::string> live;
    std::map<std::string, std::string> stored;
    int flushes = 0;
};

}  // namespace QueloTest
