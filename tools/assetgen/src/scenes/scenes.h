// The saver's five pictures and its background, painted at full precision
// before the shared palette is chosen.
#pragma once

#include "../image.h"

namespace assetgen {

RgbImage draw_mountain_lake(int width, int height);
RgbImage draw_desert_night(int width, int height);
RgbImage draw_coral_reef(int width, int height);
RgbImage draw_aurora_forest(int width, int height);
RgbImage draw_city_sunset(int width, int height);

// The dark gallery wall with the framed mat around the picture box.
RgbImage draw_gallery_background(int width, int height);

}  // namespace assetgen
