#include "dialogs/TimeSkipDialog.h"

#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

#include <string>

namespace QueloHospitalMobile::UI {

std::string_view TimeSkipDialog::NameOf(Types type) {
    return type == Types::Observation ? "Observation" : "Room";
}

void TimeSkipDialog::InitializeCustom() {
    info = Engine::Ref<Language::LanguageRefresher>(
        ComponentExtensions::GetComponentInAnchestorsByName<Language::LanguageRefresher>(
            this, "txt_Info"));
    priceText = Engine::Ref<Engine::Text>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_Price"));
    if (auto* skip =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Skip")) {
        skip->onClick.AddListener(GetSceneObject(), [this] { Skip(); });
    }
}

void TimeSkipDialog::Setup(Types kind, const Price& cost) {
    type = kind;
    price = cost;
    if (auto* text = info.Get()) {
        text->SetLanguageId(kind == Types::Observation ? "txt_ObservationTimeSkip"
                                                       : "txt_RoomTimeSkip");
    }
    if (auto* text = priceText.Get()) {
        text->SetText(cost.Value() == 0.0f
                          ? Language::LanguageLoader::Instance().GetTranslation("btn_Free")
                          : cost.ToString());
    }
    Open();
}

void TimeSkipDialog::Skip() {
    if (!IsOpen()) {
        return;
    }
    if (price.CanBeBought()) {
        price.Buy("BoughtTimeSkip(" + std::string(NameOf(type)) + ")");
        BoughtTimeSkip.Raise();
    } else if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
        Close();
        notice->SetNotEnough(price);
        return;
    }
    Close();
}

}  // namespace QueloHospitalMobile::UI
