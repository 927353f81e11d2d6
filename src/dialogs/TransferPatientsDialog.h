#pragma once

#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/time/Clock.h"
#include "ui/Dialog.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Text;
}
namespace NonPlayerCharacter {
class Patient;
}

namespace QueloHospitalMobile::UI {

class VerticalList;

/// The lobby's button to the transfer dialog, shown from level 5 on: a tap opens the dialog, a
/// second one closes it.
class TransferButton final : public UIItem {
public:
    static constexpr int kFirstLevel = 5;

    [[nodiscard]] bool IsVisible() const { return isVisible; }
    /// Moves the camera to the button once in the button's life.
    void Focus();
    void OnClick();

protected:
    void OnCreate() override;

private:
    void OnBuildedHospital();
    void Refresh();

    bool isVisible = false;
    bool hasFocus = false;
    Engine::Connection buildConnection;
    Engine::Connection levelConnection;
};

/// One patient of the lobby in the transfer dialog: portrait, name, disease, reward and treatment
/// time, and whether sending it away is free now or costs hard currency.
class TransferItem final : public UIItem {
public:
    void Setup(NonPlayerCharacter::Patient& patient);
    /// Sends the patient away: free once the cooldown is over (which starts it again), else for
    /// the price. A patient that left the lobby meanwhile is charged nothing; the rows are made
    /// again.
    void Transfer();

    [[nodiscard]] NonPlayerCharacter::Patient* Patient() const;
    [[nodiscard]] const ::Price& TransferPrice() const { return price; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<NonPlayerCharacter::Patient> patient;
    ::Price price;
};

/// The patients waiting in the lobby, each of which can be sent to another hospital, and the
/// time left until the next free transfer ("txt_RefreshTime").
class TransferPatientsDialog final : public Dialog {
public:
    static constexpr const char* kRowTemplate = "Prefabs/UI/Dialogs/Items/panel_TransferItem";

    /// Makes the rows again from the lobby's patients; `reset` forgets that they show the free
    /// transfer.
    void SetItems(bool reset);
    void Clear();

    /// The step of every frame while the dialog is open: the countdown to the next free transfer
    /// (its text changes only with its second), and the rows made again once it is over.
    void RefreshCountdown();

    [[nodiscard]] bool IsForFree() const { return isForFree; }
    [[nodiscard]] std::vector<TransferItem*> Rows() const;

protected:
    void InitializeCustom() override;
    void OnUpdate() override;

private:
    void Setup(Dialog& dialog);
    void ShowRemaining(std::int64_t seconds);

    Engine::Ref<VerticalList> items;
    Engine::Ref<Engine::Text> remaining;
    std::vector<Engine::Ref<TransferItem>> rows;
    Engine::UtcTime cooldownEnd{};
    std::int64_t shownSeconds = -1;
    bool isForFree = false;
};

}  // namespace QueloHospitalMobile::UI
