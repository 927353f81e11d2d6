#include "aux_modules/networking/WWWHeaders.h"

#include "foundation/modules/Encryption/Base64.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// UTF-8 text to ASCII bytes: each character outside ASCII (and each stray byte) becomes '?'.
std::vector<std::uint8_t> AsciiBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 1;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            ++taken;
        }
        bytes.push_back('?');
        i += taken == length ? length : 1;
    }
    return bytes;
}

}  // namespace

std::string WWWHeaders::CreateAuthorization(const std::string& userName,
                                            const std::string& password) {
    const std::vector<std::uint8_t> bytes = AsciiBytes(userName + ":" + password);
    return "Basic " + Orvane::Modules::AdvancedEncryption::Utils::Base64::Encode(bytes);
}

WWWHeaders::HeaderTable& WWWHeaders::AddAuthorizationHeader(HeaderTable& table,
                                                            const std::string& userName,
                                                            const std::string& password) {
    return AddHeaderField(table, "Authorization", CreateAuthorization(userName, password));
}

WWWHeaders::HeaderTable& WWWHeaders::AddCookieHeader(HeaderTable& table,
                                                     const std::string& cookie) {
    return AddHeaderField(table, "Cookie", cookie);
}

WWWHeaders::HeaderTable& WWWHeaders::AddHeaderField(HeaderTable& table, const std::string& name,
                                                    const std::string& value) {
    if (!table.emplace(name, value).second) {
        throw std::invalid_argument("The header table already has the name " + name + "!");
    }
    return table;
}
