#pragma once

#include "engine/core/Component.h"
#include "engine/events/Connection.h"

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tutorial {

/// Tells a tutorial part when game objects appear while a tutorial runs: a character is
/// created or ends a walk, a pin is created, a medicine widget gets its final name. It relays
/// each such event to the stored callbacks that take that kind of object, optionally going
/// after its first relay, and goes when the tutorial ends.
class TutorialEventMediator : public Engine::Component {
public:
    class TutorialAnchorException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// The stored values at the moment of a relay.
    class TutorialAnchorArgs {
    public:
        explicit TutorialAnchorArgs(std::vector<std::any> values) : values(std::move(values)) {}
        /// The first stored value of type T, or none.
        template <class T>
        [[nodiscard]] const T* GetValue() const {
            for (const auto& v : values) {
                if (const T* found = std::any_cast<T>(&v)) {
                    return found;
                }
            }
            return nullptr;
        }
        template <class T>
        [[nodiscard]] std::vector<const T*> GetValues() const {
            std::vector<const T*> found;
            for (const auto& v : values) {
                if (const T* one = std::any_cast<T>(&v)) {
                    found.push_back(one);
                }
            }
            return found;
        }
        /// Calls every stored callback that takes exactly these arguments, in order.
        template <class... Args>
        void InvokeAll(Args*... args) const {
            for (const auto& v : values) {
                if (const auto* f = std::any_cast<std::function<void(Args * ...)>>(&v)) {
                    (*f)(args...);
                }
            }
        }

    private:
        std::vector<std::any> values;
    };

    /// Replaces any relay on the object with a new one. A missing object raises
    /// TutorialAnchorException.
    static TutorialEventMediator& CreateOn(Engine::SceneObject* object);
    static TutorialEventMediator& CreateOn(Engine::Component* component);

    template <class T>
    void AddArg(T value) {
        tutorialArgumentValues.emplace_back(std::move(value));
    }

    /// Relays to the callbacks that take exactly these arguments.
    template <class... Args>
    void Invoke(Args*... args) {
        if (IsLoggingEnabled) {
            Log(Describe(args...));
        }
        TutorialAnchorArgs(tutorialArgumentValues).InvokeAll(args...);
        if (ShallBeDestroyedAfterInvoke) {
            DestroySelf();
        }
    }

    bool ShallBeDestroyedAfterInvoke = false;
    static inline bool IsLoggingEnabled = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    template <class... Args>
    static std::string Describe(Args*... args) {
        std::string text;
        ((text += (text.empty() ? "" : ", ") + std::string(args != nullptr ? "object" : "null")),
         ...);
        return text;
    }
    void Log(const std::string& arguments) const;
    void DestroySelf();

    std::vector<std::any> tutorialArgumentValues;
    std::vector<Engine::Connection> connections;
    bool destroying = false;
};

}  // namespace Tutorial
