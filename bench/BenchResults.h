#pragma once

#include <map>
#include <string>

/// The numbers a benchmark program hands to the bench script: one line "RESULT <key> <value>" on
/// standard output per number; everything else a program prints goes to standard error. A value
/// that is not a finite number is left out (with a line on standard error).
void printResult(const std::string& key, double value);

/// Whether the program was asked for a trivially short run ("--smoke" among its arguments), as the
/// test suite runs it to keep it building and working. The flag is taken out of argv.
bool takeSmokeFlag(int& argc, char** argv);

/// Runs the Google Benchmark cases registered in this program (their table on standard error) and
/// returns every user counter they set, by name. Each case runs for at least `min_seconds` of
/// measured time; a smoke run gives each case a moment only. With `repetitions` above 1 that time
/// is split into as many runs, the runs of all cases shuffled together so that a machine busy for
/// a moment weighs on them alike, and each counter is the median of its case's runs.
std::map<std::string, double> runRegisteredBenchmarks(int argc, char** argv, bool smoke, double min_seconds = 1.0,
                                                      int repetitions = 1);
