/*
 * Turns stored border style, appearance, visibility and enabled state into the style and
 * extended-style pair each window is created with. Child controls take WS_VISIBLE from their
 * description, but no branch of FormStyles adds it.
 */
#include "runtime/win32/win32_styles.h"

namespace win32 {

namespace {

DWORD TitleButtons(const rt::FormDescription& form) {
  // minButton and maxButton count only with a control box: without WS_SYSMENU the caption shows
  // neither box.
  if (!form.controlBox) return 0;
  DWORD style = WS_SYSMENU;
  if (form.minButton) style |= WS_MINIMIZEBOX;
  if (form.maxButton) style |= WS_MAXIMIZEBOX;
  return style;
}

DWORD Shown(bool visible) { return visible ? WS_VISIBLE : 0; }

}  // namespace

WindowStyles FormStyles(const rt::FormDescription& form) {
  // Sizable, and any value not listed, falls out of the switch to the overlapped thick-frame style
  // below.
  switch (form.borderStyle) {
    case rt::BorderStyle::None:
      return {WS_POPUP | WS_CLIPCHILDREN, 0};
    case rt::BorderStyle::FixedSingle:
      return {WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | TitleButtons(form), 0};
    case rt::BorderStyle::FixedDialog:
      return {WS_POPUP | WS_CAPTION | WS_DLGFRAME | WS_CLIPCHILDREN | TitleButtons(form),
              WS_EX_DLGMODALFRAME};
    case rt::BorderStyle::Sizable:
      break;
  }
  return {WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN | TitleButtons(form), 0};
}

WindowStyles PictureBoxStyles(const rt::ControlDescription& box) {
  WindowStyles styles{WS_CHILD | WS_CLIPSIBLINGS | Shown(box.visible), 0};
  // Any other border style leaves the box with no border at all.
  if (box.borderStyle == rt::BorderStyle::FixedSingle) {
    // Flat: one pixel each side; 3-D: the sunken client edge.
    if (box.appearance == rt::Appearance::Flat) {
      styles.style |= WS_BORDER;
    } else {
      styles.exStyle |= WS_EX_CLIENTEDGE;
    }
  }
  return styles;
}

WindowStyles FrameStyles(const rt::ControlDescription& frame) {
  return {WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | Shown(frame.visible), 0};
}

WindowStyles ButtonStyles(const rt::ControlDescription& button) {
  // BS_NOTIFY: the focus notifications make the focused button the default
  // one, which is what Enter clicks.
  DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY | Shown(button.visible);
  if (!button.enabled) style |= WS_DISABLED;
  return {style, 0};
}

}  // namespace win32
