#include "BenchResults.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The usual console table, sent to standard error, that also keeps the counters of every run:
// of a case run several times, the median of its runs.
class CounterReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            for (const auto& [name, counter] : run.counters) (median ? medians : last)[name] = counter.value;
        }
    }

    std::map<std::string, double> counters() const {
        std::map<std::string, double> all = last;
        for (const auto& [name, value] : medians) all[name] = value;
        return all;
    }

private:
    std::map<std::string, double> last;
    std::map<std::string, double> medians;
};

// Writable, as the arguments the flag goes among are.
char INTERLEAVE_FLAG[] = "--benchmark_enable_random_interleaving=true";

}  // namespace

void printResult(const std::string& key, double value) {
    // The results are numbers only; a measure that went wrong is left out and shows as missing.
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "%s is not a number (%g); left out\n", key.c_str(), value);
        return;
    }
    std::printf("RESULT %s %.6g\n", key.c_str(), value);
    std::fflush(stdout);
}

bool takeSmokeFlag(int& argc, char** argv) {
    bool smoke = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--smoke") {
            smoke = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return smoke;
}

std::map<std::string, double> runRegisteredBenchmarks(int argc, char** argv, bool smoke, double min_seconds,
                                                      int repetitions) {
    if (smoke) repetitions = 1;
    std::vector<char*> arguments(argv, argv + argc);
    std::string min_time = "--benchmark_min_time=" + std::to_string(smoke ? 0.001 : min_seconds / repetitions);
    std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    // Before the program's own arguments, so flags given by hand win.
    if (repetitions > 1) {
        arguments.insert(arguments.begin() + 1, INTERLEAVE_FLAG);
        arguments.insert(arguments.begin() + 1, repeat.data());
    }
    arguments.insert(arguments.begin() + 1, min_time.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    CounterReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.counters();
}
