#pragma once
// The peak resident memory of the benchmark process (Linux), for benchmarks that
// report what one run holds at most.
#include <fstream>
#include <string>

namespace bench_support {

// Starts a new peak at the memory resident now.
inline void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak since the last reset, in MiB.
inline double peakMemoryMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace bench_support
