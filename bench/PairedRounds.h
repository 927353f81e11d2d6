#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace QueloBench {

/// The calling thread's processor time so far, in milliseconds.
inline double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The processor time of all the process's threads so far, in milliseconds.
inline double ProcessCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// Rounds of the save's writer and of the raw floor of the same copies, run in turn on the same
/// files and disk and compared pair by pair: the disk's flushes swing by tens of percent between
/// runs and within one, so a ratio of two sums taken apart says more of the disk than of the
/// writer. The counters give the pairs' median ratio and its spread beside the sums.
class PairedRounds {
public:
    /// Whether round `round` writes raw before the writer writes: the order alternates, so that
    /// neither side always follows the other's flush.
    [[nodiscard]] static bool RawFirst(int round) { return round % 2 == 0; }

    struct Round {
        double wallMs = 0;
        double cpuMs = 0;
    };
    /// One pair; `writerExtraMs` is a part of the writer's wall time reported apart (the work it
    /// took over from the main thread), compared without it too.
    void Add(Round writer, Round raw, double writerExtraMs = 0) {
        writers.push_back(writer);
        raws.push_back(raw);
        extras.push_back(writerExtraMs);
    }

    /// The counters, named `<name>_...`: the median ratio of the pairs (`<name>_ratio`), the
    /// lowest, the quartiles and the highest, the ratio of the sums, the mean times of each side
    /// and their processor times (the writer's: every thread's but the main thread's).
    void Report(benchmark::State& state, const char* name = "writer") const {
        if (writers.empty()) {
            return;
        }
        std::vector<double> ratios;
        std::vector<double> withoutExtra;
        double writer = 0, raw = 0, writerCpu = 0, rawCpu = 0, extra = 0;
        for (std::size_t i = 0; i < writers.size(); ++i) {
            ratios.push_back(writers[i].wallMs / raws[i].wallMs);
            withoutExtra.push_back((writers[i].wallMs - extras[i]) / raws[i].wallMs);
            writer += writers[i].wallMs;
            raw += raws[i].wallMs;
            writerCpu += writers[i].cpuMs;
            rawCpu += raws[i].cpuMs;
            extra += extras[i];
        }
        std::sort(ratios.begin(), ratios.end());
        std::sort(withoutExtra.begin(), withoutExtra.end());
        const auto n = static_cast<double>(writers.size());
        const auto put = [&](const char* what, double value) {
            state.counters[std::string(name) + what] = value;
        };
        put("_ratio", Median(ratios));
        put("_ratio_min", ratios.front());
        put("_ratio_q1", Rank(ratios, 1));
        put("_ratio_q3", Rank(ratios, 3));
        put("_ratio_max", ratios.back());
        put("_ratio_of_sums", writer / raw);
        if (extra > 0) {
            put("_ratio_without_text", Median(withoutExtra));
            put("_text_ms", extra / n);
        }
        put("_ms", writer / n);
        put("_cpu_ms", writerCpu / n);
        put("_raw_ms", raw / n);
        put("_raw_cpu_ms", rawCpu / n);
        put("_pairs", n);
    }

private:
    static double Median(const std::vector<double>& sorted) {
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    /// The `quarter`-th quartile by nearest rank.
    static double Rank(const std::vector<double>& sorted, std::size_t quarter) {
        const std::size_t at = (sorted.size() * quarter + 3) / 4;
        return sorted[std::clamp<std::size_t>(at, 1, sorted.size()) - 1];
    }

    std::vector<Round> writers;
    std::vector<Round> raws;
    std::vector<double> extras;
};

}  // namespace QueloBench
