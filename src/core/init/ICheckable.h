#pragma once

#include <string>

/// A named text whose content is verified against a known checksum.
class ICheckable {
public:
    virtual ~ICheckable() = default;

    [[nodiscard]] virtual bool HasBeenChecked() const = 0;
    [[nodiscard]] virtual bool IsValid() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual const std::string& ContentToCheck() const = 0;
    virtual void Check() = 0;
};
