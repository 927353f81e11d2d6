#pragma once

#include <string>
#include <typeinfo>

namespace Orvane::Modules::Core {

/// The simple (unqualified) name of a C++ type, as module messages show it: "CouponModule".
[[nodiscard]] std::string SimpleTypeName(const std::type_info& type);

}  // namespace Orvane::Modules::Core
