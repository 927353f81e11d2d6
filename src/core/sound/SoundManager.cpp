/*
 * Plays music and effects by giving each sound its own audio source on the manager's object.
 * Requests by name go into the toPlay queue, which FixedStep counts down; a due entry raises
 * ShallPlay, whose handler calls Play. Music and character sounds call Play directly and skip the
 * queue. currentSounds holds references to the started sources, and stopping, volume and fading
 * all work through it. Initialize must run before sounds can be found, since it fills the table
 * and subscribes to ShallPlay.
 */
#include "core/sound/SoundManager.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

namespace {

// Indexed by the numeric value of Sounds, so the order here must follow the enum exactly:
// inserting a path in the middle shifts the file of every later sound. Extensions are left out
// because Clip tries them.
constexpr std::array<std::string_view, 87> kPaths{{
    "Sounds/bgm/QH_BGM_01",
    "Sounds/bgm/QH_BGM_02",
    "Sounds/bgm/QH_BGM_03",
    "Sounds/fx/BGSFX",
    "Sounds/fx/tutorial_01",
    "Sounds/fx/tutorial_03",
    "Sounds/fx/tutorial_02",
    "Sounds/fx/glove",
    "Sounds/fx/second",
    "Sounds/fx/time_reducer_button_in",
    "Sounds/fx/time_reducer_button_out",
    "Sounds/fx/clock",
    "Sounds/fx/elements_flying",
    "Sounds/fx/build",
    "Sounds/fx/3stars",
    "Sounds/fx/doctor_new",
    "Sounds/fx/doctor_line",
    "Sounds/fx/room_green_light",
    "Sounds/fx/room_gray_light",
    "Sounds/fx/door_open",
    "Sounds/fx/door_close",
    "Sounds/fx/cup_in",
    "Sounds/fx/element_selection",
    "Sounds/fx/check_in",
    "Sounds/fx/check_out",
    "Sounds/fx/band-aid_flying",
    "Sounds/fx/coins_flying",
    "Sounds/fx/quackery",
    "Sounds/fx/coffe_in",
    "Sounds/fx/coffe_out",
    "Sounds/fx/inventory_bar_in",
    "Sounds/fx/inventory_bar_out",
    "Sounds/fx/popup_01_in",
    "Sounds/fx/popup_01_out",
    "Sounds/fx/popup_02_in",
    "Sounds/fx/popup_02_out",
    "Sounds/fx/button_settings",
    "Sounds/fx/menu_tab_01",
    "Sounds/fx/menu_tab_02",
    "Sounds/fx/trim_diseases_in",
    "Sounds/fx/trim_diseases_out",
    "Sounds/fx/menu_buttons_in",
    "Sounds/fx/menu_buttons_out",
    "Sounds/fx/submenu_popup",
    "Sounds/fx/band-aid_message_in",
    "Sounds/fx/band-aid_message_out",
    "Sounds/fx/chose_room",
    "Sounds/fx/button_cash",
    "Sounds/fx/adult_joy_female",
    "Sounds/fx/adult_joy_male",
    "Sounds/fx/adult_sit_down_female",
    "Sounds/fx/adult_sit_down_male",
    "Sounds/fx/adult_stand_up_female",
    "Sounds/fx/adult_stand_up_male",
    "Sounds/fx/adult_steps_female",
    "Sounds/fx/adult_steps_male",
    "Sounds/fx/child_joy",
    "Sounds/fx/child_sit_down",
    "Sounds/fx/child_stand_up",
    "Sounds/fx/child_steps",
    "Sounds/fx/general_medical_practice",
    "Sounds/fx/childrens_ward",
    "Sounds/fx/dentistry",
    "Sounds/fx/dermatology",
    "Sounds/fx/ent",
    "Sounds/fx/general_medical_pract",
    "Sounds/fx/golf1",
    "Sounds/fx/golf2",
    "Sounds/fx/golf3",
    "Sounds/fx/golf4",
    "Sounds/fx/levelup_in",
    "Sounds/fx/levelup_out",
    "Sounds/fx/star_01",
    "Sounds/fx/star_02",
    "Sounds/fx/star_03",
    "Sounds/fx/star_04",
    "Sounds/fx/star_05",
    "Sounds/fx/star_06",
    "Sounds/fx/popup_03",
    "Sounds/fx/popup_elements",
    "Sounds/fx/elixir_flying",
    "Sounds/fx/clock_bar",
    "Sounds/fx/sliding_door_open",
    "Sounds/fx/sliding_door_close",
    "Sounds/fx/submenu_popup_out",
    "Sounds/fx/button_doctor",
    "Sounds/fx/OnRoomReady",
}};

// Keys into the save store. Values saved under an old key are not found after a rename, and the
// setting falls back to on.
constexpr const char* kMusicSetting = "IsMusicEnabled";
constexpr const char* kSoundSetting = "IsSoundEnabled";
// A delay within this of zero has run out: fixed steps are single-precision fractions.
constexpr float kDelayEpsilon = 1e-5f;

// Music is told apart by its clip's name alone, and the match is case-sensitive: "QH_BGM_01" is
// music, while "BGSFX" from the fx folder counts as an effect. A source without a clip is an
// effect too.
bool IsMusic(const Engine::AudioSource& source) {
    return source.Clip() && source.Clip()->Name().find("BGM") != std::string::npos;
}

// Reads as on when there is no save module, so the game has sound before any choice is stored.
bool ReadSetting(const char* key) {
    auto* store = SaveHandler::Module();
    return store == nullptr || store->Get<bool>(key, true);
}

// Without a save module the new value is dropped, and ReadSetting goes on answering true.
void WriteSetting(const char* key, bool value) {
    if (auto* store = SaveHandler::Module()) {
        store->Set<bool>(key, value);
    }
}

}  // namespace

// Definitions

SoundManager::Sound::Sound(Sounds value, std::string path)
    : Sound(std::string(EnumName(value)), std::move(path)) {}

SoundManager::Sound::Sound(std::string name, std::string path)
    : name(std::move(name)), path(std::move(path)) {}

// The part after the last slash, "door_open" for "Sounds/fx/door_open"; LiveSourcesOf compares it
// with the names of loaded clips. The view points into path, so it must not outlive this Sound.
std::string_view SoundManager::Sound::ClipName() const {
    const std::string_view p = path;
    const auto slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

// Loads on first use and gives the kept result afterwards, which is null when loading failed.
// Callers have to cope with a null clip.
const std::shared_ptr<Engine::AudioClip>& SoundManager::Sound::Clip() {
    if (!triedLoading) {
        // Set before the attempt, so a missing or broken file is tried and logged once instead of
        // on every request.
        triedLoading = true;
        try {
            if (auto file = Engine::Resources::FindFile(path, {".wav", ".ogg"})) {
                clip = Engine::AudioClip::LoadFile(*file);
            }
        } catch (const std::exception& e) {
            Engine::Log::Warning(e.what());
        }
        if (!clip) {
            Engine::Log::Error("[SoundManager.Clip : Unable to load audio clip '" + name +
                               "' at path '" + path + "'!]");
        }
    }
    return clip;
}

// Raises in the same step in which the delay runs out. An entry queued with delay 0 falls below
// zero at its first tick and so plays in the next fixed step after it was queued.
void SoundManager::SoundEntry::Tick(float seconds) {
    delay -= seconds;
    if (Outdated()) {
        ShallPlay.Raise(*this);
    }
}

// The tolerance absorbs rounding: a delay of 0.1 less five steps of 0.02 may leave a tiny positive
// rest, which would otherwise cost one more step.
bool SoundManager::SoundEntry::Outdated() const {
    return delay <= kDelayEpsilon;
}

// The manager

SoundManager::~SoundManager() {
    // Only the registered manager clears the pointer, so the end of a second one leaves the first
    // reachable.
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Creates the manager on demand, below the main camera's object if there is a camera. It does not
// call Initialize, so a fresh manager finds no sounds until that has run.
SoundManager& SoundManager::Instance() {
    if (_instance != nullptr) {
        return *_instance;
    }
    Engine::SceneObject* parent = nullptr;
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        parent = &camera->GetSceneObject();
    }
    auto& manager =
        Engine::SceneObject::Create("SoundManager", parent).AddComponent<SoundManager>();
    _instance = &manager;
    return manager;
}

// Unlike Instance, creates nothing and may return null.
SoundManager* SoundManager::TryInstance() {
    return _instance;
}

void SoundManager::OnCreate() {
    if (_instance == nullptr) {
        _instance = this;
    }
}

void SoundManager::OnEnable() {
    StartRoutine(FixedSteps());
}

void SoundManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// The loaded flag makes repeated calls harmless; without it ShallPlay would be subscribed again
// and the table rebuilt under pointers that Find has handed out.
void SoundManager::Initialize() {
    if (loaded) {
        return;
    }
    shallPlay = SoundEntry::ShallPlay.Add([this](SoundEntry& entry) { OnShallPlay(entry); });
    sounds.clear();
    sounds.reserve(kPaths.size());
    for (const auto& [value, name] : EnumTraits<Sounds>::Values) {
        // The index is not checked here, so each Sounds value must lie within kPaths, 0 to 86.
        sounds.emplace_back(value, std::string(kPaths[static_cast<std::size_t>(value)]));
    }
    // Has to follow the loop above, because the request looks its name up in sounds. The intro
    // goes through the effect queue and so obeys the sound setting, not the music one.
    InvokeSound(Sounds::BGM_Intro, 0.0f, false);
    // Only chooses the track; InvokeMusic starts it.
    currentBGM = Sounds::BGM_1;
    // Level-ups are followed only if a game is current at this moment, since a later call returns
    // at the loaded check.
    if (auto* controller = QueloHospitalMobile::Game::Current()) {
        leveledUp = controller->Player().LeveledUp.Add(
            [this](QueloHospitalMobile::Core::Player& player) { OnPlayerLeveledUp(player); });
    }
    loaded = true;
}

bool SoundManager::IsMusicEnabled() const {
    return ReadSetting(kMusicSetting);
}

// The setting is written first because InvokeMusic reads it back before playing. Switching music
// off goes through StopAll, which ends running effects as well.
void SoundManager::SetIsMusicEnabled(bool value) {
    WriteSetting(kMusicSetting, value);
    if (value) {
        InvokeMusic();
    } else {
        StopAll();
    }
}

bool SoundManager::IsSoundEnabled() const {
    return ReadSetting(kSoundSetting);
}

// Sounds already playing run on; queued ones are dropped when due, as OnShallPlay asks for the
// setting again.
void SoundManager::SetIsSoundEnabled(bool value) {
    WriteSetting(kSoundSetting, value);
}

std::size_t SoundManager::ClipsRead() const {
    return static_cast<std::size_t>(
        std::count_if(sounds.begin(), sounds.end(), [](const Sound& s) { return s.Read(); }));
}

// Appends one read per Sounds value without loading anything yet. Each task looks the manager up
// when it runs, so it does nothing if the manager has gone or has not been initialised.
void SoundManager::DeclareClips(std::vector<std::function<void()>>& reads) {
    for (const auto& entry : EnumTraits<Sounds>::Values) {
        // Captured by a plain copy: clang 14 does not capture structured bindings.
        reads.emplace_back([value = entry.first] {
            SoundManager* manager = TryInstance();
            Sound* sound = manager != nullptr ? manager->Find(value) : nullptr;
            if (sound != nullptr) {
                (void)sound->Clip();
            }
        });
    }
}

// Gives an empty view for a value outside the table; a negative one becomes a huge index and is
// caught by the same test.
std::string_view SoundManager::PathOf(Sounds sound) {
    const auto index = static_cast<std::size_t>(sound);
    return index < kPaths.size() ? kPaths[index] : std::string_view();
}

// Exact, case-sensitive search. The pointer refers into sounds and stays valid as long as that
// table is not rebuilt.
SoundManager::Sound* SoundManager::Find(std::string_view name) {
    for (Sound& sound : sounds) {
        if (sound.Name() == name) {
            return &sound;
        }
    }
    return nullptr;
}

SoundManager::Sound* SoundManager::Find(Sounds sound) {
    return Find(EnumName(sound));
}

bool SoundManager::SoundExists(const std::string& name) const {
    return std::any_of(sounds.begin(), sounds.end(),
                       [&name](const Sound& s) { return s.Name() == name; });
}

void SoundManager::LogUnknownOnce(const char* what, const std::string& name) {
    // The text is made only the first time: a character asks for its missing sound again and
    // again.
    if (reportedUnknown.insert(name).second) {
        Engine::Log::Error(std::string("Unable to find ") + what + " for name '" + name + "'!");
    }
}

// Ignores the request while the sound is already heard. Requests still waiting in the queue are
// not seen by this check.
void SoundManager::InvokeSound(Sounds name, float delay, bool looped) {
    if (IsPlaying(name)) {
        return;
    }
    InvokeSound(std::string(EnumName(name)), delay, looped);
}

void SoundManager::InvokeSound(const std::string& name, float delay, bool looped) {
    if (!IsSoundEnabled()) {
        return;
    }
    Sound* sound = Find(name);
    if (sound == nullptr) {
        LogUnknownOnce("sound", name);
        return;
    }
    // The clip is read now, at the request, so that a file is not loaded at the moment the sound
    // falls due.
    toPlay.emplace_back(sound->Clip(), delay, looped);
}

// Leaves out the IsPlaying check, so that the same effect can overlap itself.
void SoundManager::InvokeSoundMultiple(Sounds name) {
    InvokeSound(std::string(EnumName(name)), 0.0f, false);
}

Engine::Routine SoundManager::FixedSteps() {
    for (;;) {
        co_await Engine::WaitForFixedStep{};
        FixedStep();
    }
}

void SoundManager::FixedStep() {
    const float step = Engine::Time::FixedDeltaTime();
    // Entries queued while the due ones play wait for the next step.
    const std::size_t count = toPlay.size();
    for (std::size_t i = 0; i < count && i < toPlay.size(); ++i) {
        // Ticked as a copy, because a ShallPlay handler may queue another sound; the vector could
        // then reallocate and leave a reference into it dangling.
        SoundEntry entry = toPlay[i];
        entry.Tick(step);
        toPlay[i].delay = entry.delay;
    }
    // Entries from count on were queued during the loop and have not been ticked. With count 2, a
    // third entry with delay 0 is already Outdated, but its index 2 keeps it for the next step
    // instead of dropping it unheard. The index is captured by reference so that copies of the
    // predicate share one count.
    std::size_t index = 0;
    std::erase_if(toPlay,
                  [&index, count](const SoundEntry& e) { return index++ < count && e.Outdated(); });
    CleanUp();
    FadeStep();
}

// Asks for the setting again, as it may have been switched off during the delay.
void SoundManager::OnShallPlay(SoundEntry& entry) {
    if (IsSoundEnabled()) {
        Play(entry.Clip, entry.Looped);
    }
}

// Returns the new source, or null if it could not be added. A one-shot's source is destroyed after
// it has run out, so the pointer must not be kept beyond that; a looped one lives until StopSound
// or StopAll.
Engine::AudioSource* SoundManager::Play(const std::shared_ptr<Engine::AudioClip>& clip,
                                        bool looped) {
    Engine::AudioSource* source = nullptr;
    try {
        source = &GetSceneObject().AddComponent<Engine::AudioSource>();
        source->SetClip(clip);
        source->SetLoop(looped);
        // Effects started while effects are muted begin silent, and FadeStep raises them later.
        // The clip must be set before this line, because IsMusic judges by its name.
        source->SetVolume(!effectsEnabled && !IsMusic(*source) ? 0.0f : 1.0f);
        source->Play();
        currentSounds.emplace_back(source);
        if (!looped) {
            // A missing clip counts as length 0, so its source is removed after kRelease alone.
            const float length = clip ? clip->Length() : 0.0f;
            StartRoutine(
                DestroySourceIn(Engine::Ref<Engine::AudioSource>(source), length + kRelease));
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[SoundManager.Play(") + e.what() + ")]");
    }
    return source;
}

Engine::Routine SoundManager::DestroySourceIn(Engine::Ref<Engine::AudioSource> source,
                                              float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The reference is empty if StopSound or StopAll has destroyed the source during the wait, and
    // nothing is left to do.
    if (Engine::AudioSource* live = source.Get()) {
        std::erase_if(currentSounds, [&source](const auto& s) { return s == source; });
        Engine::Destroy(live);
    }
}

void SoundManager::CleanUp() {
    std::erase_if(currentSounds, [](const auto& s) { return !s; });
}

// A fresh list in starting order, oldest first, leaving out destroyed sources. Being a copy, it
// lets StopSound erase from currentSounds while looping.
std::vector<Engine::AudioSource*> SoundManager::CurrentSounds() const {
    std::vector<Engine::AudioSource*> live;
    for (const auto& s : currentSounds) {
        if (auto* source = s.Get()) {
            live.push_back(source);
        }
    }
    return live;
}

// Matches by clip name, so two sounds whose paths end alike would be taken for one. A sound whose
// clip failed to load has no matches and does not count as playing.
std::vector<Engine::AudioSource*> SoundManager::LiveSourcesOf(Sounds sound) {
    std::vector<Engine::AudioSource*> found;
    const Sound* definition = Find(sound);
    if (definition == nullptr) {
        return found;
    }
    const std::string_view clipName = definition->ClipName();
    for (Engine::AudioSource* source : CurrentSounds()) {
        if (source->Clip() && source->Clip()->Name() == clipName) {
            found.push_back(source);
        }
    }
    return found;
}

bool SoundManager::IsPlaying(Sounds sound) {
    const auto live = LiveSourcesOf(sound);
    // Looks at the oldest live source only; SetVolume picks the same one.
    return !live.empty() && live.front()->IsPlaying();
}

void SoundManager::StopSound(Sounds sound) {
    for (Engine::AudioSource* source : LiveSourcesOf(sound)) {
        const Engine::Ref<Engine::AudioSource> ref(source);
        // Taken off the list at once, so that a lookup straight after the stop no longer finds it.
        std::erase_if(currentSounds, [&ref](const auto& s) { return s == ref; });
        source->Stop();
        Engine::Destroy(source);
    }
}

void SoundManager::SetVolume(Sounds sound, float volume) {
    const auto live = LiveSourcesOf(sound);
    if (!live.empty()) {
        live.front()->SetVolume(volume);
    }
}

void SoundManager::SetBackgroundVolume(float volume) {
    SetVolume(currentBGM, volume);
}

// May load the clip on the first call; 0 stands for an unknown sound or a missing clip.
float SoundManager::GetClipLength(Sounds sound) {
    Sound* definition = Find(sound);
    if (definition == nullptr || !definition->Clip()) {
        return 0.0f;
    }
    return definition->Clip()->Length();
}

void SoundManager::StopAll() {
    // Entries with delay left stay in the queue and can still play after the stop.
    std::erase_if(toPlay, [](const SoundEntry& e) { return e.Outdated(); });
    for (Engine::AudioSource* source : CurrentSounds()) {
        source->Stop();
        Engine::Destroy(source);
    }
    currentSounds.clear();
}

// Starts or resumes the current track under the music setting alone; the sound setting is not
// asked. Throws if the table has no such track, as before Initialize.
void SoundManager::InvokeMusic() {
    if (!IsMusicEnabled()) {
        return;
    }
    Sound* track = Find(currentBGM);
    if (track == nullptr) {
        throw std::runtime_error("");
    }
    const auto live = LiveSourcesOf(currentBGM);
    // Reuses the live source, so that a second copy of the track is not laid over the first.
    if (!live.empty()) {
        live.front()->Play();
        return;
    }
    Play(track->Clip(), true);
}

// Swaps between the two tracks, 1 to 2 and back. The new one is only chosen here and is heard from
// the next InvokeMusic.
void SoundManager::OnPlayerLeveledUp(QueloHospitalMobile::Core::Player&) {
    StopSound(currentBGM);
    currentBGM = currentBGM == Sounds::BGM_1 ? Sounds::BGM_2 : Sounds::BGM_1;
}

// Mutes effects at once and leaves music alone. Clearing isFading stops a running fade from
// raising them again.
void SoundManager::TurnVolumeOff() {
    isFading = false;
    for (Engine::AudioSource* source : CurrentSounds()) {
        if (!IsMusic(*source)) {
            source->SetVolume(0.0f);
        }
    }
    effectsEnabled = false;
}

// Only starts the fade; FadeStep does the raising, one fixed step at a time.
void SoundManager::TurnVolumeOn() {
    isFading = true;
}

void SoundManager::FadeStep() {
    if (!isFading) {
        return;
    }
    // The fade ends in the first step that finds no effect below full volume: from 0, ten steps
    // raise it and the eleventh finishes. With no live effects it ends immediately. Effects
    // started meanwhile begin silent and prolong it.
    bool anyBelow = false;
    for (Engine::AudioSource* source : CurrentSounds()) {
        if (!IsMusic(*source) && source->Volume() < 1.0f) {
            anyBelow = true;
            const float raised = source->Volume() + kFadeStep;
            // Ten steps of a tenth must land on full volume, not a hair below it.
            source->SetVolume(raised > 1.0f - kDelayEpsilon ? 1.0f : raised);
        }
    }
    if (!anyBelow) {
        isFading = false;
        effectsEnabled = true;
    }
}

// Plays at once instead of queuing, because the character must be given the source itself, which
// is null if Play could not add one.
void SoundManager::PlayNPCSound(ISoundCharacter& npc, const std::string& name) {
    if (!IsSoundEnabled()) {
        return;
    }
    Sound* sound = Find(name);
    if (sound == nullptr) {
        LogUnknownOnce("NPC sound", name);
        return;
    }
    Engine::AudioSource* source = Play(sound->Clip(), false);
    // The starting value is a placeholder: Initialize filled sounds from these same Values, so a
    // name that Find knows is matched in the loop.
    Sounds value = Sounds::BGM_Intro;
    for (const auto& [v, n] : EnumTraits<Sounds>::Values) {
        if (n == name) {
            value = v;
        }
    }
    npc.OnSoundInvoked(source, value);
}

void SoundManager::InvokeNPCSound(ISoundCharacter& npc, const std::string& animation) {
    // A character in replay, as set for walking below, keeps its running sound, and further calls
    // change nothing until the flag is cleared.
    if (!IsSoundEnabled() || npc.SoundReplay()) {
        return;
    }
    if (Engine::AudioSource* current = npc.CurrentSound()) {
        current->Stop();
    }
    std::string lower = animation;
    // The unsigned char parameter matters: passing a negative char to std::tolower is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("golf") != std::string::npos) {
        // Plain "golf" becomes "golf1", while "golf3" is used as it stands. These go through the
        // queue, so the character is not told of their source.
        InvokeSound(animation == "golf" ? std::string("golf1") : animation, 0.0f, false);
        return;
    }
    npc.SetSoundReplay(false);
    std::string action;
    if (animation == "joy") {
        action = "Joy";
    } else if (animation == "sit_idle") {
        action = "SitDown";
    } else if (animation == "stand_up") {
        action = "StandUp";
    } else if (animation == "walk") {
        action = "Steps";
        npc.SetSoundReplay(true);
    } else {
        return;
    }
    // Children have one voice, adults one per sex: "walk" gives "ChildSteps" for a child and
    // "AdultStepsFemale" for a woman.
    const std::string name =
        npc.IsChild() ? "Child" + action : "Adult" + action + (npc.IsFemale() ? "Female" : "Male");
    PlayNPCSound(npc, name);
}
