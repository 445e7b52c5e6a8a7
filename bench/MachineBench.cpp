// How much the machine can run at once, for reading the other numbers: the processors it lists,
// and how many cores' worth of work they actually do together. A virtual machine may list many
// processors over few real cores, so the second is measured: the same busy loop on one thread,
// then on every listed processor, and the ratio of the work done. Each lasts seconds, not a
// moment: a host may let a short burst run wider than it can keep up.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchResults.h"

namespace {

// Loop turns done by `threads` threads spinning side by side for `seconds`.
double workDone(int threads, double seconds) {
    std::atomic<bool> stop{false};
    std::vector<long long> turns(static_cast<size_t>(threads), 0);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&stop, &turns, i] {
            long long count = 0;
            while (!stop.load(std::memory_order_relaxed)) ++count;
            turns[static_cast<size_t>(i)] = count;
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    double total = 0;
    for (size_t i = 0; i < workers.size(); ++i) {
        workers[i].join();
        total += static_cast<double>(turns[i]);
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = takeSmokeFlag(argc, argv) ? 0.05 : 2.0;
    const int listed = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const double alone = workDone(1, seconds);
    const double together = workDone(listed, seconds);
    std::fprintf(stderr, "%d processors listed; together they did %.2f times the work of one\n", listed,
                 together / alone);
    printResult("cores", alone > 0 ? std::round(together / alone * 10) / 10 : -1);
    printResult("cpus_listed", listed);
    return 0;
}
