#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "foundation/IInitializable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// Builds part of the scene from object templates when it is initialised: one copy of each
/// template, as the last children of its object, named exactly like the template. Holders inside
/// the copies are initialised depth first. A failure is logged and leaves the holder not
/// initialised; the next `Initialize` resumes, reusing the copies already made.
class PrefabHolder : public Engine::Component, public QueloHospitalMobile::Core::IInitializable {
public:
    /// Makes "PrefabHolder" known to scene files and templates ("Prefabs" as a list of template
    /// paths, "ActivateChildren", "IsRoot").
    static void Register();

    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    [[nodiscard]] bool CanBeInitialized() const override { return canBeInitialized; }
    void Initialize() override;
    void EnableInitialisation() override {}

    [[nodiscard]] bool IsInstantiated() const { return isInstantiated; }
    [[nodiscard]] std::int32_t InitialChildCount() const { return initialChildCount; }

    /// "Name (PrefabHolder)", as failure messages name the holder.
    [[nodiscard]] std::string Describe() const;

    bool IsRoot = false;
    bool ActivateChildren = true;
    std::vector<Engine::Template> Prefabs;

private:
    /// Steps 3 to 6 of building; throws on the first failure.
    void Build();
    void InitializeOwnComponents();

    std::int32_t initialChildCount = -1;
    std::map<std::size_t, Engine::Ref<Engine::SceneObject>> instantiated;
    bool canBeInitialized = false;
    bool isInitialized = false;
    bool isInstantiated = false;
};
