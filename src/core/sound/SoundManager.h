#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "foundation/EnumTraits.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QueloHospitalMobile::Core {
class Player;
}

/// The one place that plays sound: named effects, the background music and the characters'
/// sounds. It owns every audio source it starts, on its own object below the main camera.
/// Effects are muted while the hospital is seen from outside and fade back in afterwards; the
/// music alternates between two tracks at every level-up. The settings "IsMusicEnabled" and
/// "IsSoundEnabled" live in the save store.
class SoundManager final : public Engine::Component {
public:
    enum class Sounds {
        BGM_Intro = 0,
        BGM_1 = 1,
        BGM_2 = 2,
        BGM_Menu = 3,
        GuideIn = 4,
        GuideOut = 5,
        SpeachIn = 6,
        HandIn = 7,
        Second = 8,
        ActivityIn = 9,
        ActivityOut = 10,
        Clock = 11,
        Collectibles = 12,
        BuildRoom = 13,
        StarAnim = 14,
        AddDoctorButton = 15,
        WalkingDoctor = 16,
        PatientFit = 17,
        PatientDoesntFit = 18,
        DoorOpen = 19,
        DoorClose = 20,
        MedicinePinAppears = 21,
        MedicineUsed = 22,
        EnclosedPinAppears = 23,
        EnclosedPinDisappears = 24,
        XP = 25,
        Coins = 26,
        PharmacyProducing = 27,
        BreakPinAppears = 28,
        BreakPinDisappears = 29,
        CollectiblePanelIn = 30,
        CollectiblePanelOut = 31,
        PopupIn = 32,
        PopupOut = 33,
        InformationIn = 34,
        InformationOut = 35,
        SettingsButton = 36,
        SolidTabPressed = 37,
        MovingTabPressed = 38,
        QuestPanelIn = 39,
        QuestPanelOut = 40,
        MenuButtonsIn = 41,
        MenuButtonsOut = 42,
        SubMenuIn = 43,
        XPInfoIn = 44,
        XPInfoOut = 45,
        NPCInfoPanelIn = 46,
        ButtonCash = 47,
        AdultJoyFemale = 48,
        AdultJoyMale = 49,
        AdultSitDownFemale = 50,
        AdultSitDownMale = 51,
        AdultStandUpFemale = 52,
        AdultStandUpMale = 53,
        AdultStepsFemale = 54,
        AdultStepsMale = 55,
        ChildJoy = 56,
        ChildSitDown = 57,
        ChildStandUp = 58,
        ChildSteps = 59,
        general_medical_practice = 60,
        doc_childrens_ward = 61,
        doc_dentistry = 62,
        doc_dermatology = 63,
        doc_ent = 64,
        doc_general_medical_practice = 65,
        golf1 = 66,
        golf2 = 67,
        golf3 = 68,
        golf4 = 69,
        PlayerLevelUpIn = 70,
        PlayerLevelUpOut = 71,
        Star1 = 72,
        Star2 = 73,
        Star3 = 74,
        Star4 = 75,
        Star5 = 76,
        Star6 = 77,
        NotEnoughPopup = 78,
        CabinetMedicinesIn = 79,
        Elixir = 80,
        ClockBar = 81,
        LobbyDoorOpen = 82,
        LobbyDoorClose = 83,
        SubMenuOut = 84,
        ButtonDoctor = 85,
        OnRoomReady = 86,
    };

    /// One named sound and the clip behind its resource path, loaded on first use.
    class Sound {
    public:
        Sound(Sounds value, std::string path);
        Sound(std::string name, std::string path);

        [[nodiscard]] const std::string& Name() const { return name; }
        [[nodiscard]] const std::string& Path() const { return path; }
        /// The clip's name: the last segment of the path.
        [[nodiscard]] std::string_view ClipName() const;
        /// Loads the clip on first use and keeps it; none (logged) when it cannot be loaded.
        [[nodiscard]] const std::shared_ptr<Engine::AudioClip>& Clip();
        /// Its clip was read, or tried and found missing.
        [[nodiscard]] bool Read() const { return triedLoading; }

    private:
        std::string name;
        std::string path;
        std::shared_ptr<Engine::AudioClip> clip;
        bool triedLoading = false;
    };

    /// A sound waiting for its delay to run out.
    class SoundEntry {
    public:
        using Play = Engine::Event<SoundEntry&>;
        /// Raised by an entry whose delay has run out.
        static inline Play ShallPlay;

        SoundEntry(std::shared_ptr<Engine::AudioClip> clip, float delay, bool looped)
            : Clip(std::move(clip)), delay(delay), Looped(looped) {}
        SoundEntry(std::shared_ptr<Engine::AudioClip> clip, bool looped)
            : SoundEntry(std::move(clip), 0.0f, looped) {}

        /// Lowers the delay; once it has run out, raises ShallPlay.
        void Tick(float seconds);
        [[nodiscard]] bool Outdated() const;

        std::shared_ptr<Engine::AudioClip> Clip;
        float delay = 0.0f;
        bool Looped = false;
    };

    /// What the manager needs of a character to play its sounds.
    class ISoundCharacter {
    public:
        virtual ~ISoundCharacter() = default;
        /// The character repeats its footsteps while this is set.
        [[nodiscard]] virtual bool SoundReplay() const = 0;
        virtual void SetSoundReplay(bool value) = 0;
        /// The sound it plays now, or none.
        [[nodiscard]] virtual Engine::AudioSource* CurrentSound() const = 0;
        [[nodiscard]] virtual bool IsChild() const = 0;
        [[nodiscard]] virtual bool IsFemale() const = 0;
        /// The manager started `source` for the character; it keeps it as its current sound.
        virtual void OnSoundInvoked(Engine::AudioSource* source, Sounds sound) = 0;
    };

    /// Seconds a one-shot source outlives its clip.
    static constexpr float kRelease = 0.1f;
    /// Volume an effect regains per fixed step while fading in.
    static constexpr float kFadeStep = 0.1f;

    SoundManager() = default;
    ~SoundManager() override;

    /// The manager, made on first use on an object "SoundManager" below the main camera.
    [[nodiscard]] static SoundManager& Instance();
    /// The manager if one exists.
    [[nodiscard]] static SoundManager* TryInstance();

    /// Once: the definitions, the intro, the first track and the level-up switch.
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return loaded; }

    [[nodiscard]] bool IsMusicEnabled() const;
    /// On starts the current track; off stops every sound, effects too.
    void SetIsMusicEnabled(bool value);
    [[nodiscard]] bool IsSoundEnabled() const;
    /// Off: nothing new plays as an effect; what plays runs to its end; music is not affected.
    void SetIsSoundEnabled(bool value);

    /// Starts or restarts the current track, looped.
    void InvokeMusic();
    /// Queues a named sound unless it is playing already.
    void InvokeSound(Sounds name, float delay = 0.0f, bool looped = false);
    /// Queues a sound by its name text; an unknown name is logged once and ignored.
    void InvokeSound(const std::string& name, float delay = 0.0f, bool looped = false);
    /// Queues a named sound at once, not looped, even if it is playing already.
    void InvokeSoundMultiple(Sounds name);
    /// Plays a character's sound now and hands the source to the character.
    void PlayNPCSound(ISoundCharacter& npc, const std::string& name);
    /// The sound that goes with a character's animation.
    void InvokeNPCSound(ISoundCharacter& npc, const std::string& animation);

    /// Mutes the effects (music plays on).
    void TurnVolumeOff();
    /// Fades the effects back in, one step per fixed step.
    void TurnVolumeOn();
    [[nodiscard]] bool EffectsEnabled() const { return effectsEnabled; }
    [[nodiscard]] bool IsFading() const { return isFading; }

    void SetVolume(Sounds sound, float volume);
    void SetBackgroundVolume(float volume);
    [[nodiscard]] bool IsPlaying(Sounds sound);
    void StopSound(Sounds sound);
    /// Drops the due entries and destroys every live source, music included.
    void StopAll();
    [[nodiscard]] float GetClipLength(Sounds sound);
    [[nodiscard]] bool SoundExists(const std::string& name) const;

    /// Starts a clip now on a new source of the manager's object.
    Engine::AudioSource* Play(const std::shared_ptr<Engine::AudioClip>& clip, bool looped);

    /// The level-up switch of the music track.
    void OnPlayerLeveledUp(QueloHospitalMobile::Core::Player& player);

    [[nodiscard]] Sounds CurrentBGM() const { return currentBGM; }
    /// The live sources, in the order they started.
    [[nodiscard]] std::vector<Engine::AudioSource*> CurrentSounds() const;
    [[nodiscard]] std::size_t WaitingCount() const { return toPlay.size(); }
    /// The named sounds whose clip was read so far, missing ones too.
    [[nodiscard]] std::size_t ClipsRead() const;
    /// The resource path of a named sound.
    [[nodiscard]] static std::string_view PathOf(Sounds sound);
    /// Adds a read of every named sound's clip, so that a first play finds its clip loaded
    /// (`ResourcePreload`); a read before the manager is initialised does nothing.
    static void DeclareClips(std::vector<std::function<void()>>& reads);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnShallPlay(SoundEntry& entry);
    void FixedStep();
    void CleanUp();
    void FadeStep();
    Engine::Routine FixedSteps();
    Engine::Routine DestroySourceIn(Engine::Ref<Engine::AudioSource> source, float seconds);
    [[nodiscard]] Sound* Find(std::string_view name);
    [[nodiscard]] Sound* Find(Sounds sound);
    [[nodiscard]] std::vector<Engine::AudioSource*> LiveSourcesOf(Sounds sound);
    /// Logs "Unable to find " + what + " for name '" + name + "'!" the first time a name is
    /// missed.
    void LogUnknownOnce(const char* what, const std::string& name);

    static inline SoundManager* _instance = nullptr;
    bool loaded = false;
    std::vector<SoundEntry> toPlay;
    std::vector<Sound> sounds;
    std::vector<Engine::Ref<Engine::AudioSource>> currentSounds;
    Sounds currentBGM = Sounds::BGM_1;
    bool isFading = false;
    bool effectsEnabled = false;
    std::set<std::string> reportedUnknown;
    Engine::Connection shallPlay;
    Engine::Connection leveledUp;
};

template <>
struct EnumTraits<SoundManager::Sounds> {
    static constexpr std::string_view FullName = "SoundManager+Sounds";
    static constexpr std::array<std::pair<SoundManager::Sounds, std::string_view>, 87> Values{{
        {SoundManager::Sounds::BGM_Intro, "BGM_Intro"},
        {SoundManager::Sounds::BGM_1, "BGM_1"},
        {SoundManager::Sounds::BGM_2, "BGM_2"},
        {SoundManager::Sounds::BGM_Menu, "BGM_Menu"},
        {SoundManager::Sounds::GuideIn, "GuideIn"},
        {SoundManager::Sounds::GuideOut, "GuideOut"},
        {SoundManager::Sounds::SpeachIn, "SpeachIn"},
        {SoundManager::Sounds::HandIn, "HandIn"},
        {SoundManager::Sounds::Second, "Second"},
        {SoundManager::Sounds::ActivityIn, "ActivityIn"},
        {SoundManager::Sounds::ActivityOut, "ActivityOut"},
        {SoundManager::Sounds::Clock, "Clock"},
        {SoundManager::Sounds::Collectibles, "Collectibles"},
        {SoundManager::Sounds::BuildRoom, "BuildRoom"},
        {SoundManager::Sounds::StarAnim, "StarAnim"},
        {SoundManager::Sounds::AddDoctorButton, "AddDoctorButton"},
        {SoundManager::Sounds::WalkingDoctor, "WalkingDoctor"},
        {SoundManager::Sounds::PatientFit, "PatientFit"},
        {SoundManager::Sounds::PatientDoesntFit, "PatientDoesntFit"},
        {SoundManager::Sounds::DoorOpen, "DoorOpen"},
        {SoundManager::Sounds::DoorClose, "DoorClose"},
        {SoundManager::Sounds::MedicinePinAppears, "MedicinePinAppears"},
        {SoundManager::Sounds::MedicineUsed, "MedicineUsed"},
        {SoundManager::Sounds::EnclosedPinAppears, "EnclosedPinAppears"},
        {SoundManager::Sounds::EnclosedPinDisappears, "EnclosedPinDisappears"},
        {SoundManager::Sounds::XP, "XP"},
        {SoundManager::Sounds::Coins, "Coins"},
        {SoundManager::Sounds::PharmacyProducing, "PharmacyProducing"},
        {SoundManager::Sounds::BreakPinAppears, "BreakPinAppears"},
        {SoundManager::Sounds::BreakPinDisappears, "BreakPinDisappears"},
        {SoundManager::Sounds::CollectiblePanelIn, "CollectiblePanelIn"},
        {SoundManager::Sounds::CollectiblePanelOut, "CollectiblePanelOut"},
        {SoundManager::Sounds::PopupIn, "PopupIn"},
        {SoundManager::Sounds::PopupOut, "PopupOut"},
        {SoundManager::Sounds::InformationIn, "InformationIn"},
        {SoundManager::Sounds::InformationOut, "InformationOut"},
        {SoundManager::Sounds::SettingsButton, "SettingsButton"},
        {SoundManager::Sounds::SolidTabPressed, "SolidTabPressed"},
        {SoundManager::Sounds::MovingTabPressed, "MovingTabPressed"},
        {SoundManager::Sounds::QuestPanelIn, "QuestPanelIn"},
        {SoundManager::Sounds::QuestPanelOut, "QuestPanelOut"},
        {SoundManager::Sounds::MenuButtonsIn, "MenuButtonsIn"},
        {SoundManager::Sounds::MenuButtonsOut, "MenuButtonsOut"},
        {SoundManager::Sounds::SubMenuIn, "SubMenuIn"},
        {SoundManager::Sounds::XPInfoIn, "XPInfoIn"},
        {SoundManager::Sounds::XPInfoOut, "XPInfoOut"},
        {SoundManager::Sounds::NPCInfoPanelIn, "NPCInfoPanelIn"},
        {SoundManager::Sounds::ButtonCash, "ButtonCash"},
        {SoundManager::Sounds::AdultJoyFemale, "AdultJoyFemale"},
        {SoundManager::Sounds::AdultJoyMale, "AdultJoyMale"},
        {SoundManager::Sounds::AdultSitDownFemale, "AdultSitDownFemale"},
        {SoundManager::Sounds::AdultSitDownMale, "AdultSitDownMale"},
        {SoundManager::Sounds::AdultStandUpFemale, "AdultStandUpFemale"},
        {SoundManager::Sounds::AdultStandUpMale, "AdultStandUpMale"},
        {SoundManager::Sounds::AdultStepsFemale, "AdultStepsFemale"},
        {SoundManager::Sounds::AdultStepsMale, "AdultStepsMale"},
        {SoundManager::Sounds::ChildJoy, "ChildJoy"},
        {SoundManager::Sounds::ChildSitDown, "ChildSitDown"},
        {SoundManager::Sounds::ChildStandUp, "ChildStandUp"},
        {SoundManager::Sounds::ChildSteps, "ChildSteps"},
        {SoundManager::Sounds::general_medical_practice, "general_medical_practice"},
        {SoundManager::Sounds::doc_childrens_ward, "doc_childrens_ward"},
        {SoundManager::Sounds::doc_dentistry, "doc_dentistry"},
        {SoundManager::Sounds::doc_dermatology, "doc_dermatology"},
        {SoundManager::Sounds::doc_ent, "doc_ent"},
        {SoundManager::Sounds::doc_general_medical_practice, "doc_general_medical_practice"},
        {SoundManager::Sounds::golf1, "golf1"},
        {SoundManager::Sounds::golf2, "golf2"},
        {SoundManager::Sounds::golf3, "golf3"},
        {SoundManager::Sounds::golf4, "golf4"},
        {SoundManager::Sounds::PlayerLevelUpIn, "PlayerLevelUpIn"},
        {SoundManager::Sounds::PlayerLevelUpOut, "PlayerLevelUpOut"},
        {SoundManager::Sounds::Star1, "Star1"},
        {SoundManager::Sounds::Star2, "Star2"},
        {SoundManager::Sounds::Star3, "Star3"},
        {SoundManager::Sounds::Star4, "Star4"},
        {SoundManager::Sounds::Star5, "Star5"},
        {SoundManager::Sounds::Star6, "Star6"},
        {SoundManager::Sounds::NotEnoughPopup, "NotEnoughPopup"},
        {SoundManager::Sounds::CabinetMedicinesIn, "CabinetMedicinesIn"},
        {SoundManager::Sounds::Elixir, "Elixir"},
        {SoundManager::Sounds::ClockBar, "ClockBar"},
        {SoundManager::Sounds::LobbyDoorOpen, "LobbyDoorOpen"},
        {SoundManager::Sounds::LobbyDoorClose, "LobbyDoorClose"},
        {SoundManager::Sounds::SubMenuOut, "SubMenuOut"},
        {SoundManager::Sounds::ButtonDoctor, "ButtonDoctor"},
        {SoundManager::Sounds::OnRoomReady, "OnRoomReady"},
    }};
};
