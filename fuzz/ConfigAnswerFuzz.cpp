// The configuration service's answers: the version list, the configuration record with its
// escaped table texts, the comparison of the version texts it sends, and the configuration of
// one version with its tables read back as the game reads them.
#include "core/config/ConfigRequest.h"
#include "core/config/ConfigResponse.h"
#include "engine/json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

using QueloHospitalMobile::Core::ConfigRequest;
using QueloHospitalMobile::Core::ConfigResponse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 4) {
            case 0: {
                const auto versions = ConfigRequest::ReadVersions(text);
                for (const auto& version : versions) {
                    if (version.Active) {
                        (void)ConfigRequest::CompareConfigVersions(version.Version, "1.0.0");
                    }
                }
                break;
            }
            case 1: {
                const auto response = Engine::JsonSerializer::FromJson<ConfigResponse>(text);
                (void)response.Checksums();
                (void)response.Prototypes();
                (void)response.Constants();
                break;
            }
            case 3:
                (void)ConfigRequest::ReadConfiguration(text, "1.0.0");
                break;
            default: {
                const auto split = text.find('\n');
                (void)ConfigRequest::CompareConfigVersions(
                    text.substr(0, split),
                    split == std::string::npos ? "" : text.substr(split + 1));
                break;
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
