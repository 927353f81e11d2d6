#pragma once

#include "engine/events/Connection.h"
#include "foundation/modules/Core/IModule.h"
#include "foundation/modules/Core/TypeNames.h"
#include "foundation/modules/ExceptionHandler/ExceptionMessage.h"
#include "foundation/modules/ExceptionHandler/GraylogReport.h"

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Orvane::Modules::ExceptionHandler {

/// Called with each handled message, on the main thread.
using ExceptionCallback = std::function<void(const ExceptionMessage& message)>;

/// The crash reporter: turns the error and exception lines of the log into messages, handles
/// them one at a time and reports the critical ones.
class IExceptionHandlerModule : public virtual Core::IModule {
public:
    /// Subscribes to `Callback`; keep the connection as long as it should be called.
    [[nodiscard]] virtual Engine::Connection AddCallback(ExceptionCallback callback) = 0;
    virtual void RemoveCallback(Engine::Connection& connection) = 0;

    /// Ends the handling of the current message and starts the next waiting one.
    virtual void HandleNextException() = 0;

    /// Marks an exception type as harmless: its messages are passed on but never written or
    /// reported. Types that are not exceptions are ignored.
    template <class E>
    void AddToHarmless() {
        if constexpr (std::is_base_of_v<std::exception, E>) {
            AddHarmlessTypeName(Core::SimpleTypeName(typeid(E)));
        }
    }
    /// The same by the type's simple name, as log lines carry it.
    virtual void AddHarmlessTypeName(const std::string& simpleName) = 0;

    /// Reports are sent only while settings are set.
    virtual void UseGraylog(GraylogSettings settings) = 0;
};

}  // namespace Orvane::Modules::ExceptionHandler
