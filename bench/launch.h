#pragma once

// Launching programs as processes and taking their times, for the benchmarks that time whole
// programs from the outside.

#include <string>
#include <vector>

namespace linkload::bench {

// A program built beside this benchmark, in the build folder.
std::string BesideThis(const char* name);

// One launch of `command` (the program's path, then its arguments) with no input and its output
// discarded; its wall time in seconds from the spawn to its end, or a negative number when it did
// not end with `expectedStatus` within ten seconds.
double Launch(const std::vector<std::string>& command, int expectedStatus = 0);

// The same launch's peak resident size in bytes, or a negative number as above.
double LaunchPeakBytes(const std::vector<std::string>& command, int expectedStatus = 0);

double Median(std::vector<double> values);

// This benchmark's own executable, to run again as a child of its own.
std::string ThisExecutable();

// Runs arguments[0] with the rest as its arguments; true when it ended with status 0, with what
// it printed in `output`.
bool RunAndRead(const std::vector<std::string>& arguments, std::string& output);

// The peak resident size of this process so far, in bytes (VmHWM).
double PeakResidentBytes();

}  // namespace linkload::bench
