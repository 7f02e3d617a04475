// The pictures the loader makes of the stored bitmaps: their size, depth and
// pixels as stored; the stored copy in the program's image left unread, so
// that a picture is in memory once; an empty picture, quietly, for a bitmap
// it cannot make.
#include "runtime/win32/win32_window_system.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "broken_picture_ids.h"
#include "check.h"
#include "resource_ids.h"
#include "runtime/win32/win32_picture.h"
#include "test_printing.h"
#include "test_support.h"

namespace {

// Pixels of the picture, blitted into a 32-bit canvas, that differ from the
// file's; the first of them named in the current row.
int PixelsUnlike(const rt::Picture& picture, const testing::FilePixels& file) {
  testing::Canvas canvas(file.width, file.height);
  HDC source = CreateCompatibleDC(canvas.dc());
  HGDIOBJ previous = SelectObject(source, win32::BitmapOf(picture));
  BitBlt(canvas.dc(), 0, 0, file.width, file.height, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
  int wrong = 0;
  for (int y = 0; y < file.height; ++y) {
    for (int x = 0; x < file.width; ++x) {
      if (canvas.rgb(x, y) != file.at(x, y) && wrong++ == 0) {
        std::printf("  first pixel unlike the file at %d,%d: %06X, stored %06X\n", x, y,
                    static_cast<unsigned>(canvas.rgb(x, y)), static_cast<unsigned>(file.at(x, y)));
      }
    }
  }
  return wrong;
}

size_t PageSize() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return system.dwPageSize;
}

// For each page from FIRST (page-aligned) up to LAST, whether it is in the
// process's working set; nothing if the system cannot say.
std::optional<std::vector<bool>> ResidentPages(const BYTE* first, const BYTE* last) {
  std::vector<PSAPI_WORKING_SET_EX_INFORMATION> pages;
  for (const BYTE* page = first; page < last; page += PageSize()) {
    PSAPI_WORKING_SET_EX_INFORMATION entry{};
    entry.VirtualAddress = const_cast<BYTE*>(page);
    pages.push_back(entry);
  }
  if (pages.empty() ||
      !QueryWorkingSetEx(GetCurrentProcess(), pages.data(),
                         static_cast<DWORD>(pages.size() * sizeof pages.front()))) {
    return std::nullopt;
  }
  std::vector<bool> resident;
  for (const PSAPI_WORKING_SET_EX_INFORMATION& entry : pages) resident.push_back(entry.VirtualAttributes.Valid);
  return resident;
}

const BYTE* PageOf(const BYTE* address) {
  return reinterpret_cast<const BYTE*>(reinterpret_cast<uintptr_t>(address) & ~(PageSize() - 1));
}

}  // namespace

CHECK_CASE(PicturesKeepTheirStoredSizeDepthAndPixels) {
  struct Stored {
    int32_t resource;
    const char* file;
    WORD bitsPerPixel;
  };
  const Stored pictures[] = {
      {IDB_SAVER_BACKGROUND, "background.bmp", 8}, {IDB_SAVER_PICTURE0, "picture0.bmp", 8},
      {IDB_SAVER_PICTURE1, "picture1.bmp", 8},     {IDB_SAVER_PICTURE2, "picture2.bmp", 8},
      {IDB_SAVER_PICTURE3, "picture3.bmp", 8},     {IDB_SAVER_PICTURE4, "picture4.bmp", 8},
      {IDB_PREVIEW_PICTURE, "preview.bmp", 24},
  };
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  for (const Stored& stored : pictures) {
    check::Row name(stored.file);
    const rt::Picture picture = windows.loadPicture(stored.resource);
    const testing::FilePixels file = testing::ReadBmpFile(testing::AssetPath(stored.file));
    CHECK(file.width > 0);
    CHECK_EQ(picture.Size(), (rt::PixelSize{file.width, file.height}));
    DIBSECTION section{};
    CHECK_EQ(GetObjectA(win32::BitmapOf(picture), sizeof section, &section),
             static_cast<int>(sizeof section));
    CHECK_EQ(section.dsBm.bmBitsPixel, stored.bitsPerPixel);
    if (file.width > 0) CHECK_EQ(PixelsUnlike(picture, file), 0);
  }
}

CHECK_CASE(LoadingAPictureLeavesItsStoredCopyUnread) {
  HMODULE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(IDB_SAVER_BACKGROUND), RT_BITMAP);
  const auto* stored = static_cast<const BYTE*>(LockResource(LoadResource(self, found)));
  CHECK(stored != nullptr);
  if (stored == nullptr) return;
  const BYTE* first = PageOf(stored);
  const BYTE* last = stored + SizeofResource(self, found);

  // Linux maps some pages of a file around one that is touched, so the
  // stored bitmap's first and last pages may be there already (the resource
  // directory lies next to it). Most of it is not: the program's image maps
  // its file page by page instead of reading all of it in, and the earlier
  // cases, which loaded this picture too, left nothing of it behind.
  const std::optional<std::vector<bool>> before = ResidentPages(first, last);
  CHECK(before.has_value());
  if (!before) return;
  const size_t absent = static_cast<size_t>(std::count(before->begin(), before->end(), false));
  {
    check::Row step("before loading here");
    CHECK(absent > before->size() / 2);
  }

  win32::Win32WindowSystem windows(self);
  const rt::Picture picture = windows.loadPicture(IDB_SAVER_BACKGROUND);
  CHECK_EQ(picture.Size(), (rt::PixelSize{1024, 768}));
  const std::optional<std::vector<bool>> after = ResidentPages(first, last);
  CHECK(after.has_value());
  if (!after) return;
  {
    check::Row step("after loading: pages of the stored bitmap that came in");
    int added = 0;
    for (size_t i = 0; i < after->size(); ++i) added += (*after)[i] && !(*before)[i];
    CHECK_EQ(added, 0);
  }
  {
    // The same probe sees a page once it is read: what it found absent is
    // no blind spot.
    check::Row step("after reading one byte of an absent page");
    const auto gap = std::find(after->begin(), after->end(), false);
    CHECK(gap != after->end());
    if (gap == after->end()) return;
    const BYTE* page = first + static_cast<size_t>(gap - after->begin()) * PageSize();
    const volatile BYTE* read = page;
    static_cast<void>(*read);
    const std::optional<std::vector<bool>> readPage = ResidentPages(page, page + 1);
    CHECK(readPage.has_value() && readPage->front());
  }
}

CHECK_CASE(BitmapsThatCannotBeLoadedGiveAnEmptyPicture) {
  struct Broken {
    int32_t resource;
    const char* why;
  };
  const Broken cases[] = {
      {999, "no such resource"},
      {IDB_BROKEN_TRUNCATED, "fewer pixels stored than the header says"},
      {IDB_BROKEN_COMPRESSED, "run-length encoded"},
  };
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  const DWORD objects = testing::GdiObjects();
  for (const Broken& broken : cases) {
    check::Row name(broken.why);
    const rt::Picture picture = windows.loadPicture(broken.resource);
    CHECK(!picture);
    CHECK_EQ(picture.Handle(), 0);
    CHECK_EQ(picture.Size(), (rt::PixelSize{}));
  }
  CHECK_EQ(testing::GdiObjects(), objects);
}
