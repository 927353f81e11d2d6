#pragma once

#include "engine/events/Connection.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The room widgets that change when a character's placing starts: the add-patient button, the
/// doctor's widget and the idle marker give way, the assign information panels show (and their
/// details rows give way). Each settles its own state and names the objects it hides or shows;
/// then all of them change in two activation walks over every room rather than a walk each.
class AssignModeWidgets {
public:
    /// What the widgets name at a start.
    class Start {
    public:
        void Hide(Engine::SceneObject& object) { hiding.push_back(&object); }
        void Show(Engine::SceneObject& object) { showing.push_back(&object); }

    private:
        friend class AssignModeWidgets;
        std::vector<Engine::SceneObject*> hiding;
        std::vector<Engine::SceneObject*> showing;
    };

    class Widget {
    public:
        /// Takes the state of assign mode and names what to hide and show.
        virtual void OnAssignStart(Start& start) = 0;

    protected:
        Widget() = default;
        /// A widget freed without its destroy step (its object went at once) leaves the list
        /// too.
        ~Widget();
        Widget(const Widget&) = delete;
        Widget& operator=(const Widget&) = delete;
    };

    static AssignModeWidgets& Instance();
    /// The registry if one is made, else nullptr (a widget destroyed after the game's
    /// teardown makes none).
    static AssignModeWidgets* Find();

    void Register(Widget& widget);
    void Unregister(Widget& widget);
    [[nodiscard]] std::size_t Count() const { return widgets.size(); }
    /// How many starts the widgets have taken (counted as each begins): what the widgets of one
    /// start work out alike is told apart from an earlier start's by it.
    [[nodiscard]] std::uint64_t Starts() const { return starts; }

    AssignModeWidgets();
    AssignModeWidgets(const AssignModeWidgets&) = delete;
    AssignModeWidgets& operator=(const AssignModeWidgets&) = delete;

private:
    void OnAssignEnabled();

    std::vector<Widget*> widgets;
    std::uint64_t starts = 0;
    /// The objects of the start under way (kept to reuse their storage).
    Start start;
    Engine::Connection connection;
};

}  // namespace QueloHospitalMobile::Hospital::UI
