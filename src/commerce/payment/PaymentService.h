#pragma once

#include "commerce/payment/IPaymentModule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Modules::Payment {

/// The payment service's answer to a confirmation request: a JSON object whose members
/// "Message", "ErrorCode" and "Result" are texts, with "Nonce" (the request's "receipt_id"
/// given back) and "Signature" (see `VerdictSignature`) binding it to the request it answers.
/// A member that is missing reads as empty.
struct ServerResponse {
    std::string Message;
    std::string ErrorCode;
    std::string Result;
    std::string Nonce;
    std::string Signature;
};

/// The answer read from a body; none, with the reason in `error`, for anything that is not a
/// JSON object whose known members are texts. Never throws.
[[nodiscard]] std::optional<ServerResponse> ReadServerResponse(std::string_view body,
                                                               std::string& error);

/// The two texts shared with the payment service that sign the requests and its answers, read
/// from the settings "paymentSigningPrefix" and "paymentSigningKey". Never logged or shown.
struct PaymentSecrets {
    std::string prefix;
    std::string key;
    [[nodiscard]] bool Complete() const { return !prefix.empty() && !key.empty(); }
    [[nodiscard]] static PaymentSecrets FromSettings();
};

/// What one confirmation request carries.
struct PaymentRequest {
    std::int64_t playerId = 0;
    int gameId = 0;
    int serverId = 0;
    int paymentMethod = 0;
    std::string productId;
    /// New for every confirmation: 16 lower-case hexadecimal characters.
    std::string nonce;
    /// The store's receipt, as it came.
    std::string receipt;
};

/// MD5 (32 lower-case hexadecimal digits) of prefix, key, player, game, "de", server, payment
/// method, product and nonce, written one after the other.
[[nodiscard]] std::string RequestSignature(const PaymentRequest& request,
                                           const PaymentSecrets& secrets);
/// The form fields in their order; their names depend on whether the address names
/// "mobilepay.php".
[[nodiscard]] std::vector<std::pair<std::string, std::string>> RequestForm(
    const PaymentRequest& request, const PaymentSecrets& secrets, std::string_view url);
/// The form as the body sends it (URL-encoded), for the log.
[[nodiscard]] std::string EncodedForm(
    const std::vector<std::pair<std::string, std::string>>& fields);

/// MD5 of prefix, key, the request's nonce, the answer's result and error code and the
/// request's product: what the service signs its answer with.
[[nodiscard]] std::string VerdictSignature(const ServerResponse& answer,
                                           const PaymentRequest& request,
                                           const PaymentSecrets& secrets);
/// Whether the answer gives back the request's nonce and carries the right signature.
[[nodiscard]] bool AnswersRequest(const ServerResponse& answer, const PaymentRequest& request,
                                  const PaymentSecrets& secrets);

/// The payment method code of a platform (by the name its store gives) and, on Android, the
/// store in use: 64 for the Apple platforms, 71 for Windows editor, Linux, WebGL and Google Play
/// (or no store named), 88 for the Amazon store, -1 for any other platform.
/// std::logic_error "Store not yet supported!" for CloudMoolah and Samsung, std::out_of_range
/// for Xiaomi and the purchase service's own store.
[[nodiscard]] int PaymentMethodCode(std::string_view platform, AndroidStore store);

}  // namespace Orvane::Modules::Payment
