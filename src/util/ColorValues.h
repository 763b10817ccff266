// SPDX-License-Identifier: MIT
#pragma once

// Colour values without Qt, for code that only picks colours; drawing them
// is the platform layer's task.

#include <cstdint>

// A colour in the 0x00BBGGRR layout (red in the low byte), or a system colour
// that the application palette resolves when it is drawn.
enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,

    // System colours carry a flag in the high byte and a palette role below.
    clWindow = 0x80000005,
    clWindowText = 0x80000008,
    clBtnFace = 0x8000000F,
};
