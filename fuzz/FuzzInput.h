// SPDX-License-Identifier: MIT
#pragma once

// What every fuzz target needs: its bytes read as a sequence of choices, and
// a check that stops the run where it fails.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>

// An abort is what both libFuzzer and the seed runner report as a failure.
inline void Require(bool Condition) {
    if (!Condition)
        std::abort();
}

// Reads past the end give zeros, so every input is a complete one.
class TFuzzInput {
public:
    TFuzzInput(const uint8_t* Data, size_t Size) : FRest(Data, Size) {}

    bool Empty() const { return FRest.empty(); }

    uint8_t Byte() {
        if (FRest.empty())
            return 0;
        const uint8_t B = FRest.front();
        FRest = FRest.subspan(1);
        return B;
    }

    template <typename T> T Raw() {
        T Value{};
        const size_t N = std::min(sizeof Value, FRest.size());
        std::memcpy(&Value, FRest.data(), N);
        FRest = FRest.subspan(N);
        return Value;
    }

    // A length byte, then up to that many bytes.
    std::string Text() {
        // The length byte first: it is no longer part of what may follow.
        const uint8_t Length = Byte();
        const size_t N = std::min<size_t>(Length, FRest.size());
        std::string S(reinterpret_cast<const char*>(FRest.data()), N);
        FRest = FRest.subspan(N);
        return S;
    }

    // Mostly values a chart can show, often the values that break arithmetic,
    // and any bit pattern at all.
    double Double() {
        static constexpr double kSpecial[] = {
            std::numeric_limits<double>::quiet_NaN(),
            -std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max(),
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::min(),
            0.0,
            -0.0,
            0x1p31,
            -0x1p31,
            0x1p63,
            1e-11,
            0.001,
        };
        constexpr uint8_t kSpecials = std::size(kSpecial);
        constexpr uint8_t kGridEnd = 192;
        const uint8_t B = Byte();
        if (B < kSpecials)
            return kSpecial[B];
        if (B < kGridEnd) // quarter dioptres around zero
            return (B - (kSpecials + kGridEnd) / 2) * 0.25;
        return Raw<double>();
    }

private:
    std::span<const uint8_t> FRest;
};
