#pragma once
// A console reporter that also keeps each benchmark's time per iteration,
// so a program can print its figures as ratios of one of them afterwards.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class bench_ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // Named as registered, arguments included.
                std::string name = run.benchmark_name();
                times[name.substr(0, name.find("/real_time"))] = run.GetAdjustedRealTime();
            }
        }
    }

    std::map<std::string, double> times;
};
