// Measures a running full-screen program from outside: what it holds and how
// fast it goes. bench/saver/run drives it; no test does.
//
//   saver_meter.exe STEP [ARGS] STEP [ARGS] ...
//
//   find TITLE MS       until a visible, topmost top-level window TITLE shows;
//                       it and its process are the ones measured from then on
//   hidden MS           until the pointer is hidden with that window in front
//                       (the saver has finished setting itself up)
//   memory              peak_ws= ws= private= in bytes (GetProcessMemoryInfo;
//                       Wine answers from Linux: VmHWM, VmRSS, and RssAnon
//                       plus VmSwap for the private bytes, the commit charge)
//   regions             the address space as Windows sees it, for
//                       memory_breakdown.py: a line per module (module=
//                       base= size=) and per committed region (region=
//                       size= allocation= type=image|mapped|private)
//   objects             gdi= user= as GetGuiResources reports them, and what
//                       can be counted when it reports nothing (see Objects)
//   ticks N ID DIR      posts N WM_TIMER ID one at a time, each once the
//                       previous one's picture is on the screen (DIR holds
//                       picture0.bmp ... picture4.bmp, the cycle's order);
//                       prints ticks_ms=
//   key-to-exit MS      a key press (SendInput), then until the process ends;
//                       prints exit_ms= and exit=
//   close               WM_CLOSE to the window
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::printf("FAIL: %s\n", why.c_str());
  std::exit(1);
}

double NowMs() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <class Check>
bool Within(DWORD ms, Check holds) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  for (;;) {
    if (holds()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(5);
  }
}

struct Target {
  HWND window = nullptr;
  DWORD pid = 0;
  HANDLE process = nullptr;
};
Target target;

struct Search {
  const char* title;
  HWND found;
};

BOOL CALLBACK Match(HWND h, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  char title[128] = {};
  GetWindowTextA(h, title, sizeof title);
  if (IsWindowVisible(h) && (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
      std::strcmp(title, search->title) == 0) {
    search->found = h;
    return FALSE;
  }
  return TRUE;
}

void Find(const char* title, DWORD ms) {
  Search search{title, nullptr};
  if (!Within(ms, [&] {
        EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      })) {
    Fail(std::string("no visible topmost window \"") + title + "\"");
  }
  target.window = search.found;
  GetWindowThreadProcessId(target.window, &target.pid);
  target.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, target.pid);
  if (target.process == nullptr) Fail("cannot open process " + std::to_string(target.pid));
  std::printf("hwnd=%lu pid=%lu\n", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(target.window)),
              static_cast<unsigned long>(target.pid));
}

void NeedTarget() {
  if (target.process == nullptr) Fail("use find first");
}

void Hidden(DWORD ms) {
  NeedTarget();
  if (!Within(ms, [] {
        CURSORINFO info{};
        info.cbSize = sizeof info;
        GetCursorInfo(&info);
        return GetForegroundWindow() == target.window && !(info.flags & CURSOR_SHOWING);
      })) {
    Fail("the pointer is not hidden, or the window is not in front");
  }
}

void Memory() {
  NeedTarget();
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(target.process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters)) {
    Fail("GetProcessMemoryInfo failed");
  }
  // The commit charge: PrivateUsage is the same figure, but Wine fills it
  // in for the asking process only.
  std::printf("peak_ws=%zu ws=%zu private=%zu\n", counters.PeakWorkingSetSize, counters.WorkingSetSize,
              counters.PagefileUsage);
}

void Regions() {
  NeedTarget();
  HMODULE modules[256];
  DWORD needed = 0;
  if (!EnumProcessModules(target.process, modules, sizeof modules, &needed)) Fail("EnumProcessModules failed");
  for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < std::size(modules); ++i) {
    MODULEINFO info{};
    char name[MAX_PATH] = "";
    GetModuleInformation(target.process, modules[i], &info, sizeof info);
    GetModuleFileNameExA(target.process, modules[i], name, sizeof name);
    std::printf("module=%s base=%p size=%lu\n", name, info.lpBaseOfDll, static_cast<unsigned long>(info.SizeOfImage));
  }
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr; VirtualQueryEx(target.process, at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State != MEM_COMMIT) continue;
    const char* type = region.Type == MEM_IMAGE ? "image" : region.Type == MEM_MAPPED ? "mapped" : "private";
    std::printf("region=%p size=%zu allocation=%p type=%s\n", region.BaseAddress, region.RegionSize,
                region.AllocationBase, type);
  }
}

// Wine keeps each process's GDI objects in a table that the process
// environment block points to: an entry per handle, of 24 bytes, whose type
// byte is 0 while the entry is free.
struct GdiEntry {
  UINT64 object;
  ULONG owner;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  UINT64 user;
};
static_assert(sizeof(GdiEntry) == 24);
constexpr size_t kGdiEntries = 0x10000;
constexpr size_t kPebGdiTableOffset = 0xF8;  // GdiSharedHandleTable, 64-bit PEB

long GdiTableCount() {
  PROCESS_BASIC_INFORMATION basic{};
  ULONG length = 0;
  if (NtQueryInformationProcess(target.process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0) {
    return -1;
  }
  void* table = nullptr;
  SIZE_T read = 0;
  if (!ReadProcessMemory(target.process, static_cast<char*>(static_cast<void*>(basic.PebBaseAddress)) + kPebGdiTableOffset,
                         &table, sizeof table, &read) ||
      table == nullptr) {
    return -1;
  }
  std::vector<GdiEntry> entries(kGdiEntries);
  if (!ReadProcessMemory(target.process, table, entries.data(), entries.size() * sizeof(GdiEntry), &read)) {
    return -1;
  }
  long used = 0;
  for (const GdiEntry& e : entries) used += e.type != 0;
  return used;
}

BOOL CALLBACK CountChild(HWND, LPARAM param) {
  ++*reinterpret_cast<long*>(param);
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND h, LPARAM param) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != target.pid) return TRUE;
  auto* count = reinterpret_cast<long*>(param);
  ++*count;
  EnumChildWindows(h, CountChild, param);
  return TRUE;
}

// GetGuiResources answers 0 in Wine (not implemented): then the GDI table
// and the windows of the process stand in for it.
void Objects() {
  NeedTarget();
  SetLastError(0);
  const DWORD gdi = GetGuiResources(target.process, GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(target.process, GR_USEROBJECTS);
  const DWORD error = GetLastError();
  long windows = 0;
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  std::printf("gdi=%lu user=%lu gui_resources_error=%lu gdi_table=%ld windows=%ld\n",
              static_cast<unsigned long>(gdi), static_cast<unsigned long>(user),
              static_cast<unsigned long>(error), GdiTableCount(), windows);
}

// ---- the ticks ----

std::vector<uint32_t> LoadPixels(const std::string& path, int* width, int* height) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("cannot open " + path);
  std::vector<uint8_t> data(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr);
  CloseHandle(file);
  BITMAPFILEHEADER head;
  BITMAPINFOHEADER info;
  std::memcpy(&head, data.data(), sizeof head);
  std::memcpy(&info, data.data() + sizeof head, sizeof info);
  if (info.biBitCount != 8 || info.biCompression != BI_RGB || info.biHeight <= 0) Fail(path + ": not 8-bit bottom-up");
  const uint8_t* palette = data.data() + sizeof head + info.biSize;
  *width = info.biWidth;
  *height = info.biHeight;
  const size_t stride = (static_cast<size_t>(*width) + 3) & ~size_t{3};
  std::vector<uint32_t> rgb(static_cast<size_t>(*width) * *height);
  for (int y = 0; y < *height; ++y) {
    const uint8_t* line = data.data() + head.bfOffBits + stride * (*height - 1 - y);
    for (int x = 0; x < *width; ++x) {
      const uint8_t* q = palette + 4 * line[x];
      rgb[static_cast<size_t>(y) * *width + x] = (q[2] << 16) | (q[1] << 8) | q[0];
    }
  }
  return rgb;
}

uint32_t ScreenPixel(POINT at) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

void Ticks(long count, UINT_PTR id, const std::string& folder) {
  NeedTarget();
  std::vector<std::vector<uint32_t>> pictures;
  int width = 0, height = 0;
  for (int n = 0; n < 5; ++n) {
    pictures.push_back(LoadPixels(folder + "\\picture" + std::to_string(n) + ".bmp", &width, &height));
  }
  // One pixel that tells every picture from every other.
  size_t spot = 0;
  for (; spot < pictures.front().size(); ++spot) {
    bool distinct = true;
    for (size_t i = 0; i < pictures.size() && distinct; ++i) {
      for (size_t j = i + 1; j < pictures.size() && distinct; ++j) distinct = pictures[i][spot] != pictures[j][spot];
    }
    if (distinct) break;
  }
  if (spot == pictures.front().size()) Fail("no pixel tells the pictures apart");

  HWND box = nullptr;
  for (HWND c = GetWindow(target.window, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsWindowVisible(c)) box = c;
  }
  if (box == nullptr) Fail("no visible picture box");
  POINT at{static_cast<LONG>(spot % width), static_cast<LONG>(spot / width)};
  ClientToScreen(box, &at);

  auto showing = [&] {
    const uint32_t seen = ScreenPixel(at);
    for (size_t i = 0; i < pictures.size(); ++i) {
      if (pictures[i][spot] == seen) return static_cast<int>(i);
    }
    return -1;
  };
  int now = -1;
  if (!Within(5000, [&] { return (now = showing()) >= 0; })) Fail("the box shows none of the pictures");
  const double start = NowMs();
  for (long tick = 0; tick < count; ++tick) {
    const int next = (now + 1) % static_cast<int>(pictures.size());
    PostMessageA(target.window, WM_TIMER, id, 0);
    if (!Within(5000, [&] { return showing() == next; })) Fail("tick " + std::to_string(tick + 1) + " was not drawn");
    now = next;
  }
  std::printf("ticks_ms=%.0f\n", NowMs() - start);
}

void KeyToExit(DWORD ms) {
  NeedTarget();
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_SPACE;
  keys[0].ki.wScan = keys[1].ki.wScan = static_cast<WORD>(MapVirtualKeyA(VK_SPACE, MAPVK_VK_TO_VSC));
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  const double start = NowMs();
  if (SendInput(2, keys, sizeof(INPUT)) != 2) Fail("SendInput failed");
  if (WaitForSingleObject(target.process, ms) != WAIT_OBJECT_0) Fail("still running after the key");
  const double elapsed = NowMs() - start;
  DWORD code = 0;
  GetExitCodeProcess(target.process, &code);
  std::printf("exit_ms=%.1f exit=%lu\n", elapsed, static_cast<unsigned long>(code));
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  int i = 1;
  auto arg = [&]() -> const char* {
    if (i >= argc) Fail("missing argument");
    return argv[i++];
  };
  auto number = [&] { return std::strtol(arg(), nullptr, 0); };
  while (i < argc) {
    const std::string step = argv[i++];
    if (step == "find") {
      const char* title = arg();
      Find(title, static_cast<DWORD>(number()));
    } else if (step == "hidden") {
      Hidden(static_cast<DWORD>(number()));
    } else if (step == "memory") {
      Memory();
    } else if (step == "regions") {
      Regions();
    } else if (step == "objects") {
      Objects();
    } else if (step == "ticks") {
      const long count = number();
      const auto id = static_cast<UINT_PTR>(number());
      Ticks(count, id, arg());
    } else if (step == "key-to-exit") {
      KeyToExit(static_cast<DWORD>(number()));
    } else if (step == "close") {
      NeedTarget();
      PostMessageA(target.window, WM_CLOSE, 0, 0);
    } else {
      Fail("unknown step " + step);
    }
  }
  return 0;
}
