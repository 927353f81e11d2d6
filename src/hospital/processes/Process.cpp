/*
 * Runs timed processes on clock times instead of counters: a start and an end are stored, and the
 * time left is the end minus now. Both times exist twice, as the saved text and as a cached stamp,
 * and their setters write the two together. Start fixes the times; Tick compares the end with the
 * clock and, once it is due, marks the process ended, takes it off the mediator's live list and
 * raises Ended. Saved members go out through two writers and come back through FromJson, which
 * AfterLoad has to follow.
 */
#include "hospital/processes/Process.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/JsonMembers.h"
#include "hospital/processes/ProcessException.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/SaveTrigger.h"

#include <cstdio>

namespace Orvane::Modules::Processes {

namespace {

const std::string kStartedTrigger = "Process.Started";
const std::string kEndedTrigger = "Process.Ended";

}  // namespace

std::unordered_set<int>& Process::IdSet() {
    static std::unordered_set<int> ids;
    return ids;
}

// Draws until the number is neither 0 nor in the set. AfterLoad puts saved ids into the same set,
// so a process made later cannot take the id of a loaded one.
int Process::NewId() {
    auto& ids = IdSet();
    // 0 means "not registered", so it is never handed out.
    int candidate = 0;
    do {
        candidate = Engine::Random::Range(-2147483647, 2147483646);
    } while (candidate == 0 || ids.contains(candidate));
    ids.insert(candidate);
    return candidate;
}

Process::Process() {
    // Formatted once: the reader makes a process for every saved one.
    static const std::string zeroText = DateTimeText(kZeroDateTime);
    startTime = zeroText;
    endTime = zeroText;
}

Process::Process(int duration) : Process() {
    id = NewId();
    // Handlers run in the order added, so these request the save before any handler that Relay
    // adds to the same events below.
    saveTriggers.push_back(Started.Add([](Process&) { SaveTrigger::Request(kStartedTrigger); }));
    saveTriggers.push_back(Ended.Add([](Process&) { SaveTrigger::Request(kEndedTrigger); }));
    this->duration = duration;
    QueloHospitalMobile::Processes::ProcessMediator::Relay(*this);
}

Process::~Process() = default;

// Runs after construction because the list takes a shared pointer, which does not exist yet while
// the constructor runs.
void Process::Enlist(const std::shared_ptr<Process>& process) {
    QueloHospitalMobile::Processes::ProcessMediator::Add(process);
}

Engine::UtcTime Process::StartTime() const {
    if (startStamp != kZeroDateTime) {
        return startStamp;
    }
    if (const auto read = ReadDateTime(startTime)) {
        startStamp = *read;
    } else {
        startStamp = GameTime::Now();
    }
    return startStamp;
}

void Process::SetStartTime(Engine::UtcTime value) {
    startStamp = value;
    startTime = DateTimeText(value);
    MarkChanged();
}

Engine::UtcTime Process::EndTime() const {
    if (!hasStarted && !HasPlannedEnd()) {
        return kZeroDateTime;
    }
    if (endStamp != kZeroDateTime) {
        return endStamp;
    }
    if (const auto read = ReadDateTime(endTime)) {
        endStamp = *read;
    } else {
        // A start of 12:00:00 and a duration of 90 give 12:01:30. Only the cached stamp takes this
        // value; the text stays as it was read.
        endStamp = AddSeconds(StartTime(), duration);
    }
    return endStamp;
}

void Process::SetEndTime(Engine::UtcTime value) {
    endStamp = value;
    endTime = DateTimeText(value);
    MarkChanged();
    // Comes last, when stamp and text already agree, so handlers that ask for the remaining time
    // get the new one.
    if (hasStarted && !hasEnded) {
        RaiseRefreshed();
    }
}

float Process::Remaining() const {
    return Remaining(GameTime::Now());
}

float Process::Remaining(Engine::UtcTime now) const {
    return SecondsBetween(now, EndTime());
}

bool Process::IsRunning() const {
    return IsRunning(GameTime::Now());
}

bool Process::IsRunning(Engine::UtcTime now) const {
    return hasStarted && !hasEnded && Remaining(now) > 0.0f && GameTime::HasController();
}

bool Process::IsPaused() const {
    return isPaused && IsRunning();
}

// Unlike IsRunning this does not ask for a game controller, so a process can be due without one.
bool Process::isTimeOver() const {
    return hasStarted && !hasEnded && Remaining() <= 0.0f;
}

bool Process::IsEndtimeOver() const {
    return GameTime::Now() >= EndTime();
}

float Process::Normalized() const {
    return Normalized(GameTime::Now());
}

float Process::Normalized(Engine::UtcTime now) const {
    if (duration <= 0 || !IsRunning(now)) {
        return 0.0f;
    }
    // With a duration of 200 and 50 seconds left the share is 0.75. With 250 seconds left it would
    // be -0.25, which the clamp turns into 0.
    const float share =
        (static_cast<float>(duration) - Remaining(now)) / static_cast<float>(duration);
    return share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
}

float Process::AbsoluteTime() const {
    return SecondsBetween(StartTime(), EndTime());
}

void Process::Start() {
    const Engine::UtcTime now = GameTime::Now();
    // A running process keeps its times and only raises Started again, and an ended one ends again
    // instead of restarting. An open process whose time has run out gets a new start and end.
    if (!IsRunning(now)) {
        if (hasEnded) {
            EndAgain();
            return;
        }
        SetStartTime(now);
        // Raises `Refreshed` only when this restarts a process whose time ran out.
        SetEndTime(AddSeconds(now, duration));
        hasStarted = true;
        hasEnded = false;
        MarkChanged();
    }
    Started.Raise(*this);
}

void Process::StartFromPlannedStart() {
    if (!IsRunning()) {
        if (hasEnded) {
            EndAgain();
            return;
        }
        // The end counts from the stored start, not from now: planned for 12:00:00 with a duration
        // of 60 and started at 12:00:20, the process has 40 seconds left.
        const Engine::UtcTime start = StartTime();
        SetStartTime(start);
        SetEndTime(AddSeconds(start, duration));
        hasStarted = true;
        hasEnded = false;
        MarkChanged();
    }
    Started.Raise(*this);
}

void Process::Tick() {
    Tick(GameTime::Now());
}

void Process::Tick(Engine::UtcTime now) {
    if (!hasStarted || hasEnded) {
        return;
    }
    // A pause holds back the events but not the clock. Once the time is up IsRunning is false, so
    // a paused process passes this check and ends as well.
    if (isPaused && IsRunning(now)) {
        return;
    }
    if (Remaining(now) <= 0.0f) {
        // Set before Ended is raised, so a handler that ticks the process again returns at the
        // first check.
        hasEnded = true;
        MarkChanged();
        // The live list may hold the last shared pointer, and this one keeps the process alive
        // through Ended. For an object that no shared pointer owns, lock() gives an empty pointer
        // where shared_from_this() would throw.
        const std::shared_ptr<Process> keep = weak_from_this().lock();
        LeaveLiveList();
        Ended.Raise(*this);
        return;
    }
    RaiseRefreshed();
}

void Process::Refresh() {
    Refresh(GameTime::Now());
}

void Process::Refresh(Engine::UtcTime now) {
    Tick(now);
    RaiseRefreshed();
}

void Process::ReduceTime(float seconds) {
    const Engine::UtcTime now = GameTime::Now();
    if (IsRunning(now)) {
        // The new end never lies before now: with 10 seconds left, a reduction of 30 sets it to
        // now. The Tick below uses the same reading of the clock, finds 0 left and ends the
        // process at once.
        const Engine::UtcTime wanted = AddSeconds(EndTime(), -static_cast<double>(seconds));
        SetEndTime(now <= wanted ? wanted : now);
    }
    TimeReduced.Raise(*this, seconds);
    Tick(now);
}

void Process::Skip(float seconds) {
    const Engine::UtcTime now = GameTime::Now();
    if (hasStarted) {
        SetEndTime(AddSeconds(EndTime(), -static_cast<double>(seconds)));
    } else {
        // Set before the setters, whose change mark then covers the flag too. With a duration of
        // 60, skipping 20 leaves 40 seconds; skipping 80 puts the end 20 seconds back, and the
        // Tick below ends the process.
        hasStarted = true;
        SetStartTime(now);
        SetEndTime(AddSeconds(now, static_cast<double>(duration) - seconds));
    }
    Tick(now);
}

void Process::Resume() {
    if (isPaused && IsRunning()) {
        // The pause flag is not among the saved members, so the change needs no MarkChanged.
        isPaused = false;
    }
}

void Process::Abort() {
    if (!IsRunning()) {
        throw ProcessException("Cannot abort " + std::string(ShortName()) + "(" +
                               std::to_string(id) + ") because it isn't running!");
    }
    // With the end at the start no time is left, yet hasEnded stays false; that is what lets the
    // next tick raise Ended.
    SetEndTime(StartTime());
    Aborted.Raise(*this);
}

void Process::SetToEnd() {
    SetEndTime(GameTime::Now());
    hasStarted = true;
    hasEnded = true;
    MarkChanged();
}

void Process::SetToStart() {
    hasStarted = true;
    hasEnded = false;
    MarkChanged();
}

// Only raises events: no flag or time changes, and an ended process is not taken off the live list
// here.
void Process::InvokeBaseEvents() {
    if (!hasStarted) {
        return;
    }
    Started.Raise(*this);
    if (hasEnded) {
        Ended.Raise(*this);
    } else {
        RaiseRefreshed();
    }
}

void Process::EndAgain() {
    const std::shared_ptr<Process> keep = weak_from_this().lock();
    LeaveLiveList();
    Ended.Raise(*this);
}

void Process::LeaveLiveList() {
    QueloHospitalMobile::Processes::ProcessMediator::Remove(*this);
}

std::string_view Process::ShortName() const {
    const std::string_view name = ClassName();
    // "QueloHospitalMobile.Processes.Observation" becomes "Observation"; a name without a dot is
    // returned whole. The result is a view into the text ClassName returned, not a copy.
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::string Process::ToString() const {
    char remaining[32];
    std::snprintf(remaining, sizeof remaining, "%g", static_cast<double>(Remaining()));
    return std::string(ClassName()) + "(Id = " + std::to_string(id) +
           ", Start = " + DateTimeText(StartTime()) + ", End = " + DateTimeText(EndTime()) +
           ", RemainingSeconds = " + remaining + ", Started(" + (hasStarted ? "True" : "False") +
           "), Ended(" + (hasEnded ? "True" : "False") + "))";
}

void Process::ToJson(nlohmann::ordered_json& json) const {
    json["hasStarted"] = hasStarted;
    json["hasEnded"] = hasEnded;
    json["id"] = id;
    json["duration"] = duration;
    json["startTime"] = startTime;
    json["endTime"] = endTime;
}

// Keys, order and values have to stay in step with ToJson, so a member added to one must be added
// to the other at the same place.
void Process::WriteMembers(Engine::JsonTextWriter& out) const {
    out.Key("hasStarted");
    out.Value(hasStarted);
    out.Key("hasEnded");
    out.Value(hasEnded);
    out.Key("id");
    out.Value(id);
    out.Key("duration");
    out.Value(duration);
    out.Key("startTime");
    out.Value(std::string_view(startTime));
    out.Key("endTime");
    out.Value(std::string_view(endTime));
}

void Process::PrefetchSaved(int stage) const {
    switch (stage) {
        case 0:
            __builtin_prefetch(this);
            break;
        case 1:
            PrefetchMembers();
            break;
        case 2:
            // Taking data() reads the string objects themselves, which is why the stage that
            // fetches the members comes first.
            __builtin_prefetch(startTime.data());
            __builtin_prefetch(endTime.data());
            break;
        default:
            break;
    }
}

void Process::PrefetchMembers() const {
    __builtin_prefetch(&id);
    __builtin_prefetch(&endTime);
}

void Process::FromJson(const nlohmann::ordered_json& json) {
    ReadMember(json, "hasStarted", hasStarted);
    ReadMember(json, "hasEnded", hasEnded);
    ReadMember(json, "id", id);
    ReadMember(json, "duration", duration);
    ReadMember(json, "startTime", startTime);
    ReadMember(json, "endTime", endTime);
    // Clears both caches; otherwise StartTime and EndTime would go on answering from stamps set
    // before the texts were read.
    startStamp = kZeroDateTime;
    endStamp = kZeroDateTime;
    MarkChanged();
}

void Process::AfterLoad() {
    // An id of 0 means that none was given, so it is not reserved.
    if (id != 0) {
        IdSet().insert(id);
    }
    const auto name = [this] {
        return std::string(ClassName()) + "(Id = " + std::to_string(id) + ")";
    };
    if (duration < 0) {
        Engine::Log::Warning("The saved process " + name() + " has the negative duration " +
                             std::to_string(duration) + "; it ends at its start.");
    }
    if (hasEnded && !hasStarted) {
        Engine::Log::Warning("The saved process " + name() +
                             " has ended without having started; it stays ended.");
    }
    // The checks here only report. The replacement times come from StartTime and EndTime when they
    // are asked.
    if (!ReadDateTime(startTime)) {
        Engine::Log::Warning("The saved process " + name() +
                             " has an unreadable start time; it starts now.");
    }
    if (!ReadDateTime(endTime)) {
        Engine::Log::Warning("The saved process " + name() +
                             " has an unreadable end time; it ends after its duration.");
    }
}

}  // namespace Orvane::Modules::Processes
