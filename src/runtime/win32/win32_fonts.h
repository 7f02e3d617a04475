// The fonts the controls draw with, made once each and kept until the
// window system goes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "runtime/description.h"

namespace win32 {

// The font a control takes when its description names none.
inline constexpr rt::FontDescription kDefaultFont{.face = "MS Sans Serif", .points = 8.25f,
                                                  .weight = 400, .charset = 0};

// The character height in pixels that CreateFont takes (negative: the em
// height) for a size in points at the screen's vertical resolution.
int FontHeight(rt::Single points, int logPixelsY);

class FontCache {
 public:
  explicit FontCache(int logPixelsY) : logPixelsY_(logPixelsY) {}
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // nullptr: the default font. Where the face is missing, the system's own
  // font substitution picks the face that is drawn.
  HFONT font(const rt::FontDescription* description);

 private:
  struct Entry {
    std::string face;
    int height;
    int weight;
    bool italic, underline, strikethrough;
    int charset;
    HFONT font;
  };

  int logPixelsY_;
  std::vector<Entry> entries_;
};

}  // namespace win32
