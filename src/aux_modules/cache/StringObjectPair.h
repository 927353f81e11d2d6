#pragma once

#include <string>

namespace Orvane::Various {

/// A record paired with a text key, as lists of keyed records are saved.
template <class T>
struct StringObjectPair {
    T Obj{};
    std::string Key;
};

}  // namespace Orvane::Various
