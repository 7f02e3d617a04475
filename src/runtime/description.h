// A form's stored description: plain data, the way a forms designer keeps
// it. Positions and sizes are in twips; the runtime turns them into pixels
// when it builds the windows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "types.h"

namespace rt {

enum class BorderStyle : int16_t { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };
enum class WindowState : int16_t { Normal = 0, Minimized = 1, Maximized = 2 };
enum class ScaleMode : int16_t { Twips = 1, Pixels = 3 };
enum class Appearance : int16_t { Flat = 0, ThreeD = 1 };
enum class Alignment : int16_t { Left = 0, Right = 1, Center = 2 };
enum class ControlKind { PictureBox, Timer, Label, Frame, CommandButton };

struct FontDescription {
  std::string_view face;
  Single points = 8.25f;
  int16_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int16_t charset = 0;
};

// The default each kind of control takes for a colour the form leaves unset.
constexpr Colour kDefaultColour = 0xFFFFFFFFu;

struct ControlDescription {
  std::string_view name;
  ControlKind kind = ControlKind::PictureBox;
  std::string_view container;  // empty: the form itself
  int32_t left = 0, top = 0, width = 0, height = 0;  // twips, in the container
  std::string_view caption;
  Colour foreColor = kDefaultColour;
  Colour backColor = kDefaultColour;
  bool visible = true;
  BorderStyle borderStyle = BorderStyle::FixedSingle;  // picture boxes: None or FixedSingle
  Appearance appearance = Appearance::ThreeD;
  int32_t picture = 0;  // resource number of the stored picture; 0 for none
  bool autoSize = false;
  bool autoRedraw = false;
  int16_t tabIndex = 0;
  bool transparent = false;  // labels: paint the text only
  Alignment alignment = Alignment::Left;
  const FontDescription* font = nullptr;  // nullptr: the runtime's default font
  int32_t interval = 0;                   // timers, in milliseconds
  bool enabled = true;
};

struct FormDescription {
  std::string_view name;
  std::string_view caption;
  int32_t left = 0, top = 0;                 // twips, on the screen
  int32_t clientWidth = 0, clientHeight = 0;  // twips: the area inside border and title bar
  BorderStyle borderStyle = BorderStyle::Sizable;
  bool controlBox = true;
  bool minButton = true;
  bool maxButton = true;
  bool showInTaskbar = true;
  Colour backColor = 0x8000000Fu;
  bool autoRedraw = false;
  WindowState windowState = WindowState::Normal;
  ScaleMode scaleMode = ScaleMode::Twips;
  int32_t picture = 0;  // resource number of the background picture; 0 for none
  int32_t icon = 0;     // resource number of the icon group
  bool visible = false;
  bool keyPreview = false;
  std::span<const ControlDescription> controls;
};

}  // namespace rt
