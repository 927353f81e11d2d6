/*
 * Builds the text of a crash report in two steps: BuildForm joins the settings with one message
 * into a form of strings and signs it, and Body writes that form as JSON. The signature and the
 * app-scoped device id share one hashing helper that returns hex text. No state is kept between
 * calls, so each result depends on the arguments alone.
 */
#include "foundation/modules/ExceptionHandler/GraylogReport.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace Orvane::Modules::ExceptionHandler {

namespace {

// Each byte becomes two digits, so SHA-1's 20 bytes give 40 digits and SHA-256's 32 bytes give 64.
// A failure in OpenSSL is thrown as std::runtime_error, which passes through Signature and
// BuildForm to their caller.
std::string Digest(const EVP_MD* md, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: byte 0xA7 appends "a", then "7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace

std::string GraylogReport::Signature(const GraylogSettings& settings,
                                     const ExceptionMessage& message) {
    return Digest(EVP_sha1(), settings.GameId + message.StackTrace + settings.Secret);
}

GraylogForm GraylogReport::BuildForm(const GraylogSettings& settings,
                                     const ExceptionMessage& message) {
    GraylogForm form;
    form.Game = settings.GameId;
    form.Message = message.Message;
    form.FullMessage = message.StackTrace;
    form.Code = "12345";
    form.Signature = Signature(settings, message);
    form.QHT_DeviceId = settings.QHT_DeviceId;
    form.QHT_DeviceType = settings.QHT_DeviceType;
    form.QHT_DeviceModel = settings.QHT_DeviceModel;
    form.QHT_OperatingSystem = settings.QHT_OperatingSystem;
    form.QHT_AppVersion = settings.QHT_GameVersion;
    form.QHT_EngineVersion = settings.QHT_EngineVersion;
    // The form holds only strings, so the numeric id travels as a JSON string: 42 is sent as "42".
    form.QHT_PlayerId = std::to_string(settings.QHT_PlayerId);
    form.QHT_HospitalData = settings.QHT_HospitalData;
    return form;
}

std::string GraylogReport::Body(const GraylogForm& form) {
    nlohmann::ordered_json json;
    json["Game"] = form.Game;
    json["Message"] = form.Message;
    json["FullMessage"] = form.FullMessage;
    json["Code"] = form.Code;
    json["Signature"] = form.Signature;
    json["QHT_DeviceId"] = form.QHT_DeviceId;
    json["QHT_DeviceType"] = form.QHT_DeviceType;
    json["QHT_DeviceModel"] = form.QHT_DeviceModel;
    json["QHT_OperatingSystem"] = form.QHT_OperatingSystem;
    json["QHT_AppVersion"] = form.QHT_AppVersion;
    json["QHT_EngineVersion"] = form.QHT_EngineVersion;
    json["QHT_PlayerId"] = form.QHT_PlayerId;
    json["QHT_HospitalData"] = form.QHT_HospitalData;
    // By default dump throws on invalid UTF-8; with replace it writes U+FFFD for the bad bytes
    // instead.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string GraylogReport::AppScopedDeviceId(std::string_view rawMachineId) {
    // This prefix is part of the hashed text, so changing it would change the id of every machine.
    std::string scoped = "quelo-hospital/device/";
    scoped += rawMachineId;
    // Keeps the first 32 of the 64 digits, which is the first 16 bytes of the hash.
    return Digest(EVP_sha256(), scoped).substr(0, 32);
}

}  // namespace Orvane::Modules::ExceptionHandler
