#pragma once

#include "engine/events/Event.h"
#include "ui/UIItem.h"

namespace QueloHospitalMobile::UI {

/// The base of every dialog: opened and closed by code, announced by `Opened`.
///
/// For now a dialog only shows and hides its scene object; animations and the interface come
/// with the interface toolkit.
class Dialog : public UIItem {
public:
    /// Raised with the dialog each time one opens.
    static inline Engine::Event<Dialog&> Opened;
    static inline Engine::Event<Dialog&> Closed;

    /// Nothing when already open; otherwise shows it, switches player input off, marks it open
    /// and raises `Opened`.
    virtual void Open();
    virtual void Close();
    [[nodiscard]] bool IsOpen() const { return isOpen; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool isOpen = false;
};

/// The dialog asking whether to leave the game.
class QuitGameDialog : public Dialog {};

/// The dialog asking the player to rate the game.
class RateUsDialog : public Dialog {};

}  // namespace QueloHospitalMobile::UI
