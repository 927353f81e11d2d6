/*
 * Answers two kinds of code lookup from fixed in-memory tables, one for culture names and one for
 * currency symbols. GetCountryCode searches the table from Countries and GetSymbol the one from
 * Currencies, and both fall back to the same placeholder text when the code is unknown. Nothing is
 * loaded or changed at run time, so no call has to come before another.
 */
#include "commerce/payment/CurrencyList.h"

namespace Orvane::Modules::Payment {

namespace {
// An unknown code gives this text rather than an exception or an empty string, so a caller that
// shows the result directly will show the word itself.
constexpr const char* kMissing = "missing";
}  // namespace

// The table is a function-local static: it is built once, on the first call, and the returned
// reference stays valid until the program shuts down. A key repeated in the list would be dropped
// without an error, leaving one entry for it, so check for an existing key before adding a row.
const std::map<std::string, std::string, std::less<>>& CurrencyList::Countries() {
    // Two letters of the language and one of the region; "ES" alone is Puerto Rico.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"AFK", "af-ZA"}, {"SQI", "sq-AL"}, {"ARG", "ar-DZ"}, {"ARH", "ar-BH"}, {"ARE", "ar-EG"},
        {"ARI", "ar-IQ"}, {"ARJ", "ar-JO"}, {"ARK", "ar-KW"}, {"ARB", "ar-LB"}, {"ARL", "ar-LY"},
        {"ARM", "ar-MA"}, {"ARO", "ar-OM"}, {"ARQ", "ar-QA"}, {"ARA", "ar-SA"}, {"ARS", "ar-SY"},
        {"ART", "ar-TN"}, {"ARU", "ar-AE"}, {"ARY", "ar-YE"}, {"EUQ", "eu-ES"}, {"BEL", "be-BY"},
        {"BGR", "bg-BG"}, {"ZHH", "zh-HK"}, {"ZHI", "zh-SG"}, {"CHT", "zh-TW"}, {"HRV", "hr-HR"},
        {"CSY", "cs-CZ"}, {"DAN", "da-DK"}, {"NLB", "nl-BE"}, {"ENA", "en-AU"}, {"ENL", "en-BZ"},
        {"ENC", "en-CA"}, {"ENI", "en-IE"}, {"ENJ", "en-JM"}, {"ENZ", "en-NZ"}, {"ENS", "en-ZA"},
        {"ENT", "en-TT"}, {"ENG", "en-GB"}, {"ENU", "en-US"}, {"ETI", "et-EE"}, {"FOS", "fo-FO"},
        {"FAR", "fa-IR"}, {"FIN", "fi-FI"}, {"FRB", "fr-BE"}, {"FRC", "fr-CA"}, {"FRL", "fr-LU"},
        {"FRS", "fr-CH"}, {"DEA", "de-AT"}, {"DEC", "de-LI"}, {"DEL", "de-LU"}, {"DES", "de-CH"},
        {"ELL", "el-GR"}, {"HEB", "he-IL"}, {"HIN", "hi-IN"}, {"HUN", "hu-HU"}, {"ISL", "is-IS"},
        {"ITS", "it-CH"}, {"JPN", "ja-JP"}, {"KOR", "ko-KR"}, {"LVI", "lv-LV"}, {"LTH", "lt-LT"},
        {"MKD", "mk-MK"}, {"PLK", "pl-PL"}, {"PTB", "pt-BR"}, {"ROM", "ro-RO"}, {"RUS", "ru-RU"},
        {"SKY", "sk-SK"}, {"SLV", "sl-SI"}, {"ESS", "es-AR"}, {"ESB", "es-BO"}, {"ESL", "es-CL"},
        {"ESO", "es-CO"}, {"ESC", "es-CR"}, {"ESD", "es-DO"}, {"ESF", "es-EC"}, {"ESE", "es-SV"},
        {"ESG", "es-GT"}, {"ESH", "es-HN"}, {"ESM", "es-MX"}, {"ESI", "es-NI"}, {"ESA", "es-PA"},
        {"ESZ", "es-PY"}, {"ESR", "es-PE"}, {"ES", "es-PR"},  {"ESY", "es-UY"}, {"ESV", "es-VE"},
        {"SVF", "sv-FI"}, {"THA", "th-TH"}, {"TRK", "tr-TR"}, {"UKR", "uk-UA"}, {"URD", "ur-PK"},
        {"VIT", "vi-VN"},
    };
    return table;
}

// Symbols are not unique, so this table cannot be read backwards: "$" stands for USD, AUD and CAD
// among others, and "¥" for both CNY and JPY. Some currencies, such as DZD and XOF, simply show
// their own code. Trailing blanks belong to the values. The literals hold non-ASCII text, so
// length in bytes is not length in characters: "€" takes three bytes in UTF-8.
const std::map<std::string, std::string, std::less<>>& CurrencyList::Currencies() {
    // The Arabic-script symbols end with a right-to-left mark (U+200F), all but the dirham's
    // followed by a blank.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"AED", "د.إ.\u200F"},  {"AFN", "؋ "},          {"ALL", "Lek"},
        {"AMD", "դր."},         {"ARS", "$"},           {"AUD", "$"},
        {"AZN", "man."},        {"BAM", "KM"},          {"BDT", "৳"},
        {"BGN", "лв."},         {"BHD", "د.ب.\u200F "}, {"BND", "$"},
        {"BOB", "$b"},          {"BRL", "R$"},          {"BYR", "р."},
        {"BZD", "BZ$"},         {"CAD", "$"},           {"CHF", "fr."},
        {"CLP", "$"},           {"CNY", "¥"},           {"COP", "$"},
        {"CRC", "₡"},           {"CSD", "Din."},        {"CZK", "Kč"},
        {"DKK", "kr."},         {"DOP", "RD$"},         {"DZD", "DZD"},
        {"EEK", "kr"},          {"EGP", "ج.م.\u200F "}, {"ETB", "ETB"},
        {"EUR", "€"},           {"GBP", "£"},           {"GEL", "Lari"},
        {"GTQ", "Q"},           {"HKD", "HK$"},         {"HNL", "L."},
        {"HRK", "kn"},          {"HUF", "Ft"},          {"IDR", "Rp"},
        {"ILS", "₪"},           {"INR", "रु"},           {"IQD", "د.ع.\u200F "},
        {"IRR", "ريال "},       {"ISK", "kr."},         {"JMD", "J$"},
        {"JOD", "د.ا.\u200F "}, {"JPY", "¥"},           {"KES", "S"},
        {"KGS", "сом"},         {"KHR", "៛"},           {"KRW", "₩"},
        {"KWD", "د.ك.\u200F "}, {"KZT", "Т"},           {"LAK", "₭"},
        {"LBP", "ل.ل.\u200F "}, {"LKR", "රු."},          {"LTL", "Lt"},
        {"LVL", "Ls"},          {"LYD", "د.ل.\u200F "}, {"MAD", "د.م.\u200F "},
        {"MKD", "ден."},        {"MNT", "₮"},           {"MOP", "MOP"},
        {"MVR", "ރ."},          {"MXN", "$"},           {"MYR", "RM"},
        {"NIO", "N"},           {"NOK", "kr"},          {"NPR", "रु"},
        {"NZD", "$"},           {"OMR", "ر.ع.\u200F "}, {"PAB", "B/."},
        {"PEN", "S/."},         {"PHP", "PhP"},         {"PKR", "Rs"},
        {"PLN", "zł"},          {"PYG", "Gs"},          {"QAR", "ر.ق.\u200F "},
        {"RON", "lei"},         {"RSD", "Din."},        {"RUB", "р."},
        {"RWF", "RWF"},         {"SAR", "ر.س.\u200F "}, {"SEK", "kr"},
        {"SGD", "$"},           {"SYP", "ل.س.\u200F "}, {"THB", "฿"},
        {"TJS", "т.р."},        {"TMT", "m."},          {"TND", "د.ت.\u200F "},
        {"TRY", "TL"},          {"TTD", "TT$"},         {"TWD", "NT$"},
        {"UAH", "₴"},           {"USD", "$"},           {"UYU", "$U"},
        {"UZS", "so'm"},        {"VEF", "Bs. F."},      {"VND", "₫"},
        {"XOF", "XOF"},         {"YER", "ر.ي.\u200F "}, {"ZAR", "R"},
        {"ZWL", "Z$"},
    };
    return table;
}

std::string CurrencyList::GetSymbol(std::string_view isoCode) {
    const auto& table = Currencies();
    // The transparent comparator std::less<> lets find take the string_view as it is, without
    // building a temporary std::string. The match is exact: "USD" gives "$", while "usd" or an
    // empty code gives the placeholder.
    const auto found = table.find(isoCode);
    return found != table.end() ? found->second : kMissing;
}

// Despite the parameter's name, the key is a language-and-region code, not a currency: "ENU" gives
// "en-US". The two tables must stay apart because they share keys: "ARS" is "ar-SY" here and "$"
// in GetSymbol.
std::string CurrencyList::GetCountryCode(std::string_view isoCode) {
    const auto& table = Countries();
    const auto found = table.find(isoCode);
    // The end check must come first, since reading through the end iterator is undefined. The
    // result is a copy, which the caller may keep or change without touching the table.
    return found != table.end() ? found->second : kMissing;
}

}  // namespace Orvane::Modules::Payment
