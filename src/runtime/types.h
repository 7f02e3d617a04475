// The value types the forms and the start-up module are written in. Widths
// are fixed where the program's own arithmetic depends on them.
#pragma once

#include <cstdint>

namespace rt {

using Integer = int16_t;  // 16-bit signed: truth values, counts, key codes
using Long = int32_t;     // 32-bit signed
using Single = float;     // 32-bit floating

constexpr Integer True = -1;
constexpr Integer False = 0;

// Window handles travel as 32 bits: that is what the command line carries
// and what the system routines take.
using Handle = int32_t;

// &H00BBGGRR&; values &H800000nn& name system colour nn.
using Colour = uint32_t;

constexpr bool IsSystemColour(Colour c) { return (c & 0xFF000000u) == 0x80000000u; }
constexpr int SystemColourIndex(Colour c) { return static_cast<int>(c & 0xFFu); }

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace rt
