// SPDX-License-Identifier: MIT
#pragma once

// Rectangles in whole pixels; right and bottom edges are exclusive.

#include <algorithm>
#include <cstdint>

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int32_t X, int32_t Y) const {
        return X >= Left && X < Right && Y >= Top && Y < Bottom;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The common part of A and B; an empty rectangle when they do not meet.
inline TRect IntersectRect(const TRect& A, const TRect& B) {
    const TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                  std::min(A.Bottom, B.Bottom)};
    return R.IsEmpty() ? TRect{} : R;
}

inline bool RectsIntersect(const TRect& A, const TRect& B) {
    return !IntersectRect(A, B).IsEmpty();
}
