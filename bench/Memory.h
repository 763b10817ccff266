// SPDX-License-Identifier: MIT
#pragma once

// What a measured program reports of its memory as its last output line,
// and how the measuring side reads it back.

#include <cstdint>
#include <iosfwd>
#include <string>

struct TMemory {
    int64_t PeakResidentKb = 0; // VmHWM
    int64_t HeapPeakBytes = 0;
};

// This process's figures so far; the heap peak is 0 unless the program links
// the heap counter.
TMemory MemorySoFar(int64_t HeapPeakBytes);

void PrintMemory(std::ostream& Out, const TMemory& Memory);
// Throws unless Output ends with a line PrintMemory wrote.
TMemory ParseMemory(const std::string& Output);
