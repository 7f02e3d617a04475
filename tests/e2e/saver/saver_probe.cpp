// Looks at the running saver from outside, the way the user would see it:
// its window, its picture box, the pixels on the screen and the pointer.
//
//   saver_probe.exe STEP [ARGS] STEP [ARGS] ...
//
// "The saver" is the one visible top-level window titled Form1. Each step
// prints what it read as key=value lines; a check waits up to MS
// milliseconds for what it expects, because the saver sets itself up and
// paints after it shows, and prints "FAIL: ..." with what it last saw when
// the time runs out. The exit code is 1 if any check failed.
//
// Steps:
//   find MS             until the saver's window and a child of it are shown;
//                       prints hwnd and pid
//   frame MS            borderless popup, maximised, topmost, covering the
//                       whole screen, owned by a hidden window and not an
//                       app window (no taskbar button)
//   box X Y MS          its one visible child: at client X,Y, 514x386 with a
//                       one-pixel border, so a 512x384 client area
//   picture FILE X Y MS the 8-bit .bmp FILE drawn with its top-left at screen
//                       X,Y (compared at sample points, exact colours)
//   backdrop FILE MS    FILE at the screen's top-left, except under the box,
//                       and black wherever FILE does not reach
//   cycle ID X Y MS FILE...  FILE[0] shows at X,Y; each WM_TIMER with ID
//                       posted to the saver brings the next FILE, the last
//                       one the first again; never any other of them
//   cursor hidden|shown MS  the pointer as the system reports it (the
//                       saver's window must be the foreground window)
//   pointer X Y         puts the pointer at screen X,Y (run it without a
//                       saver: it may wake one)
//   sync MS             the saver's thread has come back to its message loop
//                       (a WM_NULL sent to it was answered)
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBoxWidth = 514;
constexpr int kBoxHeight = 386;
constexpr int kBoxClientWidth = 512;
constexpr int kBoxClientHeight = 384;
constexpr DWORD kPollMs = 20;

int failures = 0;

void Fail(const std::string& what) {
  ++failures;
  std::printf("FAIL: %s\n", what.c_str());
}

[[noreturn]] void Abort(const std::string& why) {
  std::printf("FAIL: %s\n", why.c_str());
  std::exit(1);
}

long Number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 0);
  if (end == text || *end != '\0') Abort(std::string("not a number: ") + text);
  return value;
}

unsigned long HandleValue(HWND h) {
  return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(h) & 0xFFFFFFFFu);
}

std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Polls `holds` until it answers true or `ms` run out; answers the last result.
template <class Check>
bool Within(DWORD ms, Check holds) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  for (;;) {
    if (holds()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPollMs);
  }
}

// ---- the saver's windows ----

struct Found {
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectSaver(HWND h, LPARAM param) {
  char title[64] = {};
  GetWindowTextA(h, title, sizeof title);
  if (IsWindowVisible(h) && std::strcmp(title, "Form1") == 0) {
    reinterpret_cast<Found*>(param)->windows.push_back(h);
  }
  return TRUE;
}

std::vector<HWND> SaverWindows() {
  Found found;
  EnumWindows(CollectSaver, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

std::vector<HWND> VisibleChildren(HWND parent) {
  std::vector<HWND> shown;
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsWindowVisible(c)) shown.push_back(c);
  }
  return shown;
}

HWND saver = nullptr;

HWND Saver() {
  if (saver == nullptr || !IsWindow(saver)) Abort("no saver window: use find first");
  return saver;
}

RECT ScreenRectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

// ---- pictures ----

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, top row first
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Our stored pictures are 8-bit, uncompressed, with a palette.
Bitmap LoadBitmapFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Abort("cannot open " + path);
  const DWORD size = GetFileSize(file, nullptr);
  std::vector<uint8_t> data(size);
  DWORD read = 0;
  ReadFile(file, data.data(), size, &read, nullptr);
  CloseHandle(file);
  if (read != size || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) Abort("cannot read " + path);

  BITMAPFILEHEADER head;
  BITMAPINFOHEADER info;
  std::memcpy(&head, data.data(), sizeof head);
  std::memcpy(&info, data.data() + sizeof head, sizeof info);
  if (head.bfType != 0x4D42 || info.biBitCount != 8 || info.biCompression != BI_RGB) {
    Abort(path + ": not an uncompressed 8-bit bitmap");
  }
  const uint8_t* palette = data.data() + sizeof head + info.biSize;
  const DWORD colours = info.biClrUsed ? info.biClrUsed : 256;
  Bitmap bmp;
  bmp.width = info.biWidth;
  bmp.height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  const size_t stride = (static_cast<size_t>(bmp.width) + 3) & ~size_t{3};
  if (head.bfOffBits + stride * bmp.height > size) Abort(path + ": truncated");
  bmp.rgb.resize(static_cast<size_t>(bmp.width) * bmp.height);
  for (int y = 0; y < bmp.height; ++y) {
    const int row = info.biHeight < 0 ? y : bmp.height - 1 - y;
    const uint8_t* line = data.data() + head.bfOffBits + stride * row;
    for (int x = 0; x < bmp.width; ++x) {
      const uint8_t index = line[x];
      if (index >= colours) Abort(path + ": colour index beyond the palette");
      const uint8_t* q = palette + 4 * index;  // blue, green, red, reserved
      bmp.rgb[static_cast<size_t>(y) * bmp.width + x] = (q[2] << 16) | (q[1] << 8) | q[0];
    }
  }
  return bmp;
}

struct Point {
  int x;
  int y;
};

// The corners, and in each cell of a grid a pixel that differs from its four
// neighbours: a picture drawn one pixel off, or another picture, does not
// match there. Cells without such a pixel give their centre.
std::vector<Point> SamplePoints(const Bitmap& bmp, int columns, int rows) {
  std::vector<Point> points{
      {0, 0}, {bmp.width - 1, 0}, {0, bmp.height - 1}, {bmp.width - 1, bmp.height - 1}};
  auto distinct = [&](int x, int y) {
    const uint32_t c = bmp.at(x, y);
    return c != bmp.at(x - 1, y) && c != bmp.at(x + 1, y) && c != bmp.at(x, y - 1) &&
           c != bmp.at(x, y + 1);
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int left = std::max(1, bmp.width * column / columns);
      const int right = std::min(bmp.width - 1, bmp.width * (column + 1) / columns);
      const int top = std::max(1, bmp.height * row / rows);
      const int bottom = std::min(bmp.height - 1, bmp.height * (row + 1) / rows);
      Point chosen{(left + right) / 2, (top + bottom) / 2};
      bool found = false;
      for (int y = chosen.y; y < bottom && !found; ++y) {
        for (int x = left; x < right && !found; ++x) {
          if (distinct(x, y)) {
            chosen = {x, y};
            found = true;
          }
        }
      }
      points.push_back(chosen);
    }
  }
  return points;
}

// A copy of part of the screen, as the user sees it.
class ScreenShot {
 public:
  ScreenShot(int left, int top, int width, int height) : left_(left), top_(top), width_(width), height_(height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib == nullptr) Abort("cannot copy the screen");
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
    GdiFlush();
    pixels_.assign(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + width * height);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
  // Screen coordinates; 0xRRGGBB.
  uint32_t at(int x, int y) const {
    return pixels_[static_cast<size_t>(y - top_) * width_ + (x - left_)] & 0xFFFFFF;
  }

 private:
  int left_, top_, width_, height_;
  std::vector<uint32_t> pixels_;
};

struct Sampled {
  Bitmap bmp;
  std::vector<Point> points;
  std::string name;
};

Sampled Sample(const std::string& path, int columns, int rows) {
  Sampled s{LoadBitmapFile(path), {}, path.substr(path.find_last_of("\\/") + 1)};
  s.points = SamplePoints(s.bmp, columns, rows);
  return s;
}

// Mismatches of `s` drawn at ox,oy, as "x,y: seen RRGGBB, expected RRGGBB".
std::vector<std::string> Mismatches(const ScreenShot& shot, const Sampled& s, int ox, int oy) {
  std::vector<std::string> wrong;
  for (const Point& p : s.points) {
    const POINT at{ox + p.x, oy + p.y};
    const uint32_t seen = shot.at(at.x, at.y);
    const uint32_t expected = s.bmp.at(p.x, p.y);
    if (seen != expected) {
      wrong.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + ": seen " + Hex(seen) +
                      ", expected " + Hex(expected));
    }
  }
  return wrong;
}

std::string FirstFew(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size() && i < 4; ++i) text += (i ? "; " : "") + lines[i];
  if (lines.size() > 4) text += "; ... (" + std::to_string(lines.size()) + " points)";
  return text;
}

// ---- steps ----

void Find(DWORD ms) {
  std::vector<HWND> seen;
  const bool ok = Within(ms, [&] {
    seen = SaverWindows();
    return seen.size() == 1 && !VisibleChildren(seen.front()).empty();
  });
  if (!ok) {
    Abort(seen.empty() ? "no visible Form1 window within " + std::to_string(ms) + " ms"
                       : std::to_string(seen.size()) + " visible Form1 window(s), or none with a shown child");
  }
  saver = seen.front();
  DWORD pid = 0;
  GetWindowThreadProcessId(saver, &pid);
  std::printf("hwnd=%lu\npid=%lu\n", HandleValue(saver), static_cast<unsigned long>(pid));
}

void Frame(DWORD ms) {
  HWND w = Saver();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Windows that cover all of the screen when they are on top of it.
  const POINT spots[] = {{0, 0},
                         {screenWidth - 1, 0},
                         {0, screenHeight - 1},
                         {screenWidth - 1, screenHeight - 1},
                         {screenWidth / 2, screenHeight / 2}};
  std::vector<std::string> wrong;
  Within(ms, [&] {
    wrong.clear();
    const LONG style = GetWindowLongA(w, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);
    const RECT r = ScreenRectOf(w);
    RECT client{};
    GetClientRect(w, &client);
    HWND owner = GetWindow(w, GW_OWNER);
    if (!(style & WS_POPUP)) wrong.push_back("not WS_POPUP");
    if (style & WS_CAPTION) wrong.push_back("has (part of) WS_CAPTION");
    if (style & WS_THICKFRAME) wrong.push_back("has WS_THICKFRAME");
    if (!IsZoomed(w)) wrong.push_back("not maximised");
    if (!(exStyle & WS_EX_TOPMOST)) wrong.push_back("not topmost");
    if (exStyle & WS_EX_APPWINDOW) wrong.push_back("WS_EX_APPWINDOW");
    if (owner == nullptr) wrong.push_back("not owned");
    else if (IsWindowVisible(owner)) wrong.push_back("its owner is visible");
    if (r.left != 0 || r.top != 0 || r.right != screenWidth || r.bottom != screenHeight) {
      wrong.push_back("rect " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                      std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
    }
    if (client.right != screenWidth || client.bottom != screenHeight) {
      wrong.push_back("client " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
    }
    for (const POINT& p : spots) {
      HWND there = WindowFromPoint(p);
      if (there != w && GetAncestor(there, GA_ROOT) != w) {
        wrong.push_back("another window at " + std::to_string(p.x) + "," + std::to_string(p.y));
      }
    }
    return wrong.empty();
  });
  std::printf("style=0x%08lx exstyle=0x%08lx zoomed=%d screen=%dx%d\n",
              static_cast<unsigned long>(GetWindowLongA(w, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongA(w, GWL_EXSTYLE)), IsZoomed(w) ? 1 : 0,
              screenWidth, screenHeight);
  for (const auto& what : wrong) Fail("saver window: " + what);
}

HWND TheBox(std::string* why) {
  const auto shown = VisibleChildren(Saver());
  if (shown.size() != 1) {
    *why = std::to_string(shown.size()) + " visible children";
    return nullptr;
  }
  return shown.front();
}

void Box(int x, int y, DWORD ms) {
  std::string seen;
  const bool ok = Within(ms, [&] {
    HWND box = TheBox(&seen);
    if (box == nullptr) return false;
    RECT r = ScreenRectOf(box);
    MapWindowPoints(HWND_DESKTOP, Saver(), reinterpret_cast<POINT*>(&r), 2);
    RECT client{};
    GetClientRect(box, &client);
    const LONG style = GetWindowLongA(box, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(box, GWL_EXSTYLE);
    char text[160];
    std::snprintf(text, sizeof text, "at %ld,%ld size %ldx%ld client %ldx%ld style 0x%08lx exstyle 0x%08lx",
                  r.left, r.top, r.right - r.left, r.bottom - r.top, client.right, client.bottom,
                  static_cast<unsigned long>(style), static_cast<unsigned long>(exStyle));
    seen = text;
    return r.left == x && r.top == y && r.right - r.left == kBoxWidth &&
           r.bottom - r.top == kBoxHeight && client.right == kBoxClientWidth &&
           client.bottom == kBoxClientHeight && (style & WS_CHILD) && (style & WS_BORDER) &&
           !(exStyle & WS_EX_CLIENTEDGE);
  });
  std::printf("box=%s\n", seen.c_str());
  if (!ok) {
    Fail("picture box: expected a WS_CHILD with WS_BORDER at " + std::to_string(x) + "," +
         std::to_string(y) + ", 514x386, client 512x384; seen " + seen);
  }
}

void Picture(const std::string& path, int x, int y, DWORD ms) {
  const Sampled s = Sample(path, 6, 4);
  std::vector<std::string> wrong;
  Within(ms, [&] {
    const ScreenShot shot(x, y, s.bmp.width, s.bmp.height);
    wrong = Mismatches(shot, s, x, y);
    return wrong.empty();
  });
  std::printf("picture=%s at %d,%d: %zu of %zu points differ\n", s.name.c_str(), x, y, wrong.size(),
              s.points.size());
  if (!wrong.empty()) Fail(s.name + " at " + std::to_string(x) + "," + std::to_string(y) + ": " + FirstFew(wrong));
}

void Backdrop(const std::string& path, DWORD ms) {
  Sampled s = Sample(path, 8, 6);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  std::string why;
  HWND box = TheBox(&why);
  if (box == nullptr) Abort("picture box: " + why);
  const RECT boxRect = ScreenRectOf(box);
  auto hidden = [&](const Point& p) {
    return p.x >= screenWidth || p.y >= screenHeight || PtInRect(&boxRect, POINT{p.x, p.y});
  };
  std::erase_if(s.points, hidden);

  // Black beyond the picture: the strip on the right and the one below,
  // from the pixels right next to the picture's last column and row on.
  std::vector<Point> beyond;
  auto strip = [&](int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom) return;
    for (int i = 0; i <= 4; ++i) {
      for (int j = 0; j <= 4; ++j) {
        beyond.push_back({left + (right - 1 - left) * i / 4, top + (bottom - 1 - top) * j / 4});
      }
    }
  };
  strip(s.bmp.width, 0, screenWidth, screenHeight);
  strip(0, s.bmp.height, std::min(s.bmp.width, screenWidth), screenHeight);
  std::erase_if(beyond, hidden);

  std::vector<std::string> wrong;
  Within(ms, [&] {
    const ScreenShot shot(0, 0, screenWidth, screenHeight);
    wrong = Mismatches(shot, s, 0, 0);
    for (const Point& p : beyond) {
      if (shot.at(p.x, p.y) != 0) {
        wrong.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + ": seen " +
                        Hex(shot.at(p.x, p.y)) + ", expected black");
      }
    }
    return wrong.empty();
  });
  std::printf("backdrop=%s: %zu picture points, %zu black points, %zu differ\n", s.name.c_str(),
              s.points.size(), beyond.size(), wrong.size());
  if (!wrong.empty()) Fail("backdrop: " + FirstFew(wrong));
}

// Which of `pictures` shows at x,y: its index, or -1 for none.
int Showing(const std::vector<Sampled>& pictures, int x, int y) {
  const ScreenShot shot(x, y, pictures.front().bmp.width, pictures.front().bmp.height);
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (Mismatches(shot, pictures[i], x, y).empty()) return static_cast<int>(i);
  }
  return -1;
}

void Cycle(UINT_PTR timerId, int x, int y, DWORD ms, const std::vector<std::string>& paths) {
  std::vector<Sampled> pictures;
  for (const auto& path : paths) pictures.push_back(Sample(path, 6, 4));
  // Every picture must differ from every other at one of its own points, or
  // the steps could not be told apart.
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = 0; j < pictures.size(); ++j) {
      if (i == j) continue;
      bool differs = false;
      for (const Point& p : pictures[i].points) differs |= pictures[i].bmp.at(p.x, p.y) != pictures[j].bmp.at(p.x, p.y);
      if (!differs) Abort(pictures[i].name + " and " + pictures[j].name + " look alike at the sample points");
    }
  }
  const size_t n = pictures.size();
  int now = -1;
  if (!Within(ms, [&] { return (now = Showing(pictures, x, y)) == 0; })) {
    Fail("the box does not show " + pictures[0].name + " before the first tick (shows " +
         (now < 0 ? std::string("none of them") : pictures[now].name) + ")");
    return;
  }
  for (size_t tick = 1; tick <= n; ++tick) {
    const int before = static_cast<int>((tick - 1) % n);
    const int next = static_cast<int>(tick % n);
    if (!PostMessageA(Saver(), WM_TIMER, timerId, 0)) Abort("PostMessage WM_TIMER failed");
    bool jumped = false;
    const bool arrived = Within(ms, [&] {
      now = Showing(pictures, x, y);
      jumped = now >= 0 && now != before && now != next;
      return now == next || jumped;
    });
    std::printf("tick %zu: shows %s\n", tick, now < 0 ? "none of them" : pictures[now].name.c_str());
    if (!arrived || jumped) {
      Fail("tick " + std::to_string(tick) + ": expected " + pictures[next].name + " after " +
           pictures[before].name + ", seen " + (now < 0 ? std::string("none of them") : pictures[now].name));
      return;
    }
  }
}

// Wine answers GetCursorInfo for another program with the display count of
// the thread that owns the foreground window: it follows the saver's count
// (the password scenario sees it hidden and shown) only while the saver is
// in front.
void Cursor(bool hidden, DWORD ms) {
  bool showing = false;
  HWND foreground = nullptr;
  const bool ok = Within(ms, [&] {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info)) Abort("GetCursorInfo failed");
    showing = (info.flags & CURSOR_SHOWING) != 0;
    foreground = GetForegroundWindow();
    return foreground == Saver() && showing != hidden;
  });
  std::printf("cursor=%s foreground=%lu\n", showing ? "shown" : "hidden", HandleValue(foreground));
  if (foreground != Saver()) Fail("the saver's window is not the foreground window");
  else if (!ok) Fail(std::string("the pointer is ") + (showing ? "shown" : "hidden"));
}

// Wine learns where the pointer is only from the X server's movements, and
// the saver's first movement comes from what Wine believes: the test moves
// the X pointer and then tells Wine the same here.
void PointerAt(int x, int y) {
  // A program without windows has no desktop yet, and SetCursorPos then
  // goes nowhere; asking for the desktop window starts it.
  GetDesktopWindow();
  SetCursorPos(x, y);
  POINT at{};
  GetCursorPos(&at);
  std::printf("pointer=%ld,%ld\n", at.x, at.y);
  if (at.x != x || at.y != y) Fail("the pointer is not where it was put");
}

void Sync(DWORD ms) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(Saver(), WM_NULL, 0, 0, SMTO_BLOCK, ms, &result)) {
    Fail("the saver did not come back to its message loop within " + std::to_string(ms) + " ms");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  int i = 1;
  auto arg = [&]() -> const char* {
    if (i >= argc) Abort("missing argument");
    return argv[i++];
  };
  auto number = [&] { return Number(arg()); };
  while (i < argc) {
    const std::string step = argv[i++];
    if (step == "find") {
      Find(static_cast<DWORD>(number()));
    } else if (step == "frame") {
      Frame(static_cast<DWORD>(number()));
    } else if (step == "box") {
      const int x = static_cast<int>(number());
      const int y = static_cast<int>(number());
      Box(x, y, static_cast<DWORD>(number()));
    } else if (step == "picture") {
      const std::string path = arg();
      const int x = static_cast<int>(number());
      const int y = static_cast<int>(number());
      Picture(path, x, y, static_cast<DWORD>(number()));
    } else if (step == "backdrop") {
      const std::string path = arg();
      Backdrop(path, static_cast<DWORD>(number()));
    } else if (step == "cycle") {
      const auto id = static_cast<UINT_PTR>(number());
      const int x = static_cast<int>(number());
      const int y = static_cast<int>(number());
      const auto ms = static_cast<DWORD>(number());
      std::vector<std::string> paths;
      while (i < argc) paths.emplace_back(argv[i++]);
      if (paths.size() < 2) Abort("cycle: name two pictures at least");
      Cycle(id, x, y, ms, paths);
    } else if (step == "cursor") {
      const std::string state = arg();
      if (state != "hidden" && state != "shown") Abort("cursor: hidden or shown");
      Cursor(state == "hidden", static_cast<DWORD>(number()));
    } else if (step == "pointer") {
      const int x = static_cast<int>(number());
      PointerAt(x, static_cast<int>(number()));
    } else if (step == "sync") {
      Sync(static_cast<DWORD>(number()));
    } else {
      Abort("unknown step " + step);
    }
  }
  return failures ? 1 : 0;
}
