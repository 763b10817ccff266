// SPDX-License-Identifier: MIT
#pragma once

// The most heap memory the process has held at any one time, in bytes, as
// counted by the allocation functions this object file puts in front of the
// C library's. Only programs that link it count.

#include <cstdint>

int64_t HeapPeakBytes();
