#pragma once

#include "engine/core/Ref.h"
#include "engine/io/SystemLanguage.h"
#include "engine/math/Vector3.h"
#include "ui/Dialog.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Button;
}

namespace QueloHospitalMobile::UI {

/// The dialog asking whether to leave the game, opened by the back key (Escape) while no dialog
/// is open outside tutorials: "btn_Yes" saves and quits, "btn_No" closes it.
class QuitGameDialog : public Dialog {
public:
    void OnQuit();

protected:
    void InitializeCustom() override;
};

/// The dialog asking the player to rate the game with one to five stars ("panel_Star", first to
/// fifth in child order); "btn_RateUs" sends four or five stars to the store page (setting
/// "storePageAddress") and marks the game as rated ("Rated"), fewer to the support site (setting
/// "supportSiteAddress"). The last star tapped is kept as "UserRating" (0 to 4). Opened during a
/// tutorial, it closes again at once.
class RateUsDialog : public Dialog {
public:
    enum class Redirect { Support = 0, Android = 1, iOS = 2 };
    static constexpr std::string_view kRatingKey = "UserRating";
    static constexpr std::string_view kRatedKey = "Rated";

    void OnClickedStar(Engine::Button& trigger);
    void OnSendRating();
    /// The star effect's scale: 0.45, 0.6, 0.75, 0.6, 0.45 from the first to the fifth star.
    [[nodiscard]] static Engine::Vector3 EvaluateScale(int index);
    /// The addresses, built once a run; an address the build does not name is empty.
    static void InitializeRedirects(Engine::SystemLanguage language);
    void FetchClickableStars();
    [[nodiscard]] static const std::string& Address(Redirect redirect);
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Button>>& Stars() const { return stars; }

protected:
    void InitializeCustom() override;

private:
    std::vector<Engine::Ref<Engine::Button>> stars;
};

}  // namespace QueloHospitalMobile::UI
