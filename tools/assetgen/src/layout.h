// Where the saver puts things on a 1024 x 768 screen; the background, the
// preview and the tests all draw or measure against these numbers.
#pragma once

namespace assetgen {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

inline constexpr int kPictureWidth = 512;
inline constexpr int kPictureHeight = 384;

// The picture box including its 1-pixel black border; the picture sits inside.
inline constexpr int kBoxLeft = 255;
inline constexpr int kBoxTop = 191;
inline constexpr int kBoxWidth = kPictureWidth + 2;
inline constexpr int kBoxHeight = kPictureHeight + 2;

inline constexpr int kPreviewWidth = 148;
inline constexpr int kPreviewHeight = 120;

inline constexpr int kPaletteSize = 236;

}  // namespace assetgen
