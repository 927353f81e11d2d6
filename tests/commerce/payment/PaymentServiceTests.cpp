// The payment module's pieces that need no store: the service's answer as read, the request's
// form and signature, the check that an answer belongs to its request, the payment method codes,
// the country and currency tables, the packages' discount.
#include "commerce/payment/CurrencyList.h"
#include "commerce/payment/PaymentItem.h"
#include "commerce/payment/PaymentService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Orvane::Modules::Payment;

// The expected digests in the tests below are fixed texts worked out from these two values, so
// changing either one means working the digests out again.
const PaymentSecrets kSecrets{"ab1cd", "Key1234"};

// Builds a new request at every call, so a test can change its own copy. The receipt holds quotes,
// a space and an ampersand on purpose: such text shows whether the form carries it through
// unaltered.
PaymentRequest Request() {
    PaymentRequest request;
    request.playerId = 42;
    request.gameId = 113;
    request.serverId = 1;
    request.paymentMethod = 71;
    request.productId = "qhmhardcurrencypack03";
    request.nonce = "0123456789abcdef";
    request.receipt = "{\"Store\":\"x\",\"Payload\":\"a b&c\"}";
    return request;
}

TEST(PaymentServiceTest, TheSignatureIsTheMd5OfTheSecretsAndTheRequestInTheirOrder) {
    // Worked out independently of the game for these values.
    EXPECT_EQ(RequestSignature(Request(), kSecrets), "ddedfd1af2a15ca660ea90d8e4981f6a");
    // Only the nonce differs between the two requests, so a signature that left it out would come
    // out equal here.
    auto other = Request();
    other.nonce = "fedcba9876543210";
    EXPECT_NE(RequestSignature(other, kSecrets), RequestSignature(Request(), kSecrets))
        << "a new nonce, a new signature";
}

TEST(PaymentServiceTest, TheFormsFieldsAndTheirNamesFollowTheAddress) {
    // Keeps the fields in their order and drops the values, because the comparison below is about
    // the order of the names as much as the names themselves.
    const auto names = [](const std::vector<std::pair<std::string, std::string>>& form) {
        std::vector<std::string> out;
        for (const auto& field : form) {
            out.push_back(field.first);
        }
        return out;
    };
    // The first six names are the same for both addresses. Only the last three change: land,
    // packid and payart here, country, packageId and payMethod for the other one.
    const auto mobile = RequestForm(Request(), kSecrets, "https://pay.test/mobile/mobilepay.php");
    EXPECT_EQ(names(mobile),
              (std::vector<std::string>{"user", "game", "server", "hash", "receipt_id", "request",
                                        "land", "packid", "payart"}));
    EXPECT_EQ(mobile[0].second, "42");
    // The same digest as in the signature test: the form's hash is the request's signature.
    EXPECT_EQ(mobile[3].second, "ddedfd1af2a15ca660ea90d8e4981f6a");
    EXPECT_EQ(mobile[5].second, Request().receipt) << "the receipt as it came";
    // Request() sets no country, so this value is supplied by the code under test.
    EXPECT_EQ(mobile[6].second, "de");
    EXPECT_EQ(mobile[8].second, "71");
    const auto other = RequestForm(Request(), kSecrets, "https://pay.test/confirm");
    EXPECT_EQ(names(other),
              (std::vector<std::string>{"user", "game", "server", "hash", "receipt_id", "request",
                                        "country", "packageId", "payMethod"}));
    // Separators inside a name or value must be escaped, or the receiver would split the field in
    // the wrong place. The value x&y=z becomes x%26y%3Dz, and a blank becomes %20 rather than a
    // plus sign.
    EXPECT_EQ(EncodedForm({{"a b", "x&y=z"}, {"n", "1"}}), "a%20b=x%26y%3Dz&n=1");
}

TEST(PaymentServiceTest, AnswersAreReadAsTextMembersOrRefused) {
    struct Case {
        const char* body;
        bool read;
        const char* result;
    };
    // A body is read when it is a whole JSON object whose known members are text. A null member
    // and an unknown one of another type do no harm, but a Result of true, a cut-off object, an
    // array or a bare text is refused.
    const std::vector<Case> cases = {
        {R"({"Result":"OK","ErrorCode":"","Message":"fine","Nonce":"n","Signature":"s"})", true,
         "OK"},
        {R"({"Result":"ok"})", true, "ok"},
        {R"({"Message":null,"Result":"OK"})", true, "OK"},
        {R"({"Result":"OK","Extra":[1,2]})", true, "OK"},
        {"ok", false, ""},
        {"", false, ""},
        {"[\"OK\"]", false, ""},
        {R"({"Result":true})", false, ""},
        {R"({"Result":"OK")", false, ""},
        {"\"OK\"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        const auto answer = ReadServerResponse(c.body, error);
        EXPECT_EQ(answer.has_value(), c.read);
        // The expected result counts only for a body that was read. A refused one must give a
        // reason in the error text instead.
        if (answer) {
            EXPECT_EQ(answer->Result, c.result);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(PaymentServiceTest, OnlyAnAnswerSignedForItsRequestBelongsToIt) {
    // The error code stays empty here, so the signed text is the secrets, the nonce, "OK" and the
    // package.
    ServerResponse answer;
    answer.Result = "OK";
    answer.Nonce = Request().nonce;
    answer.Signature = "fd29d517af6c50ed4fb37540bb062356";  // worked out independently
    EXPECT_EQ(VerdictSignature(answer, Request(), kSecrets), answer.Signature);
    EXPECT_TRUE(AnswersRequest(answer, Request(), kSecrets));

    // Each case alters one thing in an answer that was accepted above. The function gets all three
    // parts by reference, so it can spoil the answer, the request or the secrets.
    struct Case {
        const char* name;
        std::function<void(ServerResponse&, PaymentRequest&, PaymentSecrets&)> change;
    };
    const std::vector<Case> cases = {
        {"unsigned", [](ServerResponse& a, PaymentRequest&, PaymentSecrets&) { a.Signature = ""; }},
        {"another nonce",
         [](ServerResponse& a, PaymentRequest&, PaymentSecrets&) { a.Nonce = "ffffffffffffffff"; }},
        {"another request",
         [](ServerResponse&, PaymentRequest& r, PaymentSecrets&) { r.nonce = "1111111111111111"; }},
        {"another package",
         [](ServerResponse&, PaymentRequest& r, PaymentSecrets&) { r.productId = "qhmnoads"; }},
        {"another result",
         [](ServerResponse& a, PaymentRequest&, PaymentSecrets&) { a.Result = "ok"; }},
        {"another code",
         [](ServerResponse& a, PaymentRequest&, PaymentSecrets&) { a.ErrorCode = "P-M-1"; }},
        {"no secrets", [](ServerResponse&, PaymentRequest&, PaymentSecrets& s) { s = {}; }},
        {"upper-case signature",
         [](ServerResponse& a, PaymentRequest&, PaymentSecrets&) {
             // The same digest in capitals: signatures are compared letter by letter, so the hex
             // digits must be lower-case.
             a.Signature = "FD29D517AF6C50ED4FB37540BB062356";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, so that a refusal comes from that case's one change and not
        // from an earlier one.
        ServerResponse a = answer;
        PaymentRequest r = Request();
        PaymentSecrets s = kSecrets;
        c.change(a, r, s);
        EXPECT_FALSE(AnswersRequest(a, r, s));
    }
}

TEST(PaymentServiceTest, PaymentMethodCodesByPlatformAndStore) {
    struct Case {
        const char* platform;
        AndroidStore store;
        int code;
    };
    // The store matters on Android only: LinuxPlayer with the Amazon store still gives 71, while
    // Android gives 88 for it. A platform that is not known gives -1 and does not throw.
    for (const auto& c : std::vector<Case>{
             {"OSXEditor", AndroidStore::GooglePlay, 64},
             {"IPhonePlayer", AndroidStore::GooglePlay, 64},
             {"WindowsPlayer", AndroidStore::GooglePlay, 64},
             {"WindowsEditor", AndroidStore::GooglePlay, 71},
             {"LinuxPlayer", AndroidStore::AmazonAppStore, 71},
             {"WebGLPlayer", AndroidStore::GooglePlay, 71},
             {"Android", AndroidStore::GooglePlay, 71},
             {"Android", AndroidStore::NotSpecified, 71},
             {"Android", AndroidStore::AmazonAppStore, 88},
             {"PS4", AndroidStore::GooglePlay, -1},
         }) {
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(PaymentMethodCode(c.platform, c.store), c.code);
    }
    // std::out_of_range derives from std::logic_error, so these two checks would accept either
    // exception, while the two after them accept only the narrower one.
    EXPECT_THROW((void)PaymentMethodCode("Android", AndroidStore::CloudMoolah), std::logic_error);
    EXPECT_THROW((void)PaymentMethodCode("Android", AndroidStore::SamsungApps), std::logic_error);
    EXPECT_THROW((void)PaymentMethodCode("Android", AndroidStore::Xiaomi), std::out_of_range);
    EXPECT_THROW((void)PaymentMethodCode("Android", AndroidStore::OwnDistribution),
                 std::out_of_range);
}

TEST(CurrencyListTest, LookupsAreCaseSensitiveAndKeepTheirMarks) {
    EXPECT_EQ(CurrencyList::Countries().size(), 91U);
    EXPECT_EQ(CurrencyList::Currencies().size(), 103U);
    EXPECT_EQ(CurrencyList::GetSymbol("EUR"), "€");
    // An unknown key gives the text "missing" and neither throws nor returns an empty text. Codes
    // in lower case count as unknown.
    EXPECT_EQ(CurrencyList::GetSymbol("eur"), "missing");
    EXPECT_EQ(CurrencyList::GetSymbol("NPR"), CurrencyList::GetSymbol("INR"));
    EXPECT_EQ(CurrencyList::GetSymbol("DZD"), "DZD");
    EXPECT_EQ(CurrencyList::GetSymbol("AED"), "د.إ.\u200F") << "the dirham: no blank after";
    EXPECT_EQ(CurrencyList::GetSymbol("SAR"), "ر.س.\u200F ");
    EXPECT_EQ(CurrencyList::GetSymbol("AFN"), "؋ ");
    EXPECT_EQ(CurrencyList::GetSymbol("ARS"), "$");
    EXPECT_EQ(CurrencyList::GetCountryCode("ARS"), "ar-SY") << "the two tables are apart";
    EXPECT_EQ(CurrencyList::GetCountryCode("ES"), "es-PR");
    EXPECT_EQ(CurrencyList::GetCountryCode("ESU"), "missing");
    EXPECT_EQ(CurrencyList::GetCountryCode("ENG"), "en-GB");
}

TEST(PaymentItemTest, TheDiscountRoundsHalvesToEven) {
    struct Case {
        int value;
        int bonus;
        int discount;
    };
    // The rows fit the change from value to bonus in percent. 120 to 10 is -91.67, so -92. The
    // halves go to the even neighbour: 8 to 9 is 12.5 and gives 12, 8 to 11 is 37.5 and gives 38,
    // 40 to 41 is 2.5 and gives 2. A value of 0 gives 0 instead of a division by zero.
    for (const auto& c : std::vector<Case>{{20, 10, -50},
                                           {120, 10, -92},
                                           {8, 9, 12},
                                           {8, 11, 38},
                                           {40, 41, 2},
                                           {200, 201, 0},
                                           {0, 5, 0}}) {
        PaymentItem item;
        item.Value = c.value;
        item.BonusValue = c.bonus;
        EXPECT_EQ(item.Discount(), c.discount) << c.value << " " << c.bonus;
    }
}

}  // namespace
