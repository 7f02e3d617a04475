// Where the settings dialog goes: centred, in whole twips.
#pragma once

#include <cmath>

#include "runtime/types.h"

namespace settings {

// The difference, rounded to whole twips with halves to the even neighbour,
// then halved toward zero. Nothing is clamped: a dialog larger than the
// screen gets a negative offset.
inline rt::Long CentredOffset(rt::Single screen, rt::Single window) {
  const rt::Single difference = screen - window;
  double whole = std::floor(static_cast<double>(difference));
  const double fraction = static_cast<double>(difference) - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<rt::Long>(whole) / 2;
}

}  // namespace settings
