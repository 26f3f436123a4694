// Wall times of whole frames, one sample per frame, and the figures frame benchmarks report
// from them: the median, the 99th percentile and the slowest frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace bench {

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void Reserve(size_t frames) { _us.reserve(frames); }

    // Runs `frame` (one whole frame) and keeps its time; returns it in microseconds.
    template <class Frame>
    double Time(Frame&& frame) {
        const Clock::time_point start = Clock::now();
        frame();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        _us.push_back(us);
        return us;
    }
    void Add(double us) { _us.push_back(us); }

    size_t Count() const { return _us.size(); }
    double TotalSeconds() const { return std::accumulate(_us.begin(), _us.end(), 0.0) * 1e-6; }
    // The nearest-rank percentile: the smallest sample that `share` of all samples do not
    // exceed (share 1: the slowest).
    double Percentile(double share) const {
        if (_us.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = _us;
        const size_t rank =
            static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        const size_t at = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                         sorted.end());
        return sorted[at];
    }
    double Median() const { return Percentile(0.5); }
    double Max() const { return _us.empty() ? 0.0 : *std::max_element(_us.begin(), _us.end()); }

    // Sets <prefix>_p50_us, <prefix>_p99_us and <prefix>_max_us.
    void Report(benchmark::State& state, const std::string& prefix = "frame") const {
        state.counters[prefix + "_p50_us"] = Median();
        state.counters[prefix + "_p99_us"] = Percentile(0.99);
        state.counters[prefix + "_max_us"] = Max();
    }

private:
    std::vector<double> _us;
};

}  // namespace bench
