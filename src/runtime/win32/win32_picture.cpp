#include "runtime/win32/win32_picture.h"

#include <memory>

namespace win32 {

BitmapPicture::BitmapPicture(HBITMAP bitmap) : bitmap_(bitmap) {
  BITMAP info{};
  if (GetObjectA(bitmap_, sizeof info, &info) == sizeof info) {
    size_ = {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
  }
}

BitmapPicture::~BitmapPicture() { DeleteObject(bitmap_); }

rt::Handle BitmapPicture::handle() const {
  return static_cast<rt::Handle>(reinterpret_cast<intptr_t>(bitmap_));
}

rt::Picture LoadPictureResource(HINSTANCE instance, int32_t resource) {
  auto* bitmap = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(resource), IMAGE_BITMAP,
                                                 0, 0, LR_CREATEDIBSECTION));
  if (bitmap == nullptr) return {};
  return rt::Picture(std::make_shared<const BitmapPicture>(bitmap));
}

HBITMAP BitmapOf(const rt::Picture& picture) {
  // GDI handles keep their meaning in the low 32 bits and widen by sign
  // extension, so the picture's handle is the bitmap itself.
  return reinterpret_cast<HBITMAP>(static_cast<intptr_t>(picture.Handle()));
}

}  // namespace win32
