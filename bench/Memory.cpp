// SPDX-License-Identifier: MIT
#include "Memory.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr char kTag[] = "memory";

int64_t PeakResidentKb() {
    std::ifstream Status("/proc/self/status");
    // The value follows the label after blanks and ends in a unit; stoll skips the blanks and
    // stops at the unit, so "VmHWM:   5120 kB" gives 5120.
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("VmHWM:", 0) == 0)
            return std::stoll(Line.substr(6));
    throw std::runtime_error("/proc/self/status has no VmHWM");
}

} // namespace

TMemory MemorySoFar(int64_t HeapPeakBytes) {
    return {PeakResidentKb(), HeapPeakBytes};
}

void PrintMemory(std::ostream& Out, const TMemory& Memory) {
    Out << kTag << ' ' << Memory.PeakResidentKb << ' ' << Memory.HeapPeakBytes << '\n';
}

TMemory ParseMemory(const std::string& Output) {
    // The last tag counts, so whatever the program printed before it is ignored. Without a tag the
    // stream is empty, the extraction fails and the function throws.
    const size_t Start = Output.rfind(kTag);
    std::istringstream In(Start == std::string::npos ? std::string() : Output.substr(Start));
    std::string Tag;
    TMemory Memory;
    if (!(In >> Tag >> Memory.PeakResidentKb >> Memory.HeapPeakBytes) || Tag != kTag)
        throw std::runtime_error("no memory line in the output \"" + Output + "\"");
    return Memory;
}
