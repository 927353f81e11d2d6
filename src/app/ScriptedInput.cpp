/*
 * Turns a JSON text of timed input steps into a list sorted by frame, and plays the due steps into
 * an input simulator. Reading first cuts the text into its top-level elements, then parses and
 * checks them one by one, so an error can name the line where its step starts. Playing keeps no
 * position: the caller passes the frame number, and steps of a frame it passes by are not played
 * later. Objects named by a tap are searched for in the scene as it stands at that moment, so a
 * wrong name shows only when its frame comes.
 */
#include "app/ScriptedInput.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/json/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

namespace Quelo {

namespace {

using Json = Engine::JsonValue;
using Kind = ScriptedInput::Step::Kind;

constexpr std::string_view kCloneSuffix = "(Clone)";

int LineAt(std::string_view text, std::size_t offset) {
    return 1 +
           static_cast<int>(std::count(
               text.begin(),
               text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
}

/// Where each element of the top-level list starts and ends, found by bracket depth outside
/// strings; a text that is no list, or whose brackets do not close, fails.
std::vector<std::pair<std::size_t, std::size_t>> Elements(std::string_view text,
                                                          const std::string& source) {
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || text[i] != '[') {
        throw ScriptedInput::Error(
            source + ": line " + std::to_string(LineAt(text, i == std::string_view::npos ? 0 : i)) +
            ": expected a list of steps");
    }
    std::vector<std::pair<std::size_t, std::size_t>> out;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // npos means that no element is open; otherwise this is the offset of the open element's first
    // character.
    std::size_t start = std::string_view::npos;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and the brackets behind it stay uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            if (depth == 1 && start == std::string_view::npos) {
                start = i;
            }
        } else if (c == '[' || c == '{') {
            if (depth == 1 && start == std::string_view::npos) {
                start = i;
            }
            ++depth;
            // The outer list is depth 1, so 64 levels pass and the bracket that opens a 65th
            // fails.
            if (depth > 64) {
                throw ScriptedInput::Error(source + ": line " + std::to_string(LineAt(text, i)) +
                                           ": nested too deeply");
            }
        } else if (c == ']' || c == '}') {
            --depth;
            // A closing brace back at depth 1 ends an object, with the brace inside the range. In
            // [{"a":1}, 5] this gives 1 to 8 for the object; the 5 is closed by the list's end as
            // 10 to 11. A nested list is not ended here but at the next comma or the end.
            if (depth == 1 && start != std::string_view::npos && c == '}') {
                out.emplace_back(start, i + 1);
                start = std::string_view::npos;
            } else if (depth == 0) {
                // Numbers, strings and nested lists have no closing brace of their own, so the
                // last element may still be open when the list ends.
                if (start != std::string_view::npos) {
                    out.emplace_back(start, i);
                }
                const std::size_t rest = text.find_first_not_of(" \t\r\n", i + 1);
                if (rest != std::string_view::npos) {
                    throw ScriptedInput::Error(source + ": line " +
                                               std::to_string(LineAt(text, rest)) +
                                               ": text after the list");
                }
                return out;
            } else if (depth < 0) {
                break;
            }
        } else if (c == ',' && depth == 1) {
            // After an object the element is already closed, and its comma adds nothing.
            if (start != std::string_view::npos) {
                out.emplace_back(start, i);
                start = std::string_view::npos;
            }
        } else if (depth == 1 && start == std::string_view::npos && c != ' ' && c != '\t' &&
                   c != '\r' && c != '\n') {
            start = i;
        }
    }
    // Reached when the text runs out with a bracket or a string still open, so the error names the
    // last line.
    throw ScriptedInput::Error(source + ": line " + std::to_string(LineAt(text, text.size())) +
                               ": the list does not close");
}

// Both ends of 0..1 are allowed. The finite test is needed beside the range test because NaN
// compares false with either bound and would pass it.
Engine::Vector2 Fraction(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ScriptedInput::Error(where + ": expected [fx, fy]");
    }
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > 1 || y < 0 || y > 1) {
        throw ScriptedInput::Error(where + ": fractions of the screen lie within 0..1");
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Names are case-sensitive. The prefix is taken off once and kept as the flag: "Shift+C" becomes
// "C" with shift set, and "C" is then A plus 2. "Shift+Shift+C" leaves "Shift+C", which matches no
// name and fails.
std::pair<Engine::KeyCode, bool> KeyNamed(std::string name, const std::string& where) {
    bool shift = false;
    if (name.rfind("Shift+", 0) == 0) {
        shift = true;
        name = name.substr(6);
    }
    static constexpr std::pair<std::string_view, Engine::KeyCode> kNamed[] = {
        {"Escape", Engine::KeyCode::Escape},       {"Return", Engine::KeyCode::Return},
        {"Backspace", Engine::KeyCode::Backspace}, {"Tab", Engine::KeyCode::Tab},
        {"Space", Engine::KeyCode::Space},         {"Delete", Engine::KeyCode::Delete},
        {"Left", Engine::KeyCode::LeftArrow},      {"Right", Engine::KeyCode::RightArrow},
        {"Up", Engine::KeyCode::UpArrow},          {"Down", Engine::KeyCode::DownArrow}};
    for (const auto& [text, key] : kNamed) {
        if (text == name) {
            return {key, shift};
        }
    }
    // The offset from A works only while the key codes of the letters are consecutive; the digits
    // below rely on the same from Alpha0.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return {
            static_cast<Engine::KeyCode>(static_cast<int>(Engine::KeyCode::A) + (name[0] - 'A')),
            shift};
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return {static_cast<Engine::KeyCode>(static_cast<int>(Engine::KeyCode::Alpha0) +
                                             (name[0] - '0')),
                shift};
    }
    throw ScriptedInput::Error(where + ": no key is named \"" + name + "\"");
}

// Checks one parsed element and fills a step from it. The members may come in any order, since the
// action and the optional "frames" are stored in separate fields.
ScriptedInput::Step ReadStep(const Json& value, const std::string& where, int line) {
    if (!value.is_object()) {
        throw ScriptedInput::Error(where + ": a step is an object");
    }
    ScriptedInput::Step step;
    step.line = line;
    const auto frame = value.find("frame");
    if (frame == value.end() || !frame->is_number_integer() || frame->get<long long>() < 1) {
        throw ScriptedInput::Error(where + ": \"frame\" is a whole number from 1");
    }
    step.frame = frame->get<long long>();
    // Counts the members that name an action, so that a step with none or with two is refused
    // after the loop instead of the last one winning.
    int actions = 0;
    for (const auto& [key, member] : value.items()) {
        if (key == "frame") {
            continue;
        }
        if (key == "tap") {
            ++actions;
            if (member.is_string()) {
                step.kind = Kind::TapObject;
                step.object = member.get<std::string>();
                if (step.object.empty()) {
                    throw ScriptedInput::Error(where + ": a tap names an object");
                }
            } else {
                step.kind = Kind::TapAt;
                step.from = Fraction(member, where);
            }
        } else if (key == "drag") {
            ++actions;
            if (!member.is_array() || member.size() != 2) {
                throw ScriptedInput::Error(where + ": expected \"drag\": [[fx, fy], [fx, fy]]");
            }
            step.kind = Kind::Drag;
            step.from = Fraction(member[0], where);
            step.to = Fraction(member[1], where);
        } else if (key == "key") {
            ++actions;
            if (!member.is_string()) {
                throw ScriptedInput::Error(where + ": \"key\" is a key name");
            }
            step.kind = Kind::Key;
            std::tie(step.key, step.shift) = KeyNamed(member.get<std::string>(), where);
        } else if (key == "wheel") {
            ++actions;
            // The type is tested before the value is fetched, so a wrong type ends in this message
            // and not in the JSON library's own exception. The range is tested on the wide
            // integer, before the value is narrowed to int.
            if (!member.is_number_integer() || member.get<long long>() == 0 ||
                member.get<long long>() < -20 || member.get<long long>() > 20) {
                throw ScriptedInput::Error(where +
                                           ": \"wheel\" is a whole number of notches "
                                           "from -20 to 20, not 0");
            }
            step.kind = Kind::Wheel;
            step.notches = member.get<int>();
        } else if (key == "frames") {
            // Not counted as an action, since it stands beside one. Only a drag uses the value
            // when played; without this member it stays 1.
            if (!member.is_number_integer() || member.get<long long>() < 1 ||
                member.get<long long>() > 600) {
                throw ScriptedInput::Error(where + ": \"frames\" is a whole number from 1 to 600");
            }
            step.frames = member.get<int>();
        } else {
            // A misspelt member stops the reading here, where ignoring it would play a different
            // step from the one written.
            throw ScriptedInput::Error(where + ": unknown member \"" + key + "\"");
        }
    }
    if (actions != 1) {
        throw ScriptedInput::Error(
            where + ": a step holds one of \"tap\", \"drag\", \"key\" and \"wheel\"");
    }
    return step;
}

// On a screen of 1000 by 500, [0.25, 0.2] becomes (250, 400). The size is read when the step is
// played, so the same script fits other screen sizes.
Engine::Vector2 ToScreen(Engine::Vector2 fraction) {
    // Input positions count from the bottom left, the script's fractions from the top left.
    return {fraction.x * static_cast<float>(Engine::Screen::Width()),
            (1.0f - fraction.y) * static_cast<float>(Engine::Screen::Height())};
}

// Takes off one suffix only, so "Room(Clone)(Clone)" becomes "Room(Clone)". The result is a view
// into the caller's text and must not outlive it.
std::string_view WithoutClone(std::string_view name) {
    if (name.size() >= kCloneSuffix.size() &&
        name.substr(name.size() - kCloneSuffix.size()) == kCloneSuffix) {
        name.remove_suffix(kCloneSuffix.size());
    }
    return name;
}

// Searches depth first: an object is tested before its children, and a child's whole branch before
// the next child. An inactive object hides everything below it, even a match.
const Engine::SceneObject* FindActive(const Engine::SceneObject& root, std::string_view name) {
    if (!root.ActiveInHierarchy()) {
        return nullptr;
    }
    if (WithoutClone(root.Name()) == name) {
        return &root;
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (const auto* found = FindActive(root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

/// The active object at a scene path (names from a top-level object down, joined by " > ",
/// "(Clone)" ignored); where several objects share a name, the first branch that leads on.
const Engine::SceneObject* FindActivePath(const Engine::SceneObject& node,
                                          const std::vector<std::string_view>& names,
                                          std::size_t at) {
    if (!node.ActiveInHierarchy() || WithoutClone(node.Name()) != names[at]) {
        return nullptr;
    }
    if (at + 1 == names.size()) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        // A null result only rules out this child's branch. With two siblings named "HUD", a path
        // that breaks off in the first is tried again in the second.
        if (const auto* found = FindActivePath(node.GetChild(i), names, at + 1)) {
            return found;
        }
    }
    return nullptr;
}

// "UI > HUD > btn_Rooms" gives three names. The list holds at least one name, even for a path
// without a separator, which the path search needs because it reads its first entry unchecked. The
// names are views into the path, so the path must stay alive while they are used.
std::vector<std::string_view> PathNames(std::string_view path) {
    constexpr std::string_view kSeparator = " > ";
    std::vector<std::string_view> names;
    for (std::size_t from = 0;;) {
        const std::size_t to = path.find(kSeparator, from);
        // For the last name the length comes out far too large, and substr cuts it at the end of
        // the path.
        names.push_back(WithoutClone(path.substr(from, to - from)));
        if (to == std::string_view::npos) {
            return names;
        }
        from = to + kSeparator.size();
    }
}

/// Whether the object belongs to a canvas that stands in the world (a room's overlay, a
/// character's pins) rather than over the screen: the outermost canvas above it decides.
bool OnWorldCanvas(const Engine::SceneObject& object) {
    // Overwritten by each canvas met on the way up, so the one nearest the root remains. An object
    // with no canvas above or on it counts as not in the world.
    const Engine::Canvas* outermost = nullptr;
    for (const Engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->GetComponent<Engine::Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost != nullptr && outermost->Mode() == Engine::Canvas::RenderMode::WorldSpace;
}

/// World points to the screen as the interface's taps see them: the projection the interface was
/// given, else the main camera's; none without either.
std::function<Engine::Vector3(Engine::Vector3)> WorldProjection() {
    if (const auto& given = Engine::EventSystem::WorldToScreen()) {
        return given;
    }
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        // The camera is captured as a plain pointer, so the projection must not be kept beyond the
        // camera's life; Play uses it up within one step.
        return [camera](Engine::Vector3 p) { return camera->WorldToScreenPoint(p); };
    }
    // Becomes an empty function, which the caller tests as false.
    return nullptr;
}

}  // namespace

// The first bad step throws, so a caller gets a whole script or none.
ScriptedInput ScriptedInput::Read(std::string_view text, std::string_view source) {
    ScriptedInput script;
    script.source = std::string(source);
    for (const auto& [begin, end] : Elements(text, script.source)) {
        const int line = LineAt(text, begin);
        const std::string where = script.source + ": line " + std::to_string(line);
        Json value;
        try {
            value = Json::parse(text.substr(begin, end - begin));
        } catch (const Json::exception&) {
            throw Error(where + ": this step is not JSON");
        }
        script.steps.push_back(ReadStep(value, where, line));
    }
    // Steps of the same frame keep their order in the text: frames 5, 2, 5 become 2, then the
    // first 5, then the second. The line was stored in the step beforehand, so errors at play time
    // still point to the right place.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

ScriptedInput ScriptedInput::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw Error(file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Read(text.str(), file.string());
}

// Plays the steps whose frame equals the given one, so a second call with the same number plays
// them again. When a tap fails, the steps before it have already reached the simulator and the
// later ones of that frame are left out.
void ScriptedInput::Play(long long frame, Engine::InputSimulator& hand,
                         const Engine::Scene& scene) const {
    for (const auto& step : steps) {
        if (step.frame != frame) {
            continue;
        }
        switch (step.kind) {
            case Kind::TapAt:
                hand.Click(ToScreen(step.from));
                break;
            case Kind::TapObject: {
                std::vector<Engine::SceneObject*> roots;
                scene.GetRootObjects(roots);
                const Engine::SceneObject* found = nullptr;
                // The separator alone decides the kind of search: with it the first name must be a
                // root object, without it the name may sit at any depth.
                const bool isPath = step.object.find(" > ") != std::string::npos;
                const std::vector<std::string_view> names =
                    isPath ? PathNames(step.object) : std::vector<std::string_view>{};
                for (const auto* root : roots) {
                    found =
                        isPath ? FindActivePath(*root, names, 0) : FindActive(*root, step.object);
                    if (found != nullptr) {
                        break;
                    }
                }
                const auto fault = [&](const std::string& what) {
                    return Error(source + ": line " + std::to_string(step.line) + ": frame " +
                                 std::to_string(frame) + ": " + what);
                };
                const auto* rect =
                    found != nullptr ? found->GetComponent<Engine::RectTransform>() : nullptr;
                const auto* box =
                    found != nullptr ? found->GetComponent<Engine::BoxCollider>() : nullptr;
                // An object that was found but has neither a rectangle nor a box gives no point to
                // tap, and is reported just like a missing one.
                if (rect == nullptr && box == nullptr) {
                    throw fault("no active object \"" + step.object + "\" on the screen to tap");
                }
                std::function<Engine::Vector3(Engine::Vector3)> project;
                // A rectangle on a screen canvas skips the projection, so such taps work without a
                // camera. The missing rectangle is tested first because a box collider is placed
                // in the world whatever canvas lies above it.
                if (rect == nullptr || OnWorldCanvas(*found)) {
                    project = WorldProjection();
                    if (!project) {
                        throw fault("\"" + step.object +
                                    "\" stands in the world, and no camera shows it");
                    }
                }
                Engine::Vector2 centre;
                // The rectangle wins when an object has both.
                if (rect != nullptr) {
                    const auto c =
                        Engine::UiGeometry::ScreenCorners(*rect, project ? &project : nullptr);
                    // Corners 0 and 2 are taken as a diagonal, whose middle is the centre: (100,
                    // 50) and (300, 90) give (200, 70).
                    centre = {(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f};
                } else {
                    // A room or a character: the middle of the box the taps are cast against.
                    centre = project(found->GetTransform().TransformPoint(box->Center())).XY();
                }
                // A centre exactly on the edge still counts as on the screen.
                if (centre.x < 0.0f || centre.y < 0.0f ||
                    centre.x > static_cast<float>(Engine::Screen::Width()) ||
                    centre.y > static_cast<float>(Engine::Screen::Height())) {
                    throw fault("\"" + step.object + "\" is off the screen");
                }
                hand.Click(centre);
                break;
            }
            case Kind::Drag:
                hand.MouseDrag(ToScreen(step.from), ToScreen(step.to), step.frames);
                break;
            case Kind::Key:
                hand.PressKey(step.key, 1, step.shift);
                break;
            case Kind::Wheel:
                // The notches are handed over one by one with only their sign: -3 becomes three
                // scrolls of -1.
                for (int i = 0; i < std::abs(step.notches); ++i) {
                    hand.Scroll(step.notches > 0 ? 1.0f : -1.0f);
                }
                break;
        }
    }
}

}  // namespace Quelo
