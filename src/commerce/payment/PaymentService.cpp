/*
 * Builds, signs and checks the texts exchanged with the payment service, without sending anything
 * itself. On the way out, RequestForm turns a PaymentRequest into form fields and takes its hash
 * from RequestSignature; EncodedForm joins such fields into one string. On the way back,
 * ReadServerResponse parses the body and AnswersRequest decides whether the parsed answer belongs
 * to the request, recomputing the signature with VerdictSignature. The functions keep no state
 * between calls, so the caller must hold on to the request, nonce included, until its answer has
 * been checked.
 */
#include "commerce/payment/PaymentService.h"

#include "engine/io/Settings.h"
#include "foundation/modules/Encryption/CryptoHelper.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

namespace Orvane::Modules::Payment {

std::optional<ServerResponse> ReadServerResponse(std::string_view body, std::string& error) {
    // The third argument turns exceptions off: malformed text, an empty body included, gives a
    // discarded value that the next test catches.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    ServerResponse answer;
    const std::array<std::pair<const char*, std::string*>, 5> members{{
        {"Message", &answer.Message},
        {"ErrorCode", &answer.ErrorCode},
        {"Result", &answer.Result},
        {"Nonce", &answer.Nonce},
        {"Signature", &answer.Signature},
    }};
    for (const auto& [name, target] : members) {
        const auto found = json.find(name);
        // An explicit null counts as missing, so {"Result": null} leaves Result empty and the
        // reading goes on.
        if (found == json.end() || found->is_null()) {
            continue;
        }
        // Other types are refused rather than converted: {"ErrorCode": 0} fails the whole answer,
        // while {"ErrorCode": "0"} passes.
        if (!found->is_string()) {
            error = std::string("the answer's \"") + name + "\" is not a text";
            return std::nullopt;
        }
        *target = found->get<std::string>();
    }
    return answer;
}

PaymentSecrets PaymentSecrets::FromSettings() {
    return {Engine::Settings::GetString("paymentSigningPrefix", ""),
            Engine::Settings::GetString("paymentSigningKey", "")};
}

std::string RequestSignature(const PaymentRequest& request, const PaymentSecrets& secrets) {
    return Crypto::CryptoHelper::CreateMD5(
        secrets.prefix + secrets.key + std::to_string(request.playerId) +
        std::to_string(request.gameId) + "de" + std::to_string(request.serverId) +
        std::to_string(request.paymentMethod) + request.productId + request.nonce);
}

std::vector<std::pair<std::string, std::string>> RequestForm(const PaymentRequest& request,
                                                             const PaymentSecrets& secrets,
                                                             std::string_view url) {
    // One test of the address picks all three variable names, so a form never mixes the two sets.
    const bool mobile = url.find("mobilepay.php") != std::string_view::npos;
    return {
        {"user", std::to_string(request.playerId)},
        {"game", std::to_string(request.gameId)},
        {"server", std::to_string(request.serverId)},
        {"hash", RequestSignature(request, secrets)},
        {"receipt_id", request.nonce},
        {"request", request.receipt},
        {mobile ? "land" : "country", "de"},
        {mobile ? "packid" : "packageId", request.productId},
        {mobile ? "payart" : "payMethod", std::to_string(request.paymentMethod)},
    };
}

std::string EncodedForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto encode = [](const std::string& text) {
        std::string out;
        for (const unsigned char c : text) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                // A remaining byte becomes % and two hex digits, high half first: a space (0x20)
                // gives %20. The loop variable is unsigned so that bytes from 0x80 up still index
                // kHex within 0 to 15.
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 0x0f];
            }
        }
        return out;
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        out += encode(name) + "=" + encode(value);
    }
    return out;
}

std::string VerdictSignature(const ServerResponse& answer, const PaymentRequest& request,
                             const PaymentSecrets& secrets) {
    // Nonce and product come from the request that was sent, so an answer signed for another
    // product gives a different digest.
    return Crypto::CryptoHelper::CreateMD5(secrets.prefix + secrets.key + request.nonce +
                                           answer.Result + answer.ErrorCode + request.productId);
}

bool AnswersRequest(const ServerResponse& answer, const PaymentRequest& request,
                    const PaymentSecrets& secrets) {
    // The size test must stay ahead of the loop below, which indexes Signature by the length of
    // the expected text.
    if (!secrets.Complete() || answer.Nonce != request.nonce || answer.Signature.size() != 32) {
        return false;
    }
    const std::string expected = VerdictSignature(answer, request, secrets);
    // Compared in full whatever differs first.
    unsigned difference = 0;
    // XOR gives 0 only for equal characters, and OR keeps a bit once it is set, so one differing
    // digit is enough to refuse. Case counts too: 'a' (0x61) against 'A' (0x41) leaves 0x20.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        difference |= static_cast<unsigned>(expected[i] ^ answer.Signature[i]);
    }
    return difference == 0;
}

int PaymentMethodCode(std::string_view platform, AndroidStore store) {
    if (platform == "OSXEditor" || platform == "OSXPlayer" || platform == "WindowsPlayer" ||
        platform == "IPhonePlayer") {
        return 64;
    }
    if (platform == "WindowsEditor" || platform == "LinuxPlayer" || platform == "WebGLPlayer") {
        return 71;
    }
    // Only here does the store matter; the platforms above return before it is looked at.
    if (platform == "Android") {
        switch (store) {
            case AndroidStore::GooglePlay:
            case AndroidStore::NotSpecified:
                return 71;
            case AndroidStore::AmazonAppStore:
                return 88;
            case AndroidStore::CloudMoolah:
            case AndroidStore::SamsungApps:
                throw std::logic_error("Store not yet supported!");
            case AndroidStore::Xiaomi:
            case AndroidStore::OwnDistribution:
                throw std::out_of_range("store");
        }
    }
    return -1;
}

}  // namespace Orvane::Modules::Payment
