#pragma once

#include "core/init/SingleInitializable.h"
#include "engine/events/Event.h"

#include <string>
#include <utility>

namespace QueloHospitalMobile::Container {

/// One named text that a loader fills; its arrival makes the container initialisable.
class RawDataContainer : public Core::SingleInitializable {
public:
    using RawDataDelegate = Engine::Event<RawDataContainer&>;

    explicit RawDataContainer(std::string name) : name(std::move(name)) {}

    [[nodiscard]] virtual const std::string& Name() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] virtual const std::string& Loaded() const { return RawData(); }
    virtual void SetLoaded(std::string text) { SetRawData(std::move(text)); }
    [[nodiscard]] virtual const std::string& RawData() const { return rawData; }
    virtual void SetRawData(std::string text);

    /// Raised with the container each time its text is written.
    RawDataDelegate OnChanged;

protected:
    std::string rawData;

private:
    std::string name;
};

}  // namespace QueloHospitalMobile::Container
