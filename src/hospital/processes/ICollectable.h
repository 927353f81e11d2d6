#pragma once

#include "engine/events/Event.h"

namespace QueloHospitalMobile::Processes {

class ICollectable;

/// Handlers receive the collected process.
using CollectableCallback = Engine::Event<ICollectable&>;

/// A process whose result is handed over once, after it has ended.
class ICollectable {
public:
    virtual ~ICollectable() = default;

    CollectableCallback Collected;

    [[nodiscard]] virtual bool IsCollected() const = 0;
    [[nodiscard]] virtual bool CanBeCollected() const = 0;
    virtual void Collect() = 0;
};

}  // namespace QueloHospitalMobile::Processes
