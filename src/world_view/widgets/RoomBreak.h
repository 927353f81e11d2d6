#pragma once

#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"

#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine

namespace QueloHospitalMobile::Hospital::UI {

/// The break room's counts on its overlay: the doctors resting there out of its places, and the
/// doctors waiting in the queue in front of it (shown only while someone waits).
class RoomBreak final : public QueloHospitalMobile::UI::UIItem, public IRoomBound {
public:
    void Setup(HospitalRoom* room) override;
    void RefreshCount();
    /// Opens the doctors dialog on its break tab, or closes it when open (no control of the
    /// template calls it yet).
    void OpenDialog();

    [[nodiscard]] bool IsFlipped() const { return flipped; }
    [[nodiscard]] int CurrentDoctors() const { return currentDoctors; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Prepare();
    void Mirror(float degrees);
    void OnSwapped(HospitalRoom& trigger);

    bool prepared = false;
    Engine::Text* doctorsCount = nullptr;
    Engine::Text* waitingQueueCount = nullptr;
    Engine::Image* notification = nullptr;
    Engine::SceneObject* waitingPanel = nullptr;
    Engine::Transform* circle = nullptr;
    HospitalRoom* room = nullptr;
    int currentDoctors = 0;
    bool flipped = false;
    std::vector<Engine::Connection> queueConnections;
    std::vector<Engine::Connection> roomConnections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
