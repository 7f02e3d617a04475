// Pictures loaded from the program's bitmap resources.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/picture.h"

namespace win32 {

// Owns its bitmap: the last holder of the picture frees it.
class BitmapPicture final : public rt::PictureData {
 public:
  explicit BitmapPicture(HBITMAP bitmap);
  ~BitmapPicture() override;
  BitmapPicture(const BitmapPicture&) = delete;
  BitmapPicture& operator=(const BitmapPicture&) = delete;

  rt::Handle handle() const override;
  rt::PixelSize size() const override { return size_; }

 private:
  HBITMAP bitmap_;
  rt::PixelSize size_;
};

// The bitmap resource as a section of its own depth (8-bit pictures stay 8
// bits in memory), its pixels read from the program file straight into the
// section: the picture is in memory once, and the image's pages that store
// it are never read. An empty picture where the resource cannot be loaded.
rt::Picture LoadPictureResource(HINSTANCE instance, int32_t resource);

// The bitmap behind a picture, from its 32-bit handle; nullptr for none.
HBITMAP BitmapOf(const rt::Picture& picture);

}  // namespace win32
