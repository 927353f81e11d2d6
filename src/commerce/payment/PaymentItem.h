#pragma once

#include <string>

namespace Orvane::Modules::Payment {

/// One store package: its product id and how much hard currency it credits.
struct PaymentItem {
    std::string PackageId;
    int Value = 0;
};

}  // namespace Orvane::Modules::Payment
