// The widget base's sizes, the animation-event names and the process-listening widget.
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "hospital/processes/Process.h"
#include "ui/TransitionEvents.h"
#include "ui/base/ProcessListenerUserInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::UI::ProcessListenerUserInterface;
using QueloHospitalMobile::UI::TransitionEvents;

// The smallest process that can be created: it only supplies the name the base class asks for.
class PlainProcess final : public Process {
public:
    [[nodiscard]] std::string_view ClassName() const override { return "PlainProcess"; }
};

/// Follows each process's `Started` and writes what it is asked to the journal.
class Widget final : public ProcessListenerUserInterface {
public:
    // Has to be set before the first process is attached, because `ListenTo` writes to it
    // unchecked. The size test attaches none and leaves it null.
    std::vector<std::string>* journal = nullptr;
    bool throwOnListen = false;
    int started = 0;

protected:
    void ListenTo(Process& process, bool listen) override {
        journal->push_back((listen ? "listen " : "leave ") + std::to_string(process.Id()));
        if (listen) {
            // `Keep` files the connection under its process, and leaving that process drops it. It
            // comes before the throw on purpose: the failing case then has something already kept
            // that the base class must discard.
            Keep(process, process.Started.Add([this](Process&) { ++started; }));
            if (throwOnListen) {
                throw std::runtime_error("no panel");
            }
        }
    }
};

std::shared_ptr<PlainProcess> Numbered(int id) {
    // The number is what the journal prints, so "leave 2" can be traced back to its process.
    auto p = std::make_shared<PlainProcess>();
    p->SetId(id);
    return p;
}

TEST(UIItem, ASideOfZeroIsDerivedByTheFitterFromTheOtherSide_Table) {
    using Mode = Engine::AspectRatioFitter::AspectMode;
    struct Case {
        Engine::Vector2 size;
        bool fitter;
        Mode mode;
        float ratio;
        float width, height;
    };
    // The ratio is width by height. With `WidthControlsHeight` the missing side is the known one
    // divided by it (120 / 2 = 60, 50 / 2 = 25), with `HeightControlsWidth` multiplied (120 * 2 =
    // 240, 50 * 2 = 100), whichever side is missing. Other modes, no fitter or two zeros leave the
    // zero, and two given sides stay as they are.
    const Case cases[] = {
        {{120, 0}, true, Mode::WidthControlsHeight, 2, 120, 60},
        {{120, 0}, true, Mode::HeightControlsWidth, 2, 120, 240},
        {{0, 50}, true, Mode::WidthControlsHeight, 2, 25, 50},
        {{0, 50}, true, Mode::HeightControlsWidth, 2, 100, 50},
        {{120, 0}, true, Mode::FitInParent, 2, 120, 0},
        {{120, 0}, false, Mode::None, 1, 120, 0},
        {{0, 0}, true, Mode::WidthControlsHeight, 2, 0, 0},
        {{80, 30}, true, Mode::WidthControlsHeight, 2, 80, 30},
    };
    QueloTest::SceneWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        SceneObject& o = SceneObject::Create("widget");
        o.AddComponent<Engine::RectTransform>().SetSizeDelta(c.size);
        if (c.fitter) {
            auto& fitter = o.AddComponent<Engine::AspectRatioFitter>();
            fitter.aspectMode = c.mode;
            fitter.aspectRatio = c.ratio;
            // The fitter would lay the rectangle out itself; the widget reads it as it is.
            o.GetComponent<Engine::RectTransform>()->SetSizeDelta(c.size);
        }
        const auto& widget = o.AddComponent<Widget>();
        EXPECT_FLOAT_EQ(widget.Width(), c.width);
        EXPECT_FLOAT_EQ(widget.Height(), c.height);
        // Removed at once, so each row of the table works on a single object of its own.
        Engine::DestroyImmediate(&o);
    }
}

TEST(TransitionEvents, OnlyTheExactNamesAreEvents) {
    EXPECT_EQ(TransitionEvents::getEnumValue("OutEnd"), TransitionEvents::Events::OutEnd);
    EXPECT_EQ(TransitionEvents::getEnumValue("InStart"), TransitionEvents::Events::InStart);
    // Wrong case, nothing at all and a trailing blank: the name is compared as it stands, neither
    // trimmed nor folded.
    for (const char* key : {"outend", "", "OutEnd "}) {
        try {
            (void)TransitionEvents::getEnumValue(key);
            ADD_FAILURE() << key;
        } catch (const std::runtime_error& e) {
            // The message ends with the key unchanged, so for the empty key it stops after the
            // blank.
            EXPECT_EQ(std::string(e.what()), std::string("No Action found ") + key);
        }
    }
}

TEST(ProcessListenerUserInterface, AttachDetachAndDestroy) {
    QueloTest::SceneWorld world;
    std::vector<std::string> journal;
    auto one = Numbered(1);
    auto two = Numbered(2);
    auto three = Numbered(3);
    SceneObject& o = SceneObject::Create("pin");
    auto& widget = o.AddComponent<Widget>();
    widget.journal = &journal;

    // The second attach must not add another handler, and detaching a process that was not
    // attached must do nothing. The first shows below, where one raise counts once; both show in
    // the list, which holds each process once in attaching order.
    widget.AttachTo(*one);
    widget.AttachTo(*one);
    widget.DetachFrom(*two);
    widget.AttachTo(*two);
    widget.AttachTo(*three);
    EXPECT_TRUE(widget.IsAttachedTo(*two));
    EXPECT_EQ(widget.GetProcesses(), (std::vector<Process*>{one.get(), two.get(), three.get()}));

    // Leaving a process ends what was kept for it, and only that.
    widget.DetachFrom(*two);
    one->Started.Raise(*one);
    two->Started.Raise(*two);
    EXPECT_EQ(widget.started, 1);

    // A failing set-up leaves nothing attached and nothing listening.
    widget.throwOnListen = true;
    // The exception reaches the caller. By then the handler was already kept, so the raise that
    // follows checks that it was dropped and the count stays at 1.
    EXPECT_THROW(widget.AttachTo(*two), std::runtime_error);
    widget.throwOnListen = false;
    EXPECT_FALSE(widget.IsAttachedTo(*two));
    two->Started.Raise(*two);
    EXPECT_EQ(widget.started, 1);

    // Destroyed: it leaves the processes still there in attaching order, skipping one gone.
    widget.AttachTo(*two);
    // The widget does not keep its processes alive: dropping the test's pointer ends this one
    // while it is still attached. The second process was attached anew after it, so the order left
    // is one, then two.
    three.reset();
    // Clears the lines written so far, so that only those of the destruction are compared.
    journal.clear();
    Engine::DestroyImmediate(&o);
    EXPECT_EQ(journal, (std::vector<std::string>{"leave 1", "leave 2"}));
    // Nothing it kept outlives it (a handler left behind would run on freed memory here).
    one->Started.Raise(*one);
}

}  // namespace
