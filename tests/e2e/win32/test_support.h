// What the cases share: the stored pictures as files, a memory canvas to
// paint into, an event sink that records, and a pump that waits with a limit.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/window_system.h"

namespace testing {

// The folder of the stored pictures (a Windows path), from --assets.
void SetAssetsDirectory(const std::string& directory);
std::string AssetPath(const std::string& name);

// A child mode of this program, started by a case; answers the exit code.
int RunChild(const std::string& mode);
// Starts this program in the child mode and answers its exit code.
DWORD RunChildProcess(const std::string& mode);
// The child modes.
DWORD VerifyPasswordInChild();

// A .bmp file's pixels as 0x00RRGGBB, top row first; empty if unreadable.
struct FilePixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
FilePixels ReadBmpFile(const std::string& path);

// A 32-bit memory bitmap selected into its own DC.
class Canvas {
 public:
  Canvas(int width, int height, uint32_t fill = 0x00FF00FF);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t rgb(int x, int y) const;  // 0x00RRGGBB

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// 0x00RRGGBB from GDI's 0x00BBGGRR.
uint32_t RgbOf(COLORREF colour);

class RecordingSink final : public rt::EventSink {
 public:
  std::vector<rt::Event> events;
  std::function<void(const rt::Event&)> onEvent;  // runs after recording
  void dispatch(const rt::Event& event) override {
    events.push_back(event);
    if (onEvent) onEvent(event);
  }
  size_t count(rt::EventKind kind, rt::Handle window) const;
};

// Pumps until the condition holds or five seconds have passed; answers the
// condition.
bool PumpUntil(rt::WindowSystem& windows, const std::function<bool()>& condition);

// GDI objects this process holds.
DWORD GdiObjects();

}  // namespace testing
