/*
 * Takes log lines from any thread, prints them to stderr and passes them to subscribed handlers,
 * with one process-wide state behind one recursive mutex. The level functions all end in Write,
 * which prints first and then calls handlers in the order they subscribed. Subscribe hands out a
 * numbered subscription, and dropping it removes the handler with that number. Removal during a
 * dispatch only marks the entry; Write erases marked entries after its loop.
 */
#include "engine/log/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace Engine {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

namespace {

struct Entry {
    std::uint64_t id;  // 0 once unsubscribed during a dispatch; erased afterwards
    LogHandler handler;
};

// Handlers run under this lock, one line at a time; it is recursive so a handler may log
// (its lines then go to stderr only) or unsubscribe without deadlocking.
struct LogState {
    std::recursive_mutex mutex;
    std::vector<Entry> handlers;
    // Starts at 1 because 0 means no subscription, both in an Entry and in a LogSubscription.
    std::uint64_t nextId = 1;
    // Read and changed only under the mutex, so a nonzero value seen by Write or Unsubscribe means
    // that the same thread is inside a handler.
    int dispatchDepth = 0;
    bool stderrEnabled = true;
};

LogState& State() {
    // Never destroyed: threads and static destructors may still log during shutdown.
    static auto* state = new LogState();
    return *state;
}

void Compact(LogState& state) {
    std::erase_if(state.handlers, [](const Entry& e) { return e.id == 0; });
}

// Finds the last "::" outside template brackets; the unqualified name follows it.
std::string Unqualified(std::string_view name) {
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // Separators inside brackets don't count: Core::List<Core::Item> gives
            // List<Core::Item>, and (anonymous namespace)::Item gives Item.
            cut = i + 2;
            ++i;
        }
    }
    return std::string(name.substr(cut));
}

}  // namespace

LogSubscription::~LogSubscription() {
    Unsubscribe();
}

// The source's id is cleared so that its destructor doesn't remove the handler that now belongs
// here.
LogSubscription::LogSubscription(LogSubscription&& other) noexcept : id(other.id) {
    other.id = 0;
}

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
        // Drops the handler held so far, which would otherwise stay registered with nothing left
        // to remove it.
        Unsubscribe();
        id = other.id;
        other.id = 0;
    }
    return *this;
}

void LogSubscription::Unsubscribe() {
    if (id == 0) {
        return;
    }
    LogState& state = State();
    // Waits for a dispatch on another thread to finish, which is why the handler can't still be
    // running there once this returns.
    std::lock_guard lock(state.mutex);
    for (Entry& e : state.handlers) {
        if (e.id == id) {
            e.id = 0;
        }
    }
    // Erasing during a dispatch would shift the entries under Write's loop and could destroy the
    // handler that is running, so the erase is then left to Write.
    if (state.dispatchDepth == 0) {
        Compact(state);
    }
    id = 0;
}

void Log::Info(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Exception(const std::exception& e) {
    Write(LogType::Exception, DescribeException(e));
}
void Log::UnknownException() {
    Write(LogType::Exception, "UnknownException: not a std::exception");
}

void Log::Write(LogType kind, std::string_view text, std::string_view stackTrace) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(kind), static_cast<int>(text.size()),
                     text.data());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    if (state.dispatchDepth > 0) {
        return;  // a handler logging must not feed itself
    }
    ++state.dispatchDepth;
    const std::size_t count =
        state.handlers.size();  // handlers added meanwhile wait for the next line
    for (std::size_t i = 0; i < count; ++i) {
        if (state.handlers[i].id == 0) {
            continue;
        }
        // An exception must not leave this loop: the depth would stay raised and later lines would
        // reach no handler.
        try {
            state.handlers[i].handler(text, stackTrace, kind);
        } catch (...) {
            std::fputs("[Error] a log handler threw; the line was not fully delivered\n", stderr);
        }
    }
    --state.dispatchDepth;
    Compact(state);
}

LogSubscription Log::Subscribe(LogHandler handler) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const std::uint64_t id = state.nextId++;
    state.handlers.push_back(Entry{id, std::move(handler)});
    return LogSubscription(id);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}

std::string ExceptionTypeName(const std::exception& e) {
    // Through a reference to a polymorphic type, typeid gives the type of the actual object, not
    // std::exception.
    const char* mangled = typeid(e).name();
    int status = 0;
    // The demangled name comes from malloc, so free must release it; if demangling fails, the
    // mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return Unqualified(status == 0 && demangled ? demangled.get() : mangled);
}

std::string DescribeException(const std::exception& e) {
    return ExceptionTypeName(e) + ": " + e.what();
}

}  // namespace Engine
