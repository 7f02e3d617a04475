// How the runtime's values read in a failed check.
#pragma once

#include <ostream>

#include "runtime/types.h"

namespace rt {

inline std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
  return out << "{" << r.left << "," << r.top << " " << r.width << "x" << r.height << "}";
}

inline std::ostream& operator<<(std::ostream& out, const PixelSize& s) {
  return out << s.width << "x" << s.height;
}

}  // namespace rt
