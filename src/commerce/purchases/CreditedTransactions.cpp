/*
 * Converts the set of credited transaction ids to and from newline-separated text; since the ids
 * live in a set, duplicates collapse and are written in sorted order.
 */
#include "commerce/purchases/CreditedTransactions.h"

namespace QueloHospitalMobile::Payment {

std::set<std::string, std::less<>> CreditedTransactions::Read(std::string_view text) {
    std::set<std::string, std::less<>> ids;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a newline, end is npos and substr takes the rest, so an unterminated last line
        // still counts.
        const auto line = text.substr(0, end);
        if (!line.empty()) {
            ids.emplace(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return ids;
}

std::string CreditedTransactions::Write(const std::set<std::string, std::less<>>& ids) {
    std::string text;
    for (const auto& id : ids) {
        text += id;
        text += '\n';
    }
    return text;
}

}  // namespace QueloHospitalMobile::Payment
