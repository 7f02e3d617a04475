// The text operations the program uses, with the forms runtime's meanings:
// positions count from 1, and a find that fails answers 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "types.h"

namespace rt {

std::string LCase(std::string_view text);           // ASCII letters only
Long InStr(std::string_view text, std::string_view sought);  // 1-based; 0 when absent
std::string Left(std::string_view text, Long n);    // n < 0 counts as 0
std::string Right(std::string_view text, Long n);
Long Len(std::string_view text);

// A window handle as text: blanks around it allowed, an optional sign, then
// decimal digits only. Handles are printed unsigned, so values up to
// 4294967295 are taken, those above 2147483647 as their 32-bit two's
// complement; the range goes down to -2147483648. Anything else, an empty
// text included, is no handle.
std::optional<Long> TextToHandle(std::string_view text);

}  // namespace rt
