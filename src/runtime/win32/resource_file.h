// A resource's bytes read from the module's file instead of from its mapped
// image: what is read lands where the caller wants it, and the image's pages
// that hold the resource are never touched, so they never join the working
// set.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace win32 {

// Where one resource lies in a module's file.
struct ResourceInFile {
  uint32_t offset;  // from the start of the file
  uint32_t size;
};

// Finds the resource and translates its place in the image into its place in
// the file through the module's section table; nothing if there is no such
// resource or no section holds all of it.
std::optional<ResourceInFile> LocateResource(HMODULE module, LPCSTR name, LPCSTR type);

// The module's own file, open for reading; closed with the object.
class ModuleFile {
 public:
  explicit ModuleFile(HMODULE module);
  ~ModuleFile();
  ModuleFile(const ModuleFile&) = delete;
  ModuleFile& operator=(const ModuleFile&) = delete;

  explicit operator bool() const { return file_ != INVALID_HANDLE_VALUE; }

  // Exactly SIZE bytes from OFFSET into DESTINATION, or false.
  bool Read(uint32_t offset, void* destination, uint32_t size) const;

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace win32
