/*
 * Runs two small dialogs: one that saves and quits the game, and one that collects a star rating
 * and opens a matching address in the browser. In the rating dialog, InitializeCustom fills the
 * shared address table and binds the stars; OnClickedStar writes the tapped position to the save
 * store, and OnSendRating reads it back from there to pick the address. The store is the only link
 * between tapping and sending, so a rating kept from before counts as well.
 */
#include "ui/RateUsDialog.h"

#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "platform/IBrowser.h"
#include "tutorial/Controller.h"
#include "ui/EffectFactory.h"
#include "ui/ErrorLayer.h"

#include <algorithm>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

std::map<RateUsDialog::Redirect, std::string> redirects;
bool warnedNoAddress = false;
const Engine::JoinReset joined([] {
    redirects.clear();
    warnedNoAddress = false;
});

}  // namespace

void QuitGameDialog::InitializeCustom() {
    if (auto* yes =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Yes")) {
        yes->onClick.AddListener(*this, [this] { OnQuit(); });
    }
    if (auto* no =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_No")) {
        no->onClick.AddListener(*this, [this] { Close(); });
    }
}

void QuitGameDialog::OnQuit() {
    // The save has to be requested before the quit; without a store the game quits all the same.
    if (auto* store = SaveHandler::Module()) {
        store->Save();
    }
    Engine::Application::Quit();
}

void RateUsDialog::InitializeRedirects(Engine::SystemLanguage language) {
    // The first call fills the table and later ones leave it, so the language of that first call
    // holds until the reset above clears it.
    if (!redirects.empty()) {
        return;
    }
    redirects[Redirect::Support] = ErrorDialog::SupportAddress(language);
    redirects[Redirect::Android] = Engine::Settings::GetString("storePageAddress", "");
    redirects[Redirect::iOS] = {};
}

const std::string& RateUsDialog::Address(Redirect redirect) {
    static const std::string none;
    const auto found = redirects.find(redirect);
    // The result refers into the shared table or to a static empty string, so it outlives this
    // call, but it must not be held across the reset.
    return found != redirects.end() ? found->second : none;
}

void RateUsDialog::InitializeCustom() {
    (void)SpriteResources::Instance().GetBlackAndWhiteShader();
    InitializeRedirects(Engine::Application::GetSystemLanguage());
    FetchClickableStars();
    if (auto* send = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            this, "btn_RateUs")) {
        send->onClick.AddListener(*this, [this] { OnSendRating(); });
    }
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        if (&dialog == this && Tutorial::Controller::Instance().IsActive()) {
            Close();
        }
    });
}

void RateUsDialog::FetchClickableStars() {
    stars.clear();
    for (auto* button : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(this)) {
        if (button->GetSceneObject().Name() != "panel_Star") {
            continue;
        }
        Engine::Button* star = button;
        button->onClick.AddListener(*this, [this, star] { OnClickedStar(*star); });
        stars.emplace_back(button);
    }
}

void RateUsDialog::OnClickedStar(Engine::Button& trigger) {
    const auto found = std::find_if(stars.begin(), stars.end(),
                                    [&](const auto& star) { return star.Get() == &trigger; });
    if (found == stars.end()) {
        return;
    }
    // The position in the list is the rating, counted from 0: the fourth star stores 3. This
    // relies on the stars having been collected in display order.
    const int index = static_cast<int>(found - stars.begin());
    if (auto* store = SaveHandler::Module()) {
        store->Set<int>(std::string(kRatingKey), index);
    }
    const auto grey = SpriteResources::Instance().GetBlackAndWhiteShader();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (auto* star = stars[i].Get()) {
            if (auto* image = star->GetSceneObject().GetComponent<Engine::Image>()) {
                // A null material takes the grey look off: with index 2 the first three stars lose
                // the grey material and the last two get it.
                image->SetMaterial(static_cast<int>(i) <= index ? nullptr : grey);
            }
        }
    }
    if (auto* rect = trigger.GetSceneObject().GetComponent<Engine::RectTransform>()) {
        (void)EffectFactory::Create(EffectFactory::Types::Star, rect, EvaluateScale(index),
                                    {1.0f, 1.0f, 1.0f});
    }
}

Engine::Vector3 RateUsDialog::EvaluateScale(int index) {
    float factor = 1.0f;
    // The middle star keeps the full factor: index 2 gives 0.75, its neighbours 0.75 * 0.8 = 0.6,
    // the outer ones 0.75 * 0.6 = 0.45. An index outside 0 to 4 also ends at 0.75.
    if (index == 0 || index == 4) {
        factor = 0.6f;
    } else if (index == 1 || index == 3) {
        factor = 0.8f;
    }
    const float scale = 0.75f * factor;
    return {scale, scale, scale};
}

void RateUsDialog::OnSendRating() {
    auto* store = SaveHandler::Module();
    const int rating = store != nullptr ? store->Get<int>(std::string(kRatingKey), 0) : 0;
    Redirect redirect = Redirect::Support;
    // Ratings count from 0, so 3 and 4 are four and five stars. With no store or no stored rating
    // the value is 0 and the choice stays Support.
    if (rating > 2) {
        if (store != nullptr) {
            store->Set<bool>(std::string(kRatedKey), true);
        }
        redirect = Redirect::Android;
    }
    Close();
    const std::string& address = Address(redirect);
    if (address.empty()) {
        if (!warnedNoAddress) {
            warnedNoAddress = true;
            Engine::Log::Warning(
                "RateUsDialog: the build names no store page or support site to open");
        }
        return;
    }
    (void)Platform::IBrowser::Current().Open(address);
}

}  // namespace QueloHospitalMobile::UI
