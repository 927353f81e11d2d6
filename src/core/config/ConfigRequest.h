#pragma once

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QueloHospitalMobile::Core {

/// What the configuration service needs of the web: a GET polled until it is done.
class IConfigWebClient {
public:
    class IRequest {
    public:
        virtual ~IRequest() = default;
        [[nodiscard]] virtual bool IsDone() const = 0;
        /// The HTTP status once done; 0 when no answer came (see Error).
        [[nodiscard]] virtual int Status() const = 0;
        [[nodiscard]] virtual const std::string& Body() const = 0;
        [[nodiscard]] virtual const std::string& Error() const = 0;
    };

    virtual ~IConfigWebClient() = default;
    /// Starts a GET; the request is abandoned when the returned object is destroyed.
    [[nodiscard]] virtual std::unique_ptr<IRequest> Get(const std::string& url) = 0;
};

/// Asks the maker's configuration service for its active configuration version and, when it
/// differs from the one on the device, downloads it as override files of the static-data
/// tables, used from the next start on. Off while its address or key is not set.
class ConfigRequest : public Engine::Component {
public:
    class ConfigException : public std::runtime_error {
    public:
        explicit ConfigException(const std::string& message) : std::runtime_error(message) {}
    };

    struct VersionData {
        std::string Id;
        std::string Version;
        bool Active = false;
    };
    /// The version list as one record; the reply itself is read by ReadVersions.
    struct VersionsCollection {
        std::vector<VersionData> Data;
    };

    /// Settings and device state the service works with.
    struct Services {
        /// Scheme and host, e.g. "https://config.example.com"; HTTPS, or HTTP to loopback only.
        std::string baseAddress;
        /// The access key: 64 lower-case hexadecimal characters. Never logged.
        std::string apiKey;
        std::filesystem::path persistentDataFolder;
        /// The preference "ConfigVersion": read (nothing when missing), and set and saved.
        std::function<std::optional<std::string>()> readConfigVersion;
        std::function<void(const std::string&)> writeConfigVersion;
        std::shared_ptr<IConfigWebClient> web;
    };

    static constexpr double timeOut = 10.0;
    static constexpr float checkTime = 0.1f;

    [[nodiscard]] static ConfigRequest* Instance() { return instance; }

    /// The game's: address and key from the settings "configServiceAddress" and
    /// "configServiceKey", the engine's data folder, preferences and web requests.
    [[nodiscard]] static Services GameServices();
    /// Used instead of the game's (tests).
    void SetServices(Services value) {
        services = std::move(value);
        servicesSet = true;
    }
    /// Starts one version check (and at most one download) as a routine of this component.
    void Load();

    /// -1, 0 or 1 by the integer parts of two dot-separated versions; fails when they have
    /// different numbers of parts or a part is not a number.
    [[nodiscard]] static int CompareConfigVersions(std::string_view c1, std::string_view c2);
    /// The versions of a version-list reply; fails for a reply that is not one.
    [[nodiscard]] static std::vector<VersionData> ReadVersions(const std::string& reply);
    /// The tables of a configuration reply as (table name, text to write), each read back with
    /// the game's own reader; fails, naming the table, when any of them cannot be read.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> ReadConfiguration(
        const std::string& reply, const std::string& version);

    /// Whether the service is configured well enough to be asked (a reason is logged otherwise).
    [[nodiscard]] bool IsEnabled() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Engine::Routine VersionCheck();
    [[nodiscard]] Engine::Routine Download(std::string version);
    /// Reads the reply (ReadConfiguration), then swaps the files in and records the version;
    /// anything wrong leaves the device as it was.
    void Install(const std::string& reply, const std::string& version);
    [[nodiscard]] std::string Endpoint(std::string_view path) const;

    static inline ConfigRequest* instance = nullptr;
    Services services;
    bool servicesSet = false;
};

}  // namespace QueloHospitalMobile::Core
