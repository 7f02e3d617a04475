// Forms and controls made for the cases, beside the program's own.
#pragma once

#include "runtime/description.h"

namespace testing {

// A hidden borderless form with no controls, owned (no taskbar button).
inline constexpr rt::FormDescription kBareForm{.name = "frmBare",
                                               .caption = "Bare",
                                               .borderStyle = rt::BorderStyle::None,
                                               .controlBox = false,
                                               .minButton = false,
                                               .maxButton = false,
                                               .showInTaskbar = false,
                                               .backColor = 0x00000000};

inline constexpr rt::ControlDescription PictureBox(rt::BorderStyle border, rt::Appearance look) {
  return {.name = "picTest", .kind = rt::ControlKind::PictureBox, .borderStyle = border,
          .appearance = look};
}

}  // namespace testing
