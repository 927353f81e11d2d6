/*
 * Finds the interface's sprites by meaning (an enum value, a medicine, a room, a doctor's
 * attribute) and keeps each result. Most getters build a key and a path, look in their own cache
 * through Cached, and on a miss go to GetFromPath, which caches by path; LoadDirect below it does
 * the actual read. Two getters can therefore share one picture that was read once. Null results
 * are kept like any other, so a picture that cannot be decoded is tried and logged once per cached
 * path or key. The two materials are kept apart, in fields of their own.
 */
#include "core/resources/SpriteResources.h"

#include "characters/data/Attributes.h"
#include "characters/data/NPCAppearance.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/reset/ResetList.h"
#include "foundation/Boosts.h"
#include "foundation/StringExtension.h"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

using NonPlayerCharacter::Doctors::Attributes;

// The cast to unsigned char is required: std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The search resumes where the text was cut, since the rest has moved up to that place:
// "med_med_x" becomes "x". A match formed across the cut stays: "mmed_ed_x" becomes "med_x". The
// part must not be empty, or the loop never ends.
void RemoveAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

/// The attribute a doctor property names, in any letter case; none for a room id.
std::optional<Attributes> AsAttribute(std::string_view type) {
    // Failing to match is an ordinary answer here, because callers pass room ids as well, so the
    // exception becomes an empty optional. Other exception types pass through.
    try {
        return StringExtension::ToEnum<Attributes>(type, false);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// Replaces only the first "{0}", so "img_shop_{0}" with 4 gives "img_shop_4". A pattern without
// the placeholder comes back unchanged.
std::string Filled(std::string_view pattern, int number) {
    std::string out(pattern);
    if (const auto at = out.find("{0}"); at != std::string::npos) {
        out.replace(at, 3, std::to_string(number));
    }
    return out;
}

}  // namespace

// Keys are matched with their exact letter case, and they do not share one style:
// "diseaseObserved" starts small, "DoctorsCare" does not.
const std::map<std::string, std::string, std::less<>> SpriteResources::questIconNamePathMapping = {
    {"diseaseObserved", "Art/RoomIcons/icon_observation"},
    {"diseaseTreated", "Art/Quests/icon_DiseaseTreated"},
    {"DoctorsCare", "Art/RoomIcons/icon_break"},
    {"DoctorsHire", "Art/Quests/icon_DoctorHire"},
    {"DoctorsTrain", "Art/Quests/icon_DoctorTrained"},
    {"medicineProduced", "Art/Quests/icon_MedicineProduced"},
    {"medicineUsed", "Art/Quests/icon_MedicineUsed"},
    {"roomBuild", "Art/Quests/icon_RoomBuild"},
    {"ActivityPins", "Art/Quests/icon_ActivityPins"},
};

// The engine's own loading. The constructor takes the loaders as a parameter, so other ones can be
// passed in without touching the getters.
SpriteResources::Loaders SpriteResources::Loaders::FromResources() {
    return {[](std::string_view path) { return Engine::Sprite::Load(path); },
            [](std::string_view path) { return Engine::Material::Load(path); }};
}

// A null sprite looks the same as one not asked for yet, so a failed entry goes to the owner again
// each time; the path cache there answers without another read.
const SpriteResources::SpritePtr& SpriteResources::Entry::Sprite(SpriteResources& owner) {
    if (!sprite) {
        sprite = owner.GetFromPath(path);
    }
    return sprite;
}

// Only lists keys and paths; nothing is read until an entry is asked for. Different keys may share
// a path, as TreatmentTime and RecoveryTime do, and then share the one cached picture.
SpriteResources::SpriteResources(Loaders l) : loaders(std::move(l)) {
    entries = {
        {Sprites::Experience, "Art/HUD/icon_XP", {}},
        {Sprites::SoftCurrency, "Art/HUD/icon_Coin", {}},
        {Sprites::HardCurrency, "Art/HUD/icon_Premium", {}},
        {Sprites::Books, "Art/icon_training", {}},
        {Sprites::Inventory, "Art/HUD/icon_btn_inventory", {}},
        {Sprites::PinActivity, "Art/Pins/pin_activity", {}},
        {Sprites::PinUnknownTreatment, "Art/Pins/pin_treatment_unknown", {}},
        {Sprites::MedicineQuality1, "Art/MedicineCabinet/icon_Level_1", {}},
        {Sprites::MedicineQuality2, "Art/MedicineCabinet/icon_Level_2", {}},
        {Sprites::MedicineQuality3, "Art/MedicineCabinet/icon_Level_3", {}},
        {Sprites::MedicineProductionSlotBackgroundLocked, "Art/Pharmacy/BG_Production_AddSlot", {}},
        {Sprites::MedicineProductionSlotBackgroundUnlocked, "Art/Pharmacy/BG_Production", {}},
        {Sprites::MedicineProductionSlotBackgroundFinished,
         "Art/Pharmacy/BG_Production_Finished",
         {}},
        {Sprites::TreatmentTime, "Art/icn_Time", {}},
        {Sprites::RecoveryTime, "Art/icn_Time", {}},
        {Sprites::UnknownRoomIcon, "Art/RoomIcons/icon_investigation", {}},
        {Sprites::MedShopPackage0, "Art/MedShop/img_shop_0", {}},
        {Sprites::MedShopPackage1, "Art/MedShop/img_shop_1", {}},
        {Sprites::MedShopPackage2, "Art/MedShop/img_shop_2", {}},
        {Sprites::MedShopPackage3, "Art/MedShop/img_shop_3", {}},
        {Sprites::MedShopPackage4, "Art/MedShop/img_shop_4", {}},
        {Sprites::MedShopPackage5, "Art/MedShop/img_shop_5", {}},
        {Sprites::MedicineBackgroundNotAvailable,
         "Art/MedicineCabinet/bg_medicine_normal_empty",
         {}},
        {Sprites::MedicineBackgroundAvailable, "Art/MedicineCabinet/bg_medicine_normal", {}},
        {Sprites::MedicineBackgroundBest, "Art/MedicineCabinet/bg_medicine_prem", {}},
        {Sprites::TrainingIcon, "Art/Icons/DoctorTabs/icon_TabTraining", {}},
        {Sprites::AngryIcon, "Art/Icon_ThunderCloud", {}},
        {Sprites::Sparkle, "Art/FirstPayment/sparkle", {}},
        {Sprites::BtnStandardActive, "Art/Buttons/btn_SquareBigGreenPressed", {}},
        {Sprites::BtnStandardInactive, "Art/Buttons/btn_SquareBigGreenDefault", {}},
        {Sprites::StarWhite, "Art/StarDoctorLevelWhite", {}},
        {Sprites::EyeCatcherYellow, "Art/Icons/BG_EyeCatcher_Yellow", {}},
        {Sprites::EyeCatcherBlue, "Art/Icons/BG_EyeCatcher", {}},
    };
}

SpriteResources& SpriteResources::Instance() {
    static Engine::Single<SpriteResources> unique;
    return unique.Get();
}

// Calls load only on a miss and stores whatever it returns, null included. If load throws, nothing
// is stored and the next call with that key tries again. The key must therefore identify the
// picture fully within its cache, as a hit never looks at the path.
template <class Load>
SpriteResources::SpritePtr SpriteResources::Cached(Cache& cache, std::string_view key,
                                                   Load&& load) {
    if (const auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    SpritePtr sprite = load();
    cache.emplace(std::string(key), sprite);
    return sprite;
}

// Does not cache, so callers wrap it in Cached. The counter rises before the attempt and so
// includes failed reads. Only render errors become null; another exception reaches the caller and
// leaves no cache entry behind.
SpriteResources::SpritePtr SpriteResources::LoadDirect(std::string_view path) {
    ++reads;
    try {
        return loaders.sprite(path);
    } catch (const Engine::RenderException& e) {
        // A damaged picture is shown like a missing one; the interface draws its colour.
        Engine::Log::Error(e.what());
        return nullptr;
    }
}

SpriteResources::SpritePtr SpriteResources::GetFromPath(std::string_view path) {
    return Cached(spritesFromPath, path, [&] { return LoadDirect(path); });
}

// The sprites are discarded on purpose: the call is made to fill the path cache, so that a later
// request for the same path needs no read.
void SpriteResources::ReadPicturesOf(const Engine::Template& prefab) {
    prefab.ForEachComponentText("sprite",
                                [this](const std::string& path) { (void)GetFromPath(path); });
}

// A key without a row in the table throws, so a new Sprites value needs an entry in the
// constructor before it can be asked for.
SpriteResources::SpritePtr SpriteResources::Get(Sprites sprite) {
    for (Entry& entry : entries) {
        if (entry.Key == sprite) {
            return entry.Sprite(*this);
        }
    }
    throw std::invalid_argument("Unable to find a entry for " + std::string(EnumName(sprite)));
}

// Both sides are lowered, so "softcurrency" and "SoftCurrency" find the same value, which then
// goes through the table lookup above.
SpriteResources::SpritePtr SpriteResources::Get(std::string_view name) {
    const std::string lowered = Lower(name);
    for (const auto& [value, valueName] : EnumTraits<Sprites>::Values) {
        if (Lower(valueName) == lowered) {
            return Get(value);
        }
    }
    throw std::invalid_argument("Unable to find a entry for " + lowered);
}

// Lowering has to come first, because the prefix is removed in small letters only: "Med_Aspirin"
// becomes "med_aspirin", then "aspirin", and the path ends in "icon_aspirin".
SpriteResources::SpritePtr SpriteResources::GetMedicine(std::string_view name) {
    std::string key = Lower(name);
    RemoveAll(key, "med_");
    return Cached(medicines, key, [&] { return GetFromPath("Art/Medicines/icon_" + key); });
}

// The name goes into key and path unchanged, so "Flu" and "flu" are two entries with two paths.
SpriteResources::SpritePtr SpriteResources::GetDisease(std::string_view name) {
    return Cached(diseases, name,
                  [&] { return GetFromPath("Art/Diseases/icon_" + std::string(name)); });
}

SpriteResources::SpritePtr SpriteResources::GetRoomIcon(std::string_view name) {
    return Cached(roomIcons, name,
                  [&] { return GetFromPath("Art/RoomIcons/icon_" + std::string(name)); });
}

// The key ignores letter case while the path keeps the spelling of the call that missed, so later
// spellings receive the picture loaded for the first one.
SpriteResources::SpritePtr SpriteResources::GetCareerIcon(std::string_view name) {
    return Cached(careerIcons, Lower(name),
                  [&] { return GetFromPath("Art/Achievements/icon_ach_" + std::string(name)); });
}

// The filled name serves as both key and file name: quality 2 gives "disease_bg_quality_2" under
// "Art/RoomUI/".
SpriteResources::SpritePtr SpriteResources::GetDiseaseBackground(int quality) {
    const std::string key = Filled("disease_bg_quality_{0}", quality);
    return Cached(diseaseQualities, key, [&] { return GetFromPath("Art/RoomUI/" + key); });
}

SpriteResources::SpritePtr SpriteResources::GetAvatar(
    const NonPlayerCharacter::NPCAppearance& data) {
    // Doctors are sorted out first, so age only matters for everyone else.
    const char* folder = data.IsDoctor()               ? "Avatars/Staff/"
                         : data.Age() == NPCAge::Child ? "Avatars/Children/"
                                                       : "Avatars/Patients/";
    // Kept by the picture's path: a child's and a grown-up's skin may share a name
    // ("Female_1"), and each is shown its own picture.
    const std::string path = folder + data.Skin();
    return Cached(avatars, path, [&] { return GetFromPath(path); });
}

SpriteResources::SpritePtr SpriteResources::GetShopPackageIcon(std::string_view type, int id) {
    std::string_view folder;
    std::string_view pattern;
    if (type == "medicine") {
        folder = "Art/MedShop/";
        pattern = "img_shop_{0}";
    } else if (type == "hardcurrency") {
        folder = "Art/Shop/";
        pattern = "IMG_PaymentShop_Premium_{0}";
    } else if (type == "softcurrency") {
        folder = "Art/Shop/";
        pattern = "IMG_PaymentShop_Coins_{0}";
    } else if (type == "books") {
        folder = "Art/Shop/";
        pattern = "IMG_PaymentShop_Training_{0}";
    } else if (type == "boosters") {
        folder = "Art/Shop/";
        pattern = "IMG_PaymentShop_Booster_{0}";
    }
    // Package ids do not follow the picture numbers: ids 1, 2, 3, 4 and 5 show pictures 4, 1, 2, 3
    // and 5.
    const int number = id == 1 ? 4 : id == 5 ? 5 : id - 1;
    // The key leaves out the folder and the type. That works because each known type has its own
    // pattern: "medicine" with id 1 gives "img_shop_4", while "books" gives
    // "IMG_PaymentShop_Training_4".
    const std::string key = Filled(pattern, number);
    return Cached(shopPackageIcons, key, [&] { return GetFromPath(std::string(folder) + key); });
}

// Does by hand what Cached does, since this cache is keyed by the tint and not by text. A null
// picture is stored here too.
SpriteResources::SpritePtr SpriteResources::GetSlotBackground(Tints tint) {
    if (const auto it = slotBackgrounds.find(tint); it != slotBackgrounds.end()) {
        return it->second;
    }
    SpritePtr sprite = GetFromPath("Art/Backgrounds/background_Slot" + std::string(EnumName(tint)));
    slotBackgrounds.emplace(tint, sprite);
    return sprite;
}

SpriteResources::SpritePtr SpriteResources::GetFillBarFill(Tints tint) {
    const std::string key = "FillBarFill" + std::string(EnumName(tint));
    if (!misc.contains(key)) {
        if (tint == Tints::Yellow) {
            misc.emplace(key, GetFromPath("Art/Quests/bar_fill_yellow_middle"));
        } else if (tint == Tints::Green) {
            misc.emplace(key, GetFromPath("Art/Quests/bar_fill_blue_middle"));
        } else {
            Engine::Log::Error("Unknown tint '" + std::string(EnumName(tint)) +
                               "' for fillbar fill!");
        }
    }
    // A tint without a picture was not stored above, so it ends in the exception below, and each
    // further request logs and throws again.
    const auto it = misc.find(key);
    if (it == misc.end()) {
        throw std::out_of_range("No fill bar picture under the key " + key);
    }
    return it->second;
}

SpriteResources::SpritePtr SpriteResources::GetQuestIcon(std::string_view condition) {
    // The prefix keeps quest icons apart from the other pictures in the shared misc cache. The
    // converted text is only the cache key; the path is looked up with the condition as given.
    const std::string key = "QuestIcon" + StringExtension::FromUnderscoreToCamelCase(condition);
    return Cached(misc, key, [&] {
        const auto it = questIconNamePathMapping.find(condition);
        if (it == questIconNamePathMapping.end()) {
            // Thrown from inside the load, so an unknown condition leaves no entry in the cache.
            throw std::out_of_range("No quest icon for the condition " + std::string(condition));
        }
        return GetFromPath(it->second);
    });
}

// Accepts an attribute name or a room id; whatever is not an attribute is treated as a room and
// gets that room's icon.
SpriteResources::SpritePtr SpriteResources::GetDoctorPropertyIcon(std::string_view type) {
    const auto attribute = AsAttribute(type);
    if (!attribute) {
        return GetRoomIcon(type);
    }
    // Taking the name back from the enum gives one spelling for key and path, however the caller
    // wrote it.
    const std::string name(EnumName(*attribute));
    return Cached(misc, "doctorAttributeIcon" + name,
                  [&] { return LoadDirect("Art/Icons/DoctorAttributes/icon_Attribute" + name); });
}

SpriteResources::SpritePtr SpriteResources::GetDoctorPropertyBackground(std::string_view type) {
    if (const auto attribute = AsAttribute(type)) {
        const std::string name(EnumName(*attribute));
        return Cached(misc, "doctorAttributeBackground" + name,
                      [&] { return LoadDirect("Art/Backgrounds/background_Attribute" + name); });
    }
    // Every type that is no attribute shares this one background, so the key holds no type.
    return Cached(misc, "doctorSpecificationBackground",
                  [&] { return LoadDirect("Art/Backgrounds/background_Specification"); });
}

// Follows the same split as the background: one fill per attribute, and a common one for all other
// types. The prefixes differ because both kinds live in misc.
SpriteResources::SpritePtr SpriteResources::GetDoctorPropertyFill(std::string_view type) {
    if (const auto attribute = AsAttribute(type)) {
        const std::string name(EnumName(*attribute));
        return Cached(misc, "doctorAttributeFill" + name,
                      [&] { return LoadDirect("Art/DoctorDialogs/fill_Attribute" + name); });
    }
    return Cached(misc, "doctorSpecificationFill",
                  [&] { return LoadDirect("Art/DoctorDialogs/fill_Specification"); });
}

SpriteResources::SpritePtr SpriteResources::GetBoostIcon(
    QueloHospitalMobile::Boosters::Boosts boost) {
    using QueloHospitalMobile::Boosters::Boosts;
    // Needs no cache of its own, as GetFromPath already keeps these by path. A value that matches
    // no case falls out of the switch and gives null.
    switch (boost) {
        case Boosts::Time:
            return GetFromPath("Art/Booster/Booster_Icon_ExamineTime");
        case Boosts::AutoPin:
            return GetFromPath("Art/Booster/Booster_Icon_PinClicker");
        case Boosts::PowerPin:
            return GetFromPath("Art/Booster/Booster_Icon_MorePowerPins");
        case Boosts::Money:
            return GetFromPath("Art/Booster/Booster_Icon_ExamineCoins");
    }
    return nullptr;
}

SpriteResources::MaterialPtr SpriteResources::GetBlackAndWhiteShader() {
    if (!blackAndWhiteShader) {
        // Unlike the sprites, an exception from the material loader is not caught here and reaches
        // the caller. The field then stays empty, so the next call loads again.
        blackAndWhiteShader = loaders.material("Materials/UIBlackWhite");
    }
    return blackAndWhiteShader;
}

SpriteResources::MaterialPtr SpriteResources::GetOverlayShader() {
    // Kept after the first successful load, in the same way as the black and white material.
    if (!overlayShader) {
        overlayShader = loaders.material("Materials/UIOverlay");
    }
    return overlayShader;
}
