/*
 * Builds a full-screen panel for one advert at a time and reports how it ended. Show checks
 * IsReady, assembles the canvas, labels and skip button in code, and hands the callback to a
 * DesktopAdvertOverlay through Begin. From there the overlay works alone: the countdown in
 * OnUpdate and the button's Skip both lead to End, which destroys the panel and answers. The
 * service keeps a Ref to the overlay, and IsReady uses it to refuse a second advert meanwhile.
 */
#include "platform/DesktopRewardedAds.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace Platform {

namespace {

constexpr int kSortingOrder = 2000;  // over every screen of the game, the error notice included

// Anchors at opposite corners with zero offsets make the object fill its parent at whatever size
// that has.
Engine::RectTransform& Stretch(Engine::SceneObject& object) {
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return rect;
}

// Both anchors are the same point, so the size is absolute instead of relative to the parent, and
// the centred pivot puts the object's middle on that point.
Engine::RectTransform& Place(Engine::SceneObject& object, Engine::Vector2 anchor,
                             Engine::Vector2 size) {
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta(size);
    return rect;
}

Engine::Text& Label(Engine::SceneObject& object, std::string text, int size) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(Engine::Text::Alignment::MiddleCenter);
    label.SetColor(Engine::Color::White());
    // Text does not take taps, so the label lying over the skip button leaves the press to the
    // button.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

void DesktopAdvertOverlay::Begin(AdCallback callback, Engine::Text* countdownText) {
    done = std::move(callback);
    countdown = countdownText;
    remaining = kSeconds;
    // No countdown value equals -1, so the first ShowRemaining sets the text.
    shownSeconds = -1;
    ShowRemaining();
}

void DesktopAdvertOverlay::Skip() {
    End(AdResult::Skipped);
}

void DesktopAdvertOverlay::OnUpdate() {
    // The callback doubles as the running flag: it is empty before Begin and after End, and no
    // time is counted then.
    if (!done) {
        return;
    }
    remaining -= Engine::Time::UnscaledDeltaTime();
    if (remaining <= 0.0f) {
        remaining = 0.0f;
        End(AdResult::Finished);
        return;
    }
    ShowRemaining();
}

void DesktopAdvertOverlay::ShowRemaining() {
    // Rounded up, so the count opens at 5 and never shows 0 while time is left: 4.2 s reads 5 and
    // 0.3 s reads 1. The text is set only when this whole number changes.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (countdown == nullptr || seconds == shownSeconds) {
        return;
    }
    shownSeconds = seconds;
    countdown->SetText(std::to_string(seconds));
}

void DesktopAdvertOverlay::End(AdResult result) {
    if (!done) {
        return;
    }
    // Taken out of the member first, so a second End, such as a press in the frame the countdown
    // ran out, finds nothing to answer. The local copy also keeps the callback usable once the
    // panel is marked for destruction.
    AdCallback callback = std::move(done);
    // A moved-from std::function is not guaranteed to be empty, and the checks on it rely on that.
    done = nullptr;
    Engine::Destroy(&GetSceneObject());
    callback(result);
}

bool DesktopRewardedAds::IsOn() const {
    return !ConfiguredGameId().empty();
}

void DesktopRewardedAds::Initialize(std::string_view id) {
    gameId = id;
}

bool DesktopRewardedAds::IsReady(std::string_view placement) const {
    // Both the id given to Initialize and the configured one must be non-empty. A current scene is
    // needed because Show creates scene objects.
    return placement == kPlacement && !gameId.empty() && IsOn() && !showing &&
           Engine::SceneManager::TryCurrent() != nullptr;
}

void DesktopRewardedAds::Show(std::string_view placement, AdCallback done) {
    // A refusal is answered inside this call, whereas a shown advert answers later, from End.
    if (!IsReady(placement)) {
        Engine::Log::Warning("[Adverts: no advert ready to show]");
        if (done) {
            done(AdResult::Failed);
        }
        return;
    }
    auto& root = Engine::SceneObject::Create("AdvertOverlay");
    Stretch(root);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(kSortingOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    // Scales by height alone, so the layout is 1920 units tall on any screen: in a window 1080
    // pixels high the factor is 0.5625, and the 150-unit button is about 84 pixels high.
    scaler.SetMatchWidthOrHeight(1);
    // The backdrop catches every tap, so nothing of the game behind it is reached.
    root.AddComponent<Engine::Image>().SetColor({0.05f, 0.05f, 0.1f, 0.92f});

    auto& title = Engine::SceneObject::Create("txt_Title", &root);
    Place(title, {0.5f, 0.65f}, {900.0f, 160.0f});
    Label(title, "Advert", 90);
    auto& count = Engine::SceneObject::Create("txt_Countdown", &root);
    Place(count, {0.5f, 0.5f}, {400.0f, 240.0f});
    Engine::Text& countdown = Label(count, "", 160);

    auto& skip = Engine::SceneObject::Create("btn_Skip", &root);
    Place(skip, {0.5f, 0.25f}, {420.0f, 150.0f});
    skip.AddComponent<Engine::Image>().SetColor({0.9f, 0.9f, 0.9f, 1.0f});
    auto& overlay = root.AddComponent<DesktopAdvertOverlay>();
    skip.AddComponent<Engine::Button>().onClick.AddListener(overlay,
                                                            [&overlay] { overlay.Skip(); });
    auto& skipLabel = Engine::SceneObject::Create("txt_Skip", &skip);
    Stretch(skipLabel);
    Label(skipLabel, "Skip", 70).SetColor(Engine::Color::Black());

    showing = &overlay;
    overlay.Begin(std::move(done), &countdown);
}

}  // namespace Platform
