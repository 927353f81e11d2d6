#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/base/UIItem.h"

/// The save indicator: shows the image "img_DirtyIcon" while the save store holds changes it has
/// not written yet, and "img_CleanIcon" while it does not.
class SaveControlHandler : public QueloHospitalMobile::UI::UIItem {
public:
    /// The state shown, remembered across indicators and scenes.
    static inline bool dirty = false;
    /// The two image objects, shared by every indicator. They read as none once destroyed (a
    /// scene change), and the next indicator created finds its own.
    static inline Engine::Ref<Engine::SceneObject> dirtyImg;
    static inline Engine::Ref<Engine::SceneObject> cleanImg;

protected:
    void OnCreate() override;
    /// Follows the store's dirty flag; nothing changes while no store is registered.
    void OnUpdate() override;

private:
    static void Show();
};
