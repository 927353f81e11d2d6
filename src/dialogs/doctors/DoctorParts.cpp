/*
 * Makes the marks of a ring by copying one separator's look and placement and giving each copy its
 * own angle.
 */
#include "dialogs/doctors/DoctorParts.h"

#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace QueloHospitalMobile::UI::Doctors {

// The copy is built from the parts read here; other components and children of the separator are
// not carried over. The separator itself stays unchanged.
Engine::SceneObject& CopyMark(const Engine::SceneObject& separator, float degrees) {
    // Sharing the separator's parent lets the copied anchors and position mean the same place;
    // without a parent the copy has none either.
    Engine::SceneObject* parent = separator.GetTransform().Parent() != nullptr
                                      ? &separator.GetTransform().Parent()->GetSceneObject()
                                      : nullptr;
    Engine::SceneObject& copy = Engine::SceneObject::Create(separator.Name(), parent);
    auto& rect = copy.AddComponent<Engine::RectTransform>();
    if (const auto* from = separator.GetComponent<Engine::RectTransform>()) {
        rect.SetAnchors(from->AnchorMin(), from->AnchorMax());
        rect.SetPivot(from->Pivot());
        rect.SetSizeDelta(from->SizeDelta());
        rect.SetAnchoredPosition(from->AnchoredPosition());
        rect.SetLocalScale(from->LocalScale());
    }
    if (const auto* from = separator.GetComponent<Engine::Image>()) {
        auto& image = copy.AddComponent<Engine::Image>();
        image.SetSprite(from->GetSprite());
        image.SetColor(from->GetColor());
        image.SetType(from->GetType());
        image.SetPreserveAspect(from->PreserveAspect());
        image.SetRaycastTarget(from->RaycastTarget());
        image.SetMaterial(from->GetMaterial());
    }
    // The angle replaces the separator's own rotation instead of adding to it, so 90 always means
    // 90° about z.
    copy.GetTransform().SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
    return copy;
}

}  // namespace QueloHospitalMobile::UI::Doctors
