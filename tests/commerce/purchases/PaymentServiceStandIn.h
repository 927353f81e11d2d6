#pragma once

#include "support/LocalServer.h"

#include "foundation/modules/Encryption/CryptoHelper.h"

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace QueloTest {

/// A loopback stand-in for the payment service: it keeps every confirmation request's form and
/// answers by the verdict the test chose, signed with the test's texts the way the service signs
/// (MD5 of prefix, key, the request's nonce, result, error code and package).
class PaymentServiceStandIn {
public:
    static constexpr const char* kPrefix = "ab1cd";
    static constexpr const char* kKey = "Key1234";

    enum class Kind { Signed, Unsigned, OtherNonce, Body, ServerError };
    struct Verdict {
        Kind kind = Kind::Signed;
        std::string result = "OK";
        std::string errorCode;
        /// The whole body, for `Body`.
        std::string body;
    };

    PaymentServiceStandIn() {
        local.Routes().Post(
            "/mobile/mobilepay.php",
            [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        local.Start();
    }
    ~PaymentServiceStandIn() { local.Stop(); }
    PaymentServiceStandIn(const PaymentServiceStandIn&) = delete;
    PaymentServiceStandIn& operator=(const PaymentServiceStandIn&) = delete;

    [[nodiscard]] std::string Host() const { return local.Base(); }

    void Answer(Verdict next) {
        std::lock_guard lock(mutex);
        verdict = std::move(next);
    }
    /// The forms received, in order (each a field name to its value).
    [[nodiscard]] std::vector<std::multimap<std::string, std::string>> Forms() {
        std::lock_guard lock(mutex);
        return forms;
    }
    [[nodiscard]] std::size_t Hits() {
        std::lock_guard lock(mutex);
        return forms.size();
    }
    /// The field names in the order the body sent them, of the last request.
    [[nodiscard]] std::vector<std::string> LastOrder() {
        std::lock_guard lock(mutex);
        return order;
    }

    static std::string Sign(const std::string& nonce, const std::string& result,
                            const std::string& errorCode, const std::string& package) {
        return Orvane::Crypto::CryptoHelper::CreateMD5(std::string(kPrefix) + kKey + nonce +
                                                       result + errorCode + package);
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        std::multimap<std::string, std::string> form;
        order.clear();
        for (const auto& [name, value] : req.params) {
            form.emplace(name, value);
        }
        // The body's own order of fields.
        std::size_t at = 0;
        const std::string& body = req.body;
        while (at < body.size()) {
            const auto amp = body.find('&', at);
            const auto part =
                body.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
            order.push_back(part.substr(0, part.find('=')));
            if (amp == std::string::npos) {
                break;
            }
            at = amp + 1;
        }
        forms.push_back(form);
        const auto field = [&](const char* name) {
            const auto found = form.find(name);
            return found != form.end() ? found->second : std::string();
        };
        const std::string nonce = field("receipt_id");
        const std::string package = field("packid");
        switch (verdict.kind) {
            case Kind::ServerError:
                res.status = 500;
                res.set_content("down", "text/plain");
                return;
            case Kind::Body:
                res.set_content(verdict.body, "text/plain");
                return;
            default:
                break;
        }
        const std::string answeredNonce =
            verdict.kind == Kind::OtherNonce ? "ffffffffffffffff" : nonce;
        std::string json = R"({"Result":")" + verdict.result + R"(","ErrorCode":")" +
                           verdict.errorCode + R"(","Message":"verdict","Nonce":")" +
                           answeredNonce + "\"";
        if (verdict.kind != Kind::Unsigned) {
            json += R"(,"Signature":")" +
                    Sign(answeredNonce, verdict.result, verdict.errorCode, package) + "\"";
        }
        json += "}";
        res.set_content(json, "application/json");
    }

    std::mutex mutex;
    Verdict verdict;
    std::vector<std::multimap<std::string, std::string>> forms;
    std::vector<std::string> order;
    LocalServer local;
};

}  // namespace QueloTest
