#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/Dialog.h"
#include "ui/base/UIItem.h"

#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class Transform;
}  // namespace Engine

namespace NonPlayerCharacter {
class DoctorData;
}

namespace QueloHospitalMobile::UI {

/// A HUD button that sells a package: shown from level 6 until the save game's flag of its
/// package is set; a tap opens its dialog when no dialog is open. It checks itself at each
/// level-up, closed dialog and confirmed purchase once the payment module is registered.
class PurchaseButton : public UIItem {
public:
    /// Shows or hides the button by the rule; on the first call once the payment module is
    /// registered it also starts following level-ups, closed dialogs and confirmed purchases.
    bool Check();
    void OnClick();
    virtual void OnDialogClosed(Dialog& dialog);
    void OnLevelUp();
    void OnPaymentSucessfully();

    /// The HUD shows: the buttons there check themselves.
    static void CheckAll();

protected:
    /// `bought`: the save game's flag that hides it; `dialog`: the dialog a tap opens.
    PurchaseButton(const char* bought, const char* dialog);

    void OnCreate() override;
    void OnDestroy() override;

private:
    const char* boughtKey;
    const char* dialogName;
    bool isListening = false;
    Engine::Connection levelUp;
    Engine::Connection closed;
    Engine::Connection paid;
};

/// The HUD's starter-pack button: shown until the starter pack is bought; the first dialog that
/// closes while it shows opens the starter-pack dialog by itself, once a save game
/// ("DisplayedFirstGoPackage").
class FirstGoButton : public PurchaseButton {
public:
    static constexpr const char* kDisplayedKey = "DisplayedFirstGoPackage";

    FirstGoButton();
    void OnDialogClosed(Dialog& dialog) override;
};

/// The HUD's first-payment button: shown until a first package other than no ads is bought.
class FirstPaymentButton : public PurchaseButton {
public:
    FirstPaymentButton();
};

/// Sells the starter pack at the store's price ("n/A" while the store does not know it).
class FirstGoPackageDialog : public Dialog {
public:
    static constexpr const char* kPackage = "qhmstarterpack";

    void OnOpened(Dialog& trigger);
    void SetText();
    void OnClickedBuy();

protected:
    void InitializeCustom() override;

private:
    Engine::Connection opened;
};

/// A toggle that dims itself: its image tinted, its first canvas group half transparent and its
/// "panel_Overlay" shown while on.
class FirstGoSwitch : public UIItem {
public:
    void OnClick();
    [[nodiscard]] bool SwitchedOn() const { return switchedOn; }

protected:
    void OnCreate() override;

private:
    bool switchedOn = false;
};

/// Shows the doctor a first real-money purchase brings, with a turning corona and sparkles; the
/// doctor's panel folds a details overlay in and out (the choice kept for the whole run), and
/// "btn_Shop" leads to the shop.
class FirstPaymentDialog : public Dialog {
public:
    /// Turns "img_Corona" by -0.4 degrees a frame.
    class ShineRotation {
    public:
        explicit ShineRotation(Engine::Transform* target = nullptr);
        void Rotate();
        static constexpr float speed = -0.4f;

    private:
        Engine::Ref<Engine::Transform> toRotate;
    };

    [[nodiscard]] static bool IsInDetailedView() { return detailedView; }
    void OpenOrCloseDetails();
    void OpenShop();
    void CreateSparkles();
    void DestroySparkles();
    /// A preview of the bonus doctor: female, the first-go skin, every attribute one up (not
    /// from a hard-currency offer).
    [[nodiscard]] static std::shared_ptr<NonPlayerCharacter::DoctorData> RecieveFirstPaymentItem();

    static void ResetDetailedView() { detailedView = false; }

protected:
    void InitializeCustom() override;
    void OnUpdate() override;

private:
    static inline bool detailedView = false;
    Engine::Ref<Engine::CanvasGroup> detailView;
    ShineRotation shine;
    Engine::Connection opened;
    Engine::Connection closed;
};

}  // namespace QueloHospitalMobile::UI
