/*
 * Turns font descriptions into GDI fonts and creates each distinct combination once, handing back
 * the kept handle on later requests. The destructor deletes every font the cache made.
 */
#include "runtime/win32/win32_fonts.h"

#include <cmath>

namespace win32 {

int FontHeight(rt::Single points, int logPixelsY) {
  // Hundredths of a point keep sizes like 8.25 exact; MulDiv rounds.
  const int hundredths = static_cast<int>(std::lround(static_cast<double>(points) * 100.0));
  // 8.25 points at 96 per inch gives 825 * 96 / 7200, exactly 11, so -11; at 120 per inch, 13.75
  // rounds to 14, giving -14.
  return -MulDiv(hundredths, logPixelsY, 7200);
}

FontCache::~FontCache() {
  for (const Entry& entry : entries_) DeleteObject(entry.font);
}

HFONT FontCache::font(const rt::FontDescription* description) {
  const rt::FontDescription& wanted = description ? *description : kDefaultFont;
  // Entries match on the computed pixel height, not on points, so two sizes that round to the same
  // height share one font.
  Entry key{std::string(wanted.face), FontHeight(wanted.points, logPixelsY_), wanted.weight,
            wanted.italic, wanted.underline, wanted.strikethrough, wanted.charset, nullptr};
  for (const Entry& entry : entries_) {
    if (entry.face == key.face && entry.height == key.height && entry.weight == key.weight &&
        entry.italic == key.italic && entry.underline == key.underline &&
        entry.strikethrough == key.strikethrough && entry.charset == key.charset) {
      return entry.font;
    }
  }
  // Only the low byte of charset is passed as the character set.
  key.font = CreateFontA(key.height, 0, 0, 0, key.weight, key.italic, key.underline,
                         key.strikethrough, static_cast<DWORD>(key.charset & 0xFF),
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, key.face.c_str());
  // A failed creation gets the stock font, which is not cached, so the next request tries again
  // and the destructor never deletes the stock font.
  if (key.font == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  entries_.push_back(std::move(key));
  return entries_.back().font;
}

}  // namespace win32
