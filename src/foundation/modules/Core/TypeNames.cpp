/*
 * Turns a type's runtime name into its bare class name with the C++ ABI demangler, keeping the raw
 * name when demangling fails.
 */
#include "foundation/modules/Core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orvane::Modules::Core {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Strip the namespaces, but not inside template arguments.
    const auto templateStart = name.find('<');
    // For "a::Box<b::C>" the search runs backwards from the '<' at 6, finds "::" at 1 and leaves
    // "Box<b::C>". Without a '<' the whole name is searched.
    const auto cut = name.rfind("::", templateStart);
    if (cut != std::string::npos) {
        name.erase(0, cut + 2);
    }
    return name;
}

}  // namespace Orvane::Modules::Core
