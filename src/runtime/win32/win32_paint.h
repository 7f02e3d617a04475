// What our windows draw, as functions of a device context and values, so
// that they draw the same into a window and into a memory bitmap.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "runtime/description.h"

namespace win32 {

// A stored colour (&H00BBGGRR&, or &H800000nn& for system colour nn) as GDI
// takes it, read at the moment of drawing.
COLORREF ResolveColour(rt::Colour colour);

// The back colour over the whole client area and the picture (if any) at
// (0,0) at its own size: a picture box's face and a form's background alike.
void PaintBackdrop(HDC dc, SIZE client, HBITMAP picture, COLORREF back);

// A label: windowless, drawn by its container inside its own box.
struct LabelLook {
  RECT box;           // in the container's client area
  std::string text;   // lines end in CR LF
  HFONT font;
  rt::Colour foreColor;
  rt::Colour backColor;
  bool transparent;   // the text only; the back colour is never drawn
  rt::Alignment alignment;
};
void PaintLabel(HDC dc, const LabelLook& label);

// A frame: its back colour, an etched border starting half a text line down,
// and its caption over the back colour at the top left.
struct FrameLook {
  std::string caption;
  HFONT font;
  rt::Colour foreColor;
  rt::Colour backColor;
};
void PaintFrame(HDC dc, SIZE client, const FrameLook& frame);

// Caption text for DrawText: a lone LF breaks a line there as well.
std::string WithLineBreaks(std::string_view caption);

// Paints into a memory bitmap the size of the area and copies it to the
// target in one piece when it goes: a container whose labels are drawn over
// its background does not flicker.
class BufferedPaint {
 public:
  BufferedPaint(HDC target, const RECT& area);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  // Drawn in the target's coordinates; nullptr if no buffer could be made.
  HDC dc() const { return memory_; }

 private:
  HDC target_;
  RECT area_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace win32
