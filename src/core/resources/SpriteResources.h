#pragma once

#include "core/resources/Sprites.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
class Sprite;
class Template;
}  // namespace Engine

namespace NonPlayerCharacter {
class NPCAppearance;
}

namespace QueloHospitalMobile::Boosters {
enum class Boosts;
}

/// The game's pictures by name: fixed sprites, medicine, disease, room, achievement and shop
/// icons, avatars, backgrounds and the two interface materials. Every lookup keeps what it loaded
/// under its key for the whole run, a missing picture too, so each resource is read at most once
/// per key. Paths built from ids reach the files only through the resource layer, which refuses
/// any path that could leave the resources folder. Main thread only.
class SpriteResources {
public:
    using SpritePtr = std::shared_ptr<Engine::Sprite>;
    using MaterialPtr = std::shared_ptr<Engine::Material>;

    /// How pictures and materials are read: the engine's resource loading, unless a test
    /// counts the reads.
    struct Loaders {
        std::function<SpritePtr(std::string_view)> sprite;
        std::function<MaterialPtr(std::string_view)> material;
        [[nodiscard]] static Loaders FromResources();
    };

    /// One fixed picture and its path; the sprite is read on first use.
    struct Entry {
        Sprites Key;
        std::string path;
        SpritePtr sprite;
        /// The sprite, read through the path cache while it is still empty.
        const SpritePtr& Sprite(SpriteResources& owner);
    };

    explicit SpriteResources(Loaders loaders = Loaders::FromResources());
    SpriteResources(const SpriteResources&) = delete;
    SpriteResources& operator=(const SpriteResources&) = delete;

    /// The catalogue, made on first use.
    [[nodiscard]] static SpriteResources& Instance();

    /// The sprite at a resource path.
    [[nodiscard]] SpritePtr GetFromPath(std::string_view path);
    /// The fixed picture; every value has an entry.
    [[nodiscard]] SpritePtr Get(Sprites sprite);
    /// The fixed picture by the name of its value in any letter case ("softcurrency");
    /// std::invalid_argument "Unable to find a entry for <name>" when no value has that name.
    [[nodiscard]] SpritePtr Get(std::string_view name);
    /// "med_" prefixes are dropped and the id lower-cased, so "MED_Cough" and "cough" share one.
    [[nodiscard]] SpritePtr GetMedicine(std::string_view name);
    [[nodiscard]] SpritePtr GetDisease(std::string_view name);
    [[nodiscard]] SpritePtr GetRoomIcon(std::string_view name);
    /// Kept under the lower-cased name; the first caller's spelling picks the file.
    [[nodiscard]] SpritePtr GetCareerIcon(std::string_view name);
    [[nodiscard]] SpritePtr GetDiseaseBackground(int quality);
    /// "Avatars/Staff/<skin>" for doctors, "Avatars/Children/" or "Avatars/Patients/" by age for
    /// everyone else; kept under "<record kind>.<skin>" ("Patient.boy_2").
    [[nodiscard]] SpritePtr GetAvatar(const NonPlayerCharacter::NPCAppearance& data);
    /// The icon of a shop package of a type ("medicine", "hardcurrency", "softcurrency", "books",
    /// "boosters"); package 1 shows picture 4, package 5 picture 5, any other n picture n - 1.
    [[nodiscard]] SpritePtr GetShopPackageIcon(std::string_view type, int id);
    [[nodiscard]] SpritePtr GetSlotBackground(Tints tint);
    /// Only yellow and green bars exist; any other tint is logged and fails as a missing key.
    [[nodiscard]] SpritePtr GetFillBarFill(Tints tint);
    /// std::out_of_range for a condition without an icon.
    [[nodiscard]] SpritePtr GetQuestIcon(std::string_view condition);
    /// A doctor attribute's icon by its name in any letter case; any other text is taken for the
    /// room id of a specialisation and gives that room's icon.
    [[nodiscard]] SpritePtr GetDoctorPropertyIcon(std::string_view type);
    [[nodiscard]] SpritePtr GetDoctorPropertyBackground(std::string_view type);
    [[nodiscard]] SpritePtr GetDoctorPropertyFill(std::string_view type);
    /// None for a value that is no booster.
    [[nodiscard]] SpritePtr GetBoostIcon(QueloHospitalMobile::Boosters::Boosts boost);
    /// "Materials/UIBlackWhite" and "Materials/UIOverlay", asked for again while missing.
    [[nodiscard]] MaterialPtr GetBlackAndWhiteShader();
    [[nodiscard]] MaterialPtr GetOverlayShader();

    /// Reads every picture a template's objects name (their components' "sprite"), so that its
    /// copies find them read; nothing for an invalid template.
    void ReadPicturesOf(const Engine::Template& prefab);

    /// Pictures read through the resource layer so far, missing ones too: what a later lookup
    /// had to read instead of finding it kept.
    [[nodiscard]] std::size_t Reads() const { return reads; }

    /// Quest goal condition → icon path.
    static const std::map<std::string, std::string, std::less<>> questIconNamePathMapping;

private:
    using Cache = std::map<std::string, SpritePtr, std::less<>>;

    /// The cached value under `key`, or what `load` gives, stored even when it is none.
    template <class Load>
    SpritePtr Cached(Cache& cache, std::string_view key, Load&& load);
    /// Reads a picture without the path cache; a picture that cannot be decoded counts as none.
    SpritePtr LoadDirect(std::string_view path);

    Loaders loaders;
    std::vector<Entry> entries;
    Cache medicines, diseases, diseaseQualities, roomIcons, careerIcons, shopPackageIcons, avatars,
        spritesFromPath, misc;
    std::map<Tints, SpritePtr> slotBackgrounds;
    MaterialPtr blackAndWhiteShader;
    MaterialPtr overlayShader;
    std::size_t reads = 0;
};
