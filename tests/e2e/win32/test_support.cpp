/*
 * Gives the end-to-end cases their shared tools: a folder for the stored picture files, a way to
 * rerun this program in a child mode, a decoder for uncompressed 8- and 24-bit .bmp files, a
 * 32-bit memory canvas, an event recorder, a time-limited pump and a count of the process's GDI
 * objects. ReadBmpFile and Canvas::rgb both answer 0x00RRGGBB with the top row first, so a file's
 * pixels can be compared directly with what a window painted. The assets folder must be set before
 * AssetPath builds any path, and RunChildProcess depends on RunChild recognising the same mode
 * names.
 */
#include "test_support.h"

#include <winternl.h>

#include <cstdio>
#include <cstring>

namespace testing {

namespace {
// A function-local static, so the folder is initialised on first use and AssetPath sees whatever
// SetAssetsDirectory stored last.
std::string& AssetsDirectory() {
  static std::string directory;
  return directory;
}
}  // namespace

void SetAssetsDirectory(const std::string& directory) { AssetsDirectory() = directory; }

std::string AssetPath(const std::string& name) { return AssetsDirectory() + "\\" + name; }

int RunChild(const std::string& mode) {
  if (mode == "verify-password") return static_cast<int>(VerifyPasswordInChild());
  // Any mode this switch does not know exits with 99.
  return 99;
}

DWORD RunChildProcess(const std::string& mode) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  // The path is quoted so that a folder with spaces stays one argument; CreateProcessA may write
  // into the command line, which is why a mutable buffer is passed.
  std::string line = "\"" + std::string(self) + "\" --child=" + mode;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    // Failing to start answers 0xFFFFFFFF; the preset 0xFFFFFFFE stays only if GetExitCodeProcess
    // fails, and a child still running after 30 seconds answers STILL_ACTIVE.
    return 0xFFFFFFFFu;
  }
  WaitForSingleObject(process.hProcess, 30000);
  DWORD code = 0xFFFFFFFEu;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

FilePixels ReadBmpFile(const std::string& path) {
  FilePixels pixels;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return pixels;
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return pixels;

  BITMAPFILEHEADER header;
  BITMAPINFOHEADER info;
  std::memcpy(&header, bytes.data(), sizeof header);
  std::memcpy(&info, bytes.data() + sizeof header, sizeof info);
  // Only uncompressed files whose header carries the bitmap signature are decoded; anything else
  // gives empty pixels.
  if (header.bfType != 0x4D42 || info.biCompression != BI_RGB) return pixels;
  if (info.biBitCount != 8 && info.biBitCount != 24) return pixels;

  const int width = info.biWidth;
  const bool bottomUp = info.biHeight > 0;
  const int height = bottomUp ? info.biHeight : -info.biHeight;
  // Each row is padded to a multiple of four bytes: 5 pixels at 24 bits need 15 bytes and take 16,
  // and 5 pixels at 8 bits take 8.
  const size_t stride = ((static_cast<size_t>(width) * info.biBitCount + 31) / 32) * 4;
  // The palette starts right after the info header, found through biSize so that a longer header
  // still points to it.
  const unsigned char* palette = bytes.data() + sizeof header + info.biSize;
  const unsigned char* data = bytes.data() + header.bfOffBits;
  // A file too short for every row is rejected whole rather than read in part.
  if (header.bfOffBits + stride * height > bytes.size()) return pixels;

  pixels.width = width;
  pixels.height = height;
  pixels.rgb.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store the last row first, so with a height of 120, row 0 is read from stored
    // row 119.
    const unsigned char* row = data + stride * (bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      // An 8-bit pixel indexes a four-byte palette entry; both forms store blue, green, red in
      // that order.
      const unsigned char* bgr = info.biBitCount == 24 ? row + 3 * x : palette + 4 * row[x];
      pixels.rgb[static_cast<size_t>(y) * width + x] =
          (uint32_t{bgr[2]} << 16) | (uint32_t{bgr[1]} << 8) | bgr[0];
    }
  }
  return pixels;
}

Canvas::Canvas(int width, int height, uint32_t fill) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, so bits_[y * width + x] is pixel (x, y).
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<uint32_t*>(bits);
  dc_ = CreateCompatibleDC(nullptr);
  previous_ = SelectObject(dc_, bitmap_);
  for (int i = 0; i < width * height; ++i) bits_[i] = fill;
}

Canvas::~Canvas() {
  // The original bitmap is selected back first, because a bitmap still selected into a DC cannot
  // be deleted.
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

uint32_t Canvas::rgb(int x, int y) const {
  // Drawing GDI has batched is flushed first, so the read sees the latest painting.
  GdiFlush();
  return bits_[static_cast<size_t>(y) * width_ + x] & 0x00FFFFFFu;
}

uint32_t RgbOf(COLORREF colour) {
  // Red and blue swap places: COLORREF 0x00112233 becomes 0x00332211.
  return (uint32_t{GetRValue(colour)} << 16) | (uint32_t{GetGValue(colour)} << 8) |
         GetBValue(colour);
}

size_t RecordingSink::count(rt::EventKind kind, rt::Handle window) const {
  size_t n = 0;
  // An event counts only when both its kind and its window match.
  for (const rt::Event& event : events) n += event.kind == kind && event.window == window;
  return n;
}

bool PumpUntil(rt::WindowSystem& windows, const std::function<bool()>& condition) {
  const ULONGLONG limit = GetTickCount64() + 5000;
  // Pumping before the first test lets events that are already queued satisfy the condition
  // without any wait.
  windows.pumpPending();
  while (!condition()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= limit) return false;
    // The wait is capped at the time left before the deadline, so with 1200 ms left it waits at
    // most 1200 ms.
    windows.waitForEvents(static_cast<int32_t>(limit - now));
    windows.pumpPending();
  }
  return true;
}

DWORD GdiObjects() {
  const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (counted != 0) return counted;

  // Wine answers 0 (a stub). Its GDI handle table, which the process
  // environment block points to as on Windows, belongs to this process
  // alone: the entries in use are this process's objects.
  struct TableEntry {
    UINT64 object;
    ULONG owner;
    USHORT unique;
    UCHAR type;
    UCHAR flags;
    UINT64 user;
  };
  static_assert(sizeof(TableEntry) == 24);
  // On a 32-bit build no table walk is done and the answer stays 0.
  if constexpr (sizeof(void*) != 8) return 0;  // the layout below is the 64-bit one
  constexpr size_t kTableOffset = 0xF8;
  constexpr int kTableEntries = 0x10000;
  const auto* peb = reinterpret_cast<const unsigned char*>(NtCurrentTeb()->ProcessEnvironmentBlock);
  const auto* table = *reinterpret_cast<const TableEntry* const*>(peb + kTableOffset);
  if (table == nullptr) return 0;
  DWORD inUse = 0;
  // Entries whose type is not zero are taken as in use.
  for (int i = 0; i < kTableEntries; ++i) inUse += table[i].type != 0;
  return inUse;
}

}  // namespace testing
