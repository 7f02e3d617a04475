#include "runtime/win32/win32_picture.h"

#include <memory>
#include <optional>
#include <vector>

#include "runtime/win32/resource_file.h"

namespace win32 {

namespace {

// A stored bitmap's layout, from its header: how many bytes the header and
// its colour table take, and the pixels after them.
struct BitmapLayout {
  uint32_t headerBytes;
  uint32_t pixelBytes;
};

// Uncompressed bitmaps with a BITMAPINFOHEADER or a later header, the kind
// the resource compiler stores; nothing for any other.
std::optional<BitmapLayout> LayoutOf(const BITMAPINFOHEADER& header, uint32_t stored) {
  const uint32_t bits = header.biBitCount;
  const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  const bool masks = header.biCompression == BI_BITFIELDS;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
      !knownDepth || header.biWidth <= 0 || header.biHeight == 0 ||
      !(header.biCompression == BI_RGB || (masks && (bits == 16 || bits == 32)))) {
    return std::nullopt;
  }
  const uint64_t paletteLimit = bits <= 8 ? uint64_t{1} << bits : 256;
  const uint64_t colours = header.biClrUsed != 0 ? header.biClrUsed : (bits <= 8 ? paletteLimit : 0);
  if (colours > paletteLimit) return std::nullopt;
  // Only the plain header is followed by separate colour masks.
  const uint64_t maskBytes = masks && header.biSize == sizeof(BITMAPINFOHEADER) ? 3 * sizeof(DWORD) : 0;
  const uint64_t headerBytes = header.biSize + maskBytes + colours * sizeof(RGBQUAD);

  const uint64_t rows = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * bits + 31) / 32 * 4;
  const uint64_t pixelBytes = stride * rows;
  if (headerBytes + pixelBytes > stored) return std::nullopt;
  return BitmapLayout{static_cast<uint32_t>(headerBytes), static_cast<uint32_t>(pixelBytes)};
}

}  // namespace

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
  const std::optional<ResourceInFile> stored =
      LocateResource(instance, MAKEINTRESOURCEA(resource), RT_BITMAP);
  if (!stored) return {};
  const ModuleFile file(instance);
  BITMAPINFOHEADER header{};
  if (stored->size < sizeof header || !file.Read(stored->offset, &header, sizeof header)) return {};
  const std::optional<BitmapLayout> layout = LayoutOf(header, stored->size);
  if (!layout) return {};

  // The header with its masks and colour table, as the section takes it.
  std::vector<DWORD> info((layout->headerBytes + sizeof(DWORD) - 1) / sizeof(DWORD));
  if (!file.Read(stored->offset, info.data(), layout->headerBytes)) return {};
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                    DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap == nullptr) return {};
  if (pixels == nullptr ||
      !file.Read(stored->offset + layout->headerBytes, pixels, layout->pixelBytes)) {
    DeleteObject(bitmap);
    return {};
  }
  return rt::Picture(std::make_shared<const BitmapPicture>(bitmap));
}

HBITMAP BitmapOf(const rt::Picture& picture) {
  // GDI handles keep their meaning in the low 32 bits and widen by sign
  // extension, so the picture's handle is the bitmap itself.
  return reinterpret_cast<HBITMAP>(static_cast<intptr_t>(picture.Handle()));
}

}  // namespace win32
