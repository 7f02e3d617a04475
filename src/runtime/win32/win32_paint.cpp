#include "runtime/win32/win32_paint.h"

#include <algorithm>

namespace win32 {

namespace {

// Whatever a paint function selects or sets goes back when it returns.
class SavedDcState {
 public:
  explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDcState() {
    if (saved_ != 0) RestoreDC(dc_, saved_);
  }
  SavedDcState(const SavedDcState&) = delete;
  SavedDcState& operator=(const SavedDcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

void Fill(HDC dc, const RECT& area, COLORREF colour) {
  if (area.left >= area.right || area.top >= area.bottom) return;
  SetDCBrushColor(dc, colour);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

UINT AlignmentFormat(rt::Alignment alignment) {
  switch (alignment) {
    case rt::Alignment::Right: return DT_RIGHT;
    case rt::Alignment::Center: return DT_CENTER;
    case rt::Alignment::Left: break;
  }
  return DT_LEFT;
}

// The most a band of a picture takes at the screen's depth while it is
// copied (see PaintBackdrop), and the deepest screen it plans for.
constexpr int kBandBytes = 64 * 1024;
constexpr int kScreenBytesPerPixel = 4;

// Where the caption of a frame starts, from the frame's left edge.
constexpr int kFrameCaptionIndent = 8;
// Back colour on either side of the caption, so the border stops short of it.
constexpr int kFrameCaptionGap = 2;

}  // namespace

COLORREF ResolveColour(rt::Colour colour) {
  if (rt::IsSystemColour(colour)) return GetSysColor(rt::SystemColourIndex(colour));
  return static_cast<COLORREF>(colour & 0x00FFFFFFu);
}

void PaintBackdrop(HDC dc, SIZE client, HBITMAP picture, COLORREF back) {
  SavedDcState saved(dc);
  BITMAP info{};
  if (picture == nullptr || GetObjectA(picture, sizeof info, &info) != sizeof info) {
    info.bmWidth = 0;
    info.bmHeight = 0;
  }
  const int width = std::min<LONG>(info.bmWidth, client.cx);
  const int height = std::min<LONG>(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight, client.cy);

  // Only what the picture leaves uncovered gets the back colour: nothing is
  // drawn twice, so nothing flickers.
  Fill(dc, RECT{width, 0, client.cx, client.cy}, back);
  Fill(dc, RECT{0, height, width, client.cy}, back);
  if (width <= 0 || height <= 0) return;

  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  HGDIOBJ previous = SelectObject(source, picture);
  // Wine copies a picture of another depth than the screen's through a
  // temporary copy of the whole area at the screen's depth: 3 MB for an
  // 8-bit 1024x768 background on a 32-bit screen, four times the picture,
  // and the C library keeps such blocks once freed. Copied in bands, that
  // copy stays small and is reused band after band.
  const int bandRows = std::max(1, kBandBytes / (width * kScreenBytesPerPixel));
  for (int top = 0; top < height; top += bandRows) {
    BitBlt(dc, 0, top, width, std::min(bandRows, height - top), source, 0, top, SRCCOPY);
  }
  SelectObject(source, previous);
  DeleteDC(source);
}

void PaintLabel(HDC dc, const LabelLook& label) {
  SavedDcState saved(dc);
  if (!label.transparent) Fill(dc, label.box, ResolveColour(label.backColor));
  SelectObject(dc, label.font);
  SetTextColor(dc, ResolveColour(label.foreColor));
  SetBkMode(dc, TRANSPARENT);
  RECT box = label.box;
  DrawTextA(dc, label.text.c_str(), static_cast<int>(label.text.size()), &box,
            DT_WORDBREAK | DT_NOPREFIX | AlignmentFormat(label.alignment));
}

void PaintFrame(HDC dc, SIZE client, const FrameLook& frame) {
  SavedDcState saved(dc);
  const COLORREF back = ResolveColour(frame.backColor);
  Fill(dc, RECT{0, 0, client.cx, client.cy}, back);

  SelectObject(dc, frame.font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  RECT border{0, metrics.tmHeight / 2, client.cx, client.cy};
  DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);

  if (frame.caption.empty()) return;
  SIZE extent{};
  GetTextExtentPoint32A(dc, frame.caption.c_str(), static_cast<int>(frame.caption.size()), &extent);
  RECT text{kFrameCaptionIndent, 0,
            std::min<LONG>(kFrameCaptionIndent + extent.cx, client.cx - kFrameCaptionIndent),
            metrics.tmHeight};
  Fill(dc, RECT{text.left - kFrameCaptionGap, 0, text.right + kFrameCaptionGap, text.bottom}, back);
  SetTextColor(dc, ResolveColour(frame.foreColor));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, frame.caption.c_str(), static_cast<int>(frame.caption.size()), &text,
            DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

std::string WithLineBreaks(std::string_view caption) {
  std::string text;
  text.reserve(caption.size() + 8);
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '\n' && (i == 0 || caption[i - 1] != '\r')) text += '\r';
    text += caption[i];
  }
  return text;
}

BufferedPaint::BufferedPaint(HDC target, const RECT& area) : target_(target), area_(area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  memory_ = CreateCompatibleDC(target);
  if (memory_ == nullptr) return;
  bitmap_ = CreateCompatibleBitmap(target, width, height);
  if (bitmap_ == nullptr) {
    DeleteDC(memory_);
    memory_ = nullptr;
    return;
  }
  previous_ = SelectObject(memory_, bitmap_);
  SetWindowOrgEx(memory_, area.left, area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
  if (memory_ == nullptr) return;
  BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
         memory_, area_.left, area_.top, SRCCOPY);
  SelectObject(memory_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(memory_);
}

}  // namespace win32
