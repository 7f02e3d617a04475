// Plain arithmetic of the saver, kept apart so that tables can check it.
#pragma once

#include "runtime/types.h"

namespace saver {

// Where a box starts so that it sits centred: single-precision, keeping the
// half pixel of an odd difference.
constexpr rt::Single CentredStart(rt::Single outer, rt::Single inner) {
  return (outer - inner) / static_cast<rt::Single>(2);
}

// Only a movement that ends strictly left of the recorded X wakes the saver.
constexpr bool MovedLeftOf(rt::Single recordedX, rt::Single x) { return recordedX > x; }

}  // namespace saver
