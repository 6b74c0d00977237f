#pragma once
// A reporter that keeps each run's time, in the benchmark's own unit, by the
// run's name ("BM_SceneLoad/100000/iterations:3"), for a program to print.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class TimesByName : public benchmark::BenchmarkReporter {
  public:
    std::map<std::string, double> time;
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            time[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

} // namespace bench
