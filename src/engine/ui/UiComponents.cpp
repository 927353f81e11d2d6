/*
 * Tells the component registry the scene-file name of each UI component and the members that can
 * be set on it, and hooks the drawing of canvases into the renderer's overlays. A Setter runs a
 * JSON value through a converter such as Number, Named or TextValue and hands the result to the
 * component, while a Field binds a member directly. The converters defined here throw
 * std::invalid_argument for a value of the wrong form. Two templates add the members shared by
 * graphics and by layout groups.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/JsonValues.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

using Json = ComponentRegistry::Json;
using JsonValues::Boolean;
using JsonValues::Colour;
using JsonValues::Number;
using JsonValues::Vec2;

// Accepts a JSON string only: the number 5 is refused rather than turned into "5".
std::string TextValue(const Json& v) {
    if (!v.is_string()) {
        throw std::invalid_argument("expected a text");
    }
    return v.get<std::string>();
}

// Tests how the number is held, not its value: 3 passes, but 3.0 is read as a floating-point
// number and refused.
int WholeNumber(const Json& v) {
    if (!v.is_number_integer()) {
        throw std::invalid_argument("expected a whole number");
    }
    return v.get<int>();
}

/// An enum by its name in a scene file.
template <class E, std::size_t N>
E Named(const Json& v, const std::pair<const char*, E> (&names)[N]) {
    // The match is exact, case included, so "elastic" does not find "Elastic". N is deduced from
    // the table, which may therefore grow without a change here.
    const std::string text = TextValue(v);
    for (const auto& [name, value] : names) {
        if (text == name) {
            return value;
        }
    }
    // Lists the accepted names in table order, so the message reads like "expected one of
    // Unrestricted, Elastic, Clamped".
    std::string known;
    for (const auto& [name, value] : names) {
        known += known.empty() ? "" : ", ";
        known += name;
    }
    throw std::invalid_argument("expected one of " + known);
}

// Adds the members that Image and Text have in common. The builder comes by reference, so the
// caller can go on adding the type's own members to it.
template <class T>
void GraphicMembers(ComponentRegistry::TypeBuilder<T>& b) {
    b.Setter("color", [](T& g, const Json& v) { g.SetColor(Colour(v)); })
        .Setter("raycastTarget", [](T& g, const Json& v) { g.SetRaycastTarget(Boolean(v)); })
        .Setter("material", [](T& g, const Json& v) {
            // A resource path; the material is shared with every graphic naming it.
            const std::string path = TextValue(v);
            std::shared_ptr<Material> m;
            // Turns the renderer's exception into the type the converters above throw, keeping its
            // message, so a failed load is reported like any other bad value.
            try {
                m = Material::Load(path);
            } catch (const RenderException& e) {
                throw std::invalid_argument(e.what());
            }
            // A null result is refused as well, so SetMaterial is not reached with an empty
            // pointer when the path leads nowhere.
            if (!m) {
                throw std::invalid_argument("no material at \"" + path + "\"");
            }
            g.SetMaterial(std::move(m));
        });
}

// Adds the members that the horizontal and vertical groups have in common. They are stored
// straight into public fields, and no setter reads another's field, so their order does not
// matter.
template <class T>
void LayoutGroupMembers(ComponentRegistry::TypeBuilder<T>& b) {
    // Static, because the childAlignment lambda captures nothing yet passes the table by reference
    // to Named; a plain local would need a capture.
    static constexpr std::pair<const char*, LayoutGroup::Alignment> kAlign[] = {
        {"UpperLeft", LayoutGroup::Alignment::UpperLeft},
        {"UpperCenter", LayoutGroup::Alignment::UpperCenter},
        {"UpperRight", LayoutGroup::Alignment::UpperRight},
        {"MiddleLeft", LayoutGroup::Alignment::MiddleLeft},
        {"MiddleCenter", LayoutGroup::Alignment::MiddleCenter},
        {"MiddleRight", LayoutGroup::Alignment::MiddleRight},
        {"LowerLeft", LayoutGroup::Alignment::LowerLeft},
        {"LowerCenter", LayoutGroup::Alignment::LowerCenter},
        {"LowerRight", LayoutGroup::Alignment::LowerRight},
    };
    b.Setter("padding",
             [](T& g, const Json& v) {
                 // [left, right, top, bottom]
                 if (!v.is_array() || v.size() != 4) {
                     throw std::invalid_argument("expected [left, right, top, bottom]");
                 }
                 // The order differs from an image's border: [10, 20, 5, 0] means 10 left, 20
                 // right, 5 top and 0 bottom.
                 g.padding = {Number(v[0]), Number(v[1]), Number(v[2]), Number(v[3])};
             })
        .Setter("spacing", [](T& g, const Json& v) { g.spacing = Number(v); })
        .Setter("childAlignment", [](T& g, const Json& v) { g.childAlignment = Named(v, kAlign); })
        .Setter("controlChildWidth", [](T& g, const Json& v) { g.controlChildWidth = Boolean(v); })
        .Setter("controlChildHeight",
                [](T& g, const Json& v) { g.controlChildHeight = Boolean(v); })
        .Setter("childForceExpandWidth",
                [](T& g, const Json& v) { g.childForceExpandWidth = Boolean(v); })
        .Setter("childForceExpandHeight",
                [](T& g, const Json& v) { g.childForceExpandHeight = Boolean(v); });
}

}  // namespace

// Must run before a scene that names these components is read. The strings are the scene format
// itself: renaming one means that files using the old name no longer match. A new enum value also
// needs a row in its table, or Named will refuse it.
void RegisterUiComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<RectTransform>("RectTransform")
        .Setter("anchorMin", [](RectTransform& t, const Json& v) { t.SetAnchorMin(Vec2(v)); })
        .Setter("anchorMax", [](RectTransform& t, const Json& v) { t.SetAnchorMax(Vec2(v)); })
        .Setter("pivot", [](RectTransform& t, const Json& v) { t.SetPivot(Vec2(v)); })
        .Setter("anchoredPosition",
                [](RectTransform& t, const Json& v) { t.SetAnchoredPosition(Vec2(v)); })
        .Setter("sizeDelta", [](RectTransform& t, const Json& v) { t.SetSizeDelta(Vec2(v)); });

    // This table and those below are static for the same reason as kAlign: lambdas without
    // captures hand them to Named by reference.
    static constexpr std::pair<const char*, Canvas::RenderMode> kModes[] = {
        {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
        {"WorldSpace", Canvas::RenderMode::WorldSpace},
    };
    // The sorting order must be a whole number, so 1.5 is an error instead of being cut to 1.
    r.Register<Canvas>("Canvas")
        .Setter("renderMode", [](Canvas& c, const Json& v) { c.SetMode(Named(v, kModes)); })
        .Setter("sortingOrder",
                [](Canvas& c, const Json& v) { c.SetSortingOrder(WholeNumber(v)); });

    static constexpr std::pair<const char*, CanvasScaler::ScaleMode> kScale[] = {
        {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
    };
    r.Register<CanvasScaler>("CanvasScaler")
        .Setter("uiScaleMode", [](CanvasScaler& s, const Json& v) { s.SetMode(Named(v, kScale)); })
        .Setter("referenceResolution",
                [](CanvasScaler& s, const Json& v) { s.SetReferenceResolution(Vec2(v)); })
        .Setter("matchWidthOrHeight",
                [](CanvasScaler& s, const Json& v) { s.SetMatchWidthOrHeight(Number(v)); })
        .Setter("scaleFactor", [](CanvasScaler& s, const Json& v) { s.SetScaleFactor(Number(v)); });

    // A control's IsInteractable asks the canvas groups as well as its own flag, so false here can
    // switch off controls whose own flag is true.
    r.Register<CanvasGroup>("CanvasGroup")
        .Setter("alpha", [](CanvasGroup& g, const Json& v) { g.SetAlpha(Number(v)); })
        .Setter("interactable",
                [](CanvasGroup& g, const Json& v) { g.SetInteractable(Boolean(v)); })
        .Setter("blocksRaycasts",
                [](CanvasGroup& g, const Json& v) { g.SetBlocksRaycasts(Boolean(v)); })
        .Setter("ignoreParentGroups",
                [](CanvasGroup& g, const Json& v) { g.SetIgnoreParentGroups(Boolean(v)); });

    static constexpr std::pair<const char*, Image::Type> kTypes[] = {
        {"Simple", Image::Type::Simple},
        {"Filled", Image::Type::Filled},
        {"Sliced", Image::Type::Sliced}};
    static constexpr std::pair<const char*, Image::FillMethod> kFills[] = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial360", Image::FillMethod::Radial360}};
    // The builder is kept in a variable so that the shared graphic members and the image's own can
    // both be added to it.
    auto image = r.Register<Image>("Image");
    GraphicMembers(image);
    // "type" names the component itself in a scene file, so the image's own type is "imageType".
    image.Setter("imageType", [](Image& i, const Json& v) { i.SetType(Named(v, kTypes)); })
        .Setter("fillMethod", [](Image& i, const Json& v) { i.SetFillMethod(Named(v, kFills)); })
        .Setter("fillAmount", [](Image& i, const Json& v) { i.SetFillAmount(Number(v)); })
        .Setter("fillFromEnd", [](Image& i, const Json& v) { i.SetFillFromEnd(Boolean(v)); })
        .Setter("preserveAspect", [](Image& i, const Json& v) { i.SetPreserveAspect(Boolean(v)); })
        .Setter("sprite",
                [](Image& i, const Json& v) {
                    const std::string path = TextValue(v);
                    auto sprite = Sprite::Load(path);
                    // Throws before SetSprite, so an image whose new sprite cannot be found keeps
                    // the one it had.
                    if (!sprite) {
                        throw std::runtime_error("no sprite at \"" + path + "\"");
                    }
                    // If this image is the target of a Selectable that has no normal sprite yet,
                    // RefreshState adopts this sprite as the normal one.
                    i.SetSprite(std::move(sprite));
                })
        .Setter("border", [](Image& i, const Json& v) {
            // Left, bottom, right, top in the picture's pixels.
            if (!v.is_array() || v.size() != 4) {
                throw std::invalid_argument("expected [left, bottom, right, top]");
            }
            // The components of the vector follow the file's order: [8, 4, 8, 6] puts 4 at the
            // bottom and 6 at the top.
            i.SetBorder(Vector4(Number(v[0]), Number(v[1]), Number(v[2]), Number(v[3])));
        });

    // The names equal those of the layout groups, but the enum is another type, so it needs its
    // own table. Rows here may be reordered freely; the enum itself may not, since Text::Draw
    // computes with its values.
    static constexpr std::pair<const char*, Text::Alignment> kTextAlign[] = {
        {"UpperLeft", Text::Alignment::UpperLeft},
        {"UpperCenter", Text::Alignment::UpperCenter},
        {"UpperRight", Text::Alignment::UpperRight},
        {"MiddleLeft", Text::Alignment::MiddleLeft},
        {"MiddleCenter", Text::Alignment::MiddleCenter},
        {"MiddleRight", Text::Alignment::MiddleRight},
        {"LowerLeft", Text::Alignment::LowerLeft},
        {"LowerCenter", Text::Alignment::LowerCenter},
        {"LowerRight", Text::Alignment::LowerRight},
    };
    auto text = r.Register<Text>("Text");
    GraphicMembers(text);
    // The text, size and wrap setters each mark the cached lines as stale, so these members may be
    // applied in any order. A font size of 0 or less is raised to 1 by SetFontSize.
    text.Setter("text", [](Text& t, const Json& v) { t.SetText(TextValue(v)); })
        .Setter("fontSize", [](Text& t, const Json& v) { t.SetFontSize(WholeNumber(v)); })
        .Setter("alignment", [](Text& t, const Json& v) { t.SetAlignment(Named(v, kTextAlign)); })
        .Setter("wrap", [](Text& t, const Json& v) { t.SetWrap(Boolean(v)); })
        .Setter("lineSpacing", [](Text& t, const Json& v) { t.SetLineSpacing(Number(v)); });

    r.Register<Button>("Button").Setter(
        "interactable", [](Button& b, const Json& v) { b.SetInteractable(Boolean(v)); });
    // The starting state is set quietly, so reading a scene does not raise onValueChanged. The
    // check mark is only a path at this point; OnCreate looks it up, and SetCheckMark then applies
    // the state stored here.
    r.Register<Toggle>("Toggle")
        .Setter("interactable", [](Toggle& t, const Json& v) { t.SetInteractable(Boolean(v)); })
        .Setter("isOn", [](Toggle& t, const Json& v) { t.SetIsOnWithoutNotify(Boolean(v)); })
        .Field("checkMark", &Toggle::checkMarkPath);
    // A value is clamped to the range held at that moment: 5 becomes 1 while the range is still
    // the default 0..1. The range therefore has to be applied before the value. The value is set
    // quietly, but the range and whole-number setters raise onValueChanged if they alter it.
    r.Register<Slider>("Slider")
        .Setter("range",
                [](Slider& s, const Json& v) {
                    // The x of the pair is the minimum and the y the maximum, so (0, 10) gives a
                    // slider from 0 to 10.
                    const Vector2 range = Vec2(v);
                    s.SetRange(range.x, range.y);
                })
        .Setter("wholeNumbers", [](Slider& s, const Json& v) { s.SetWholeNumbers(Boolean(v)); })
        .Setter("value", [](Slider& s, const Json& v) { s.SetValueWithoutNotify(Number(v)); })
        .Field("fill", &Slider::fillPath)
        .Field("handle", &Slider::handlePath);
    static constexpr std::pair<const char*, Scrollbar::Direction> kDirections[] = {
        {"LeftToRight", Scrollbar::Direction::LeftToRight},
        {"BottomToTop", Scrollbar::Direction::BottomToTop}};
    // Value and size are each clamped to 0..1 without regard to the other, so their order is free.
    // Until OnCreate finds the handle by its path, UpdateVisuals has nothing to move;
    // SetHandleRect then places it from the stored values.
    r.Register<Scrollbar>("Scrollbar")
        .Setter("direction",
                [](Scrollbar& s, const Json& v) { s.SetDirection(Named(v, kDirections)); })
        .Setter("value", [](Scrollbar& s, const Json& v) { s.SetValueWithoutNotify(Number(v)); })
        .Setter("size", [](Scrollbar& s, const Json& v) { s.SetHandleSize(Number(v)); })
        .Field("handle", &Scrollbar::handlePath);
    static constexpr std::pair<const char*, ScrollRect::MovementType> kMovement[] = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped}};
    // Paths and flags are bound as plain fields, while the movement type needs Named to become an
    // enum and the numbers go through Number. All of them are public members without side effects
    // when written, so they can be applied in any order.
    r.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::contentPath)
        .Field("viewport", &ScrollRect::viewportPath)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbarPath)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbarPath)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Setter("movementType",
                [](ScrollRect& s, const Json& v) { s.movementType = Named(v, kMovement); })
        .Setter("elasticity", [](ScrollRect& s, const Json& v) { s.elasticity = Number(v); })
        .Field("inertia", &ScrollRect::inertia)
        .Setter("decelerationRate",
                [](ScrollRect& s, const Json& v) { s.decelerationRate = Number(v); })
        .Setter("scrollSensitivity",
                [](ScrollRect& s, const Json& v) { s.scrollSensitivity = Number(v); });
    // As with the toggle and the slider, the starting text goes in through the setter that does
    // not notify. The character limit must be a whole number.
    r.Register<InputField>("InputField")
        .Setter("interactable", [](InputField& f, const Json& v) { f.SetInteractable(Boolean(v)); })
        .Setter("characterLimit",
                [](InputField& f, const Json& v) { f.SetCharacterLimit(WholeNumber(v)); })
        .Setter("text", [](InputField& f, const Json& v) { f.SetTextWithoutNotify(TextValue(v)); })
        .Field("textComponent", &InputField::textComponentPath)
        .Field("placeholder", &InputField::placeholderPath);
    r.Register<Dropdown>("Dropdown")
        .Setter("interactable", [](Dropdown& d, const Json& v) { d.SetInteractable(Boolean(v)); })
        .Setter("options",
                [](Dropdown& d, const Json& v) {
                    if (!v.is_array()) {
                        throw std::invalid_argument("expected a list of texts");
                    }
                    // The list is read in full before the dropdown is touched, so an entry that is
                    // not a text throws while the old options are still in place.
                    std::vector<std::string> options;
                    for (const auto& o : v) {
                        options.push_back(TextValue(o));
                    }
                    // Cleared first, so that the file's list replaces the present options instead
                    // of being added to them.
                    d.ClearOptions();
                    d.AddOptions(options);
                })
        .Field("captionText", &Dropdown::captionTextPath);
    // This type and the next offer no members to scene files; the bare name is enough to let a
    // scene ask for them.
    r.Register<EventTrigger>("EventTrigger");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<EventSystem>("EventSystem")
        .Setter("dragThreshold",
                [](EventSystem& e, const Json& v) { e.SetDragThreshold(Number(v)); });
    // The sizes are stored as Number returns them, with no range check here, so any rule about
    // negative or zero sizes has to be kept where they are read.
    r.Register<LayoutElement>("LayoutElement")
        .Setter("minWidth", [](LayoutElement& e, const Json& v) { e.minWidth = Number(v); })
        .Setter("minHeight", [](LayoutElement& e, const Json& v) { e.minHeight = Number(v); })
        .Setter("preferredWidth",
                [](LayoutElement& e, const Json& v) { e.preferredWidth = Number(v); })
        .Setter("preferredHeight",
                [](LayoutElement& e, const Json& v) { e.preferredHeight = Number(v); })
        .Setter("flexibleWidth",
                [](LayoutElement& e, const Json& v) { e.flexibleWidth = Number(v); })
        .Setter("flexibleHeight",
                [](LayoutElement& e, const Json& v) { e.flexibleHeight = Number(v); })
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
    // The template is used once for each group type, because a builder is bound to its component
    // type. A member added to LayoutGroupMembers thus appears on both.
    auto horizontal = r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LayoutGroupMembers(horizontal);
    auto vertical = r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LayoutGroupMembers(vertical);
    // One table serves both axes, which are set independently: a fitter may leave the width
    // Unconstrained and use PreferredSize for the height.
    static constexpr std::pair<const char*, ContentSizeFitter::FitMode> kFit[] = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    r.Register<ContentSizeFitter>("ContentSizeFitter")
        .Setter("horizontalFit",
                [](ContentSizeFitter& f, const Json& v) { f.horizontalFit = Named(v, kFit); })
        .Setter("verticalFit",
                [](ContentSizeFitter& f, const Json& v) { f.verticalFit = Named(v, kFit); });
    static constexpr std::pair<const char*, AspectRatioFitter::AspectMode> kAspect[] = {
        {"None", AspectRatioFitter::AspectMode::None},
        {"WidthControlsHeight", AspectRatioFitter::AspectMode::WidthControlsHeight},
        {"HeightControlsWidth", AspectRatioFitter::AspectMode::HeightControlsWidth},
        {"FitInParent", AspectRatioFitter::AspectMode::FitInParent},
        {"EnvelopeParent", AspectRatioFitter::AspectMode::EnvelopeParent}};
    // Mode and ratio are stored without looking at each other, so either may come first, and a
    // ratio can be given while the mode is None.
    r.Register<AspectRatioFitter>("AspectRatioFitter")
        .Setter("aspectMode",
                [](AspectRatioFitter& f, const Json& v) { f.aspectMode = Named(v, kAspect); })
        .Setter("aspectRatio",
                [](AspectRatioFitter& f, const Json& v) { f.aspectRatio = Number(v); });
}

// Adds one callback to each of the renderer's two overlays. The connections are function-local
// statics, so they are made on the first call only, and calling again does not draw the canvases
// twice. Being static also keeps both connection objects alive until the program ends.
void InstallUiDrawing() {
    static Connection world = Renderer::WorldOverlay().Add([](Draw2D& target) {
        // Looked up at each draw instead of once at installation, so a change of main camera is
        // followed. With no camera there is nothing to project with, and world canvases are
        // skipped; the screen callback below does not depend on it.
        const Camera* camera = Camera::Main();
        if (camera == nullptr) {
            return;
        }
        // Holds the bare camera pointer, so this function must not be kept beyond the current draw
        // call, as the camera may be gone by then.
        const std::function<Vector3(Vector3)> project = [camera](Vector3 p) {
            return camera->WorldToScreenPoint(p);
        };
        UiRenderer::DrawWorldCanvases(target, project);
    });
    // Screen canvases need no projection, so this callback passes on the target alone.
    static Connection screen = Renderer::ScreenOverlay().Add(
        [](Draw2D& target) { UiRenderer::DrawScreenCanvases(target); });
}

}  // namespace Engine
