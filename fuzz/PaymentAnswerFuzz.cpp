// The payment service's answers as the payment module reads them, and the check that an answer
// read belongs to a request; neither may throw or crash on any body.
#include "commerce/payment/PaymentService.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace Orvane::Modules::Payment;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto answer = ReadServerResponse(body, error);
    if (answer) {
        PaymentRequest request;
        request.playerId = 1;
        request.productId = "qhmhardcurrencypack01";
        request.nonce = answer->Nonce;
        (void)AnswersRequest(*answer, request, PaymentSecrets{"ab1cd", "Key1234"});
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
